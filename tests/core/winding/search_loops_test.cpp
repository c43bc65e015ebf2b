// The search's candidate loops with a stand-in for the design step (counts,
// order, stack lengths in single precision, progress, cancel) and the start
// checks of the search button.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "search_fixture.h"
#include "winding/design_session.h"
#include "winding/engine_host.h"

namespace merivant {
namespace {

using testing::ListPrompt;
using testing::RecordingWindow;

struct Candidate {
  float length;
  float flux;
};

// Yields are counted; the k-th one (1-based) cancels.
struct CountingHost final : EngineHost {
  RunModes* modes = nullptr;
  int cancelAt = 0;
  int yields = 0;
  void Yield() override {
    ++yields;
    if (yields == cancelAt) modes->CancelRequested = true;
  }
};

struct LoopRun {
  std::vector<Candidate> candidates;
  int64_t tried = 0;
  int yields = 0;
  bool modeSetAtEveryCandidate = true;
};

LoopRun RunLoops(const char* first, const char* last, int cancelAt = 0) {
  DesignSession s;
  s.settings.SetText("TxtL1", first);
  s.settings.SetText("TxtL2", last);
  CountingHost host;
  host.modes = &s.state.modes;
  host.cancelAt = cancelAt;
  RecordingWindow window;
  window.value = 0;
  LoopRun run;
  const float maximum = search::ProgressMaximum(s.settings.Value("TxtL1"),
                                                s.settings.Value("TxtL2"))
                            .value();
  run.tried = search::RunCandidateLoops(s, host, window, maximum, [&] {
    run.modeSetAtEveryCandidate &= s.state.modes.OptimisingMode;
    // A tab change during a yield may clear it; the loop sets it again.
    s.state.modes.OptimisingMode = false;
    run.candidates.push_back({s.state.winding.StackLength, s.state.winding.DesignToothFluxDensity});
  });
  run.yields = host.yields;
  EXPECT_EQ(window.value, static_cast<int32_t>(run.tried));
  return run;
}

TEST(SearchLoops, CountsOrderAndLastCandidateOfEachRange) {
  struct Case {
    const char* first;
    const char* last;
    float maximum;       // as the bar stores it
    int64_t candidates;  // tried
    int lengths;         // distinct stack lengths tried
    double lastLength;   // cm, decimal
    float lastFlux;      // Gs
  };
  const Case cases[] = {
      {"10", "11", 660, 660, 22, 11.05, 21000},     // 21 lengths in full, then 9
      {"10", "11.45", 930, 930, 30, 11.45, 10000},  // exactly 30 lengths
      {"10", "12", 1260, 1260, 41, 12.0, 15500},    // 12.00 cm at 20 flux densities
      {"10", "15", 3060, 3060, 99, 14.9, 14500},    // 14.95 and 15.00 cm never tried
      {"10", "10.011", 66.6f, 67, 3, 10.1, 23000},  // a fractional maximum rounds up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " to " + c.last);
    EXPECT_EQ(search::ProgressMaximum(std::stod(c.first), std::stod(c.last)), c.maximum);
    const LoopRun run = RunLoops(c.first, c.last);
    ASSERT_EQ(run.tried, c.candidates);
    ASSERT_EQ(run.candidates.size(), static_cast<std::size_t>(c.candidates));
    EXPECT_TRUE(run.modeSetAtEveryCandidate);
    EXPECT_EQ(run.yields, c.candidates + 1);  // the last yield finds the maximum

    // Lengths step by the single 0.05 added to the stored single; flux
    // densities run 25000 down to 10000 at each length.
    float length = 10.0f;
    int lengths = 1;
    for (std::size_t i = 0; i < run.candidates.size(); ++i) {
      const std::size_t k = i % 31;
      if (i > 0 && k == 0) {
        length = static_cast<float>(double(length) + double(0.05f));
        ++lengths;
      }
      ASSERT_EQ(run.candidates[i].length, length) << "candidate " << i;
      ASSERT_EQ(run.candidates[i].flux, 25000.0f - 500.0f * k) << "candidate " << i;
      ASSERT_NEAR(length, 10.0 + 0.05 * (lengths - 1), 1e-4);
    }
    EXPECT_EQ(lengths, c.lengths);
    EXPECT_NEAR(run.candidates.back().length, c.lastLength, 1e-4);
    EXPECT_EQ(run.candidates.back().flux, c.lastFlux);
  }
}

TEST(SearchLoops, CancelStopsBeforeTheNextCandidate) {
  for (const int k : {1, 2, 40}) {
    const LoopRun run = RunLoops("10", "11", k);
    EXPECT_EQ(run.tried, k - 1) << "cancel at yield " << k;
    EXPECT_EQ(run.yields, k);
  }
}

// A session in which every start check passes: 4 poles, 50 Hz, 380 V delta.
DesignSession StartableSession() {
  DesignSession s;
  s.state.rated.LineVoltage = 380;
  s.state.rated.Frequency = 50;
  s.state.rated.PoleCount = 4;
  s.state.rated.PhaseCount = 3;
  s.state.op.OutputPower = 5500;
  s.settings.connection = WindingConnection::Delta;
  for (const auto& [box, text] : std::vector<std::pair<const char*, const char*>>{
           {"TxtNn", "1400"}, {"TxtAmmn", "8.7"}, {"TxtAJ", "1402"}, {"TxtIst", "47"},
           {"TxtL1", "10"}, {"TxtL2", "11"}}) {
    s.settings.SetText(box, text);
  }
  KeepPreparedInput(s);  // the state stands for an accepted 下一步
  return s;
}

TEST(SearchStart, EachCheckWithItsMessageTitleAndBox) {
  constexpr const char* kQuit = "退出";
  constexpr const char* kError = "错误";
  struct Case {
    const char* box;
    const char* text;
    const char* refusedBox;  // nullptr: the checks pass
    const char* message;
    const char* title;
    int16_t frequency = 50;
    int16_t poles = 4;
  };
  const char* kSpeed = "请认真设定参数！！转速未正确设定。";
  const char* kKfe = "铁心叠压系数输入错误或没有输入，请重新输入";
  const char* kPaths = "绕组并联支路数输入错误或没有输入，请重新输入";
  const char* kLast = "请认真设定参数！！叠厚终止值未正确设定。";
  const Case cases[] = {
      {"TxtNn", "-1", "TxtNn", kSpeed, kQuit},
      {"TxtNn", "1500", "TxtNn", kSpeed, kQuit},  // the synchronous speed
      {"TxtNn", "1499.9", nullptr, "", ""},
      {"TxtNn", "", nullptr, "", ""},  // no speed limit
      {"TxtNn", "1e999", "TxtNn", kSpeed, kQuit},
      {"TxtNn", "24000", "TxtNn", kSpeed, kQuit, 400, 2},
      {"TxtNn", "23999", nullptr, "", "", 400, 2},
      {"TxtIst", "0", "TxtIst", "请认真设定参数！！起动相电流值未正确设定。", kQuit},
      {"TxtAmmn", "", "TxtAmmn", "请认真设定参数！！电流密度未正确设定。", kQuit},
      {"TxtAJ", "-5", "TxtAJ", "请认真设定参数！！热负荷未正确设定。", kQuit},
      {"TxtL1", "0", "TxtL1", "请认真设定参数！！叠厚起始值未正确设定。", kQuit},
      {"TxtL2", "10", "TxtL2", kLast, kQuit},
      {"TxtL2", "9", "TxtL2", kLast, kQuit},
      {"TxtKfe", "0.79", "TxtKfe", kKfe, kError},
      {"TxtKfe", "0.8", nullptr, "", ""},
      {"TxtKfe", "1", "TxtKfe", kKfe, kError},
      {"TxtKfe", "", "TxtKfe", kKfe, kError},
      {"TxtZhiLu", "0.4", "TxtZhiLu", kPaths, kError},
      {"TxtZhiLu", "", "TxtZhiLu", kPaths, kError},
      {"TxtZhiLu", "1.5", nullptr, "", ""},
      {"TxtTong", "0", "TxtTong", "绕组导体电阻率输入错误或没有输入，请重新输入", kError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " = \"" + c.text + "\"");
    DesignSession s = StartableSession();
    s.state.rated.Frequency = c.frequency;
    s.state.rated.PoleCount = c.poles;
    s.settings.SetText(c.box, c.text);
    ListPrompt prompt;
    NullEngineHost engine;
    RecordingWindow window;
    if (c.refusedBox == nullptr) {
      EXPECT_FALSE(CheckSearchStart(s).has_value());
      continue;
    }
    const SearchClickOutcome out = ClickSearchButton(s, false, prompt, engine, window);
    ASSERT_EQ(out.click, SearchClick::Refused);
    ASSERT_TRUE(out.refusal.has_value());
    EXPECT_EQ(out.refusal->rejection.box, c.refusedBox);
    EXPECT_EQ(out.refusal->rejection.message, c.message);
    EXPECT_EQ(out.refusal->title, c.title);
    EXPECT_EQ(out.refusal->rejection.page, 0);
    EXPECT_TRUE(out.refusal->rejection.selectText);
    EXPECT_EQ(window.begins, 0);  // nothing started
    EXPECT_TRUE(prompt.prompts.empty());
  }
}

TEST(SearchStart, CopiesMadeBeforeARefusalStay) {
  DesignSession s = StartableSession();
  s.settings.connection = WindingConnection::Star;
  s.settings.SetText("TxtKfe", "0.92");
  s.settings.SetText("TxtZhiLu", "0");
  ASSERT_TRUE(CheckSearchStart(s).has_value());
  EXPECT_EQ(s.state.winding.StackingFactor, 0.92f);
  EXPECT_EQ(s.state.op.PhaseVoltage, 219);
  EXPECT_EQ(s.state.op.CurrentBase, static_cast<float>(5500.0 / (3.0 * 219)));
  EXPECT_EQ(s.state.winding.ParallelPaths, 0);
  EXPECT_EQ(s.state.winding.WindingResistivity, 0.0f);  // never reached
}

TEST(SearchStart, ASecondClickOnlyCancels) {
  DesignSession s = StartableSession();
  s.settings.SetText("TxtL1", "");  // would be refused on a first click
  s.state.winding.TurnsPerPhase = 540;
  ListPrompt prompt;
  NullEngineHost engine;
  RecordingWindow window;
  const SearchClickOutcome out = ClickSearchButton(s, true, prompt, engine, window);
  EXPECT_EQ(out.click, SearchClick::CancelRequested);
  EXPECT_TRUE(s.state.modes.CancelRequested);
  EXPECT_EQ(s.state.winding.TurnsPerPhase, 0);
  EXPECT_EQ(window.begins, 0);
  EXPECT_TRUE(prompt.prompts.empty());
}

// The pitch prompt offers m q - 1 rounded once to a Single; fractional-slot
// windings show where rounding m q first would change the last digit.
TEST(SearchPrompts, PitchDefaultIsMqLessOne) {
  struct Case {
    int slots, poles;
    const char* text;
  };
  const Case cases[] = {{36, 4, "8"}, {60, 14, "3.2857144"}, {66, 14, "3.7142856"},
                        {54, 20, "1.6999999"}};
  for (const Case& c : cases) {
    DesignSession s;
    s.state.rated.PhaseCount = 3;
    s.state.main.SlotsPerPolePerPhase = static_cast<float>(double(c.slots) / c.poles / 3);
    s.settings.phaseBelt = PhaseBelt::OtherBelt;
    ListPrompt prompt;  // cancelled
    NullEngineHost engine;
    RecordingWindow window;
    EXPECT_EQ(RunOptimisation(s, prompt, engine, window).end, SearchEnd::PromptRefused);
    EXPECT_EQ(prompt.defaults, std::vector<std::string>{c.text}) << c.slots << "/" << c.poles;
  }
}

}  // namespace
}  // namespace merivant
