// The search on the baseline 5.5 kW motor with the real engine: the whole
// run and its end steps, the prompts, the limits read from their boxes at
// their 1 % margins, the strict keep-cheapest rule, and a cancel by a second
// click at any point.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "baseline_motor.h"
#include "database/design_transfer.h"
#include "model/number_text.h"
#include "search_fixture.h"
#include "sheet_fixture.h"
#include "winding/design_point.h"
#include "winding/design_settings_rules.h"
#include "winding/manual_design.h"
#include "winding/prepare_input.h"

namespace merivant {
namespace {

using testing::ListPrompt;
using testing::RecordingWindow;

constexpr std::string_view kNoResult = "真遗憾，优化设计没有结果。条件可能太高了！";

// Shortest text that reads back to exactly this double.
std::string Exact(double x) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
  return std::string(buffer, result.ptr);
}

// A second click on the running button, made from inside the k-th yield.
struct ClickingHost final : EngineHost {
  DesignSession* session = nullptr;
  int cancelAt = 0;
  int yields = 0;
  std::vector<std::string> picture;  // lines printed since the last clear
  void ClearPicture() override { picture.clear(); }
  void PrintPicture(std::string_view line) override { picture.emplace_back(line); }
  void Yield() override {
    if (++yields != cancelAt) return;
    ListPrompt prompt;
    RecordingWindow window;
    ClickSearchButton(*session, true, prompt, *this, window);
  }
};

// The baseline motor prepared and the design-data window loaded with its
// defaults; stack lengths 10 to 11 cm.
class SearchRunTest : public ::testing::Test {
 protected:
  SearchRunTest() {
    s.sheet.SetFolder(folder.Path());
    Prepare(s);
    host.session = &s;
  }
  void Prepare(DesignSession& session) {
    testing::FillBaselineMotor(session.input);
    EXPECT_EQ(PrepareDesignInput(session, WriteInputSection).status, PrepareStatus::Accepted);
    LoadDesignSettings(session);
    session.settings.SetText("TxtL1", "10");
    session.settings.SetText("TxtL2", "11");
  }
  SearchClickOutcome Click() { return ClickSearchButton(s, false, prompt, host, window); }
  std::string Part(SheetPart part) { return ReadSheetFile(s.sheet, part).value_or("<unreadable>"); }

  testing::SheetFolder folder;
  DesignSession s;
  ListPrompt prompt;
  ClickingHost host;
  RecordingWindow window;
};

TEST_F(SearchRunTest, FindsTheCheapestDesignAndShowsItsSheet) {
  const SearchClickOutcome out = Click();
  ASSERT_EQ(out.click, SearchClick::Searched);
  EXPECT_EQ(out.search.end, SearchEnd::Completed);
  EXPECT_EQ(out.search.candidates, 660);
  ASSERT_TRUE(out.search.accepted);
  EXPECT_TRUE(prompt.prompts.empty());  // 60-degree belt, single layer: full pitch
  EXPECT_EQ(window.begins, 1);
  EXPECT_EQ(window.ends, 1);
  EXPECT_EQ(window.maximum, 660);
  EXPECT_EQ(window.value, 0);
  EXPECT_EQ(window.messages, std::vector<std::string>{std::string(kSearchEndMessage)});
  EXPECT_EQ(window.minimised, 1);

  // The state stands on the cheapest candidate again.
  const DesignState& st = s.state;
  EXPECT_LT(st.best.BestMaterialCost, 1e8f);
  EXPECT_EQ(st.winding.StackLength, st.best.BestStackLength);
  EXPECT_GE(st.best.BestStackLength, 10.0f);
  EXPECT_LE(st.best.BestStackLength, 11.05f);
  EXPECT_EQ(st.winding.TurnsPerSlot, st.best.BestTurnsPerSlot);
  EXPECT_EQ(st.winding.TurnsPerPhase, 12 * st.best.BestTurnsPerSlot);  // 36 slots, 3 phases
  EXPECT_EQ(st.winding.WireDiameter, st.best.BestWireDiameter);
  EXPECT_TRUE(st.modes.OptimisingMode);  // until tab 1 is next entered

  // The pane holds the input and results sections; the output points start
  // empty and open for the next performance-point block.
  ASSERT_TRUE(window.sheet.has_value());
  EXPECT_TRUE(s.sheet.IsOpen(SheetPart::OutputPoints));
  const std::string results = Part(SheetPart::Results);
  EXPECT_EQ(*window.sheet, Part(SheetPart::Input) + results);
  EXPECT_NE(results.find("设计结果"), std::string::npos);
  EXPECT_EQ(results.find(kNoResult), std::string::npos);
  EXPECT_EQ(Part(SheetPart::OutputPoints), "");
}

TEST_F(SearchRunTest, AnUnreadableSheetIsReportedAndThePaneKept) {
  s.sheet.CloseAll();
  const std::filesystem::path input = s.sheet.PathOf(SheetPart::Input);
  std::filesystem::remove(input);
  std::filesystem::create_directory(input);  // exists, cannot be read as a file
  const SearchClickOutcome out = Click();
  EXPECT_EQ(out.search.end, SearchEnd::Completed);
  EXPECT_EQ(window.messages,
            (std::vector<std::string>{std::string(kSearchEndMessage),
                                      "无法读取设计计算单文件 sdata.tmp：这是一个文件夹，不是文件。"
                                      "信息区的内容没有改动。"}));
  EXPECT_FALSE(window.sheet.has_value());
}

TEST_F(SearchRunTest, NothingAcceptedShowsTheNoResultText) {
  for (const bool earlierDesign : {false, true}) {
    SCOPED_TRACE(earlierDesign ? "after a manual design" : "no design before");
    DesignSession& session = s;
    session = DesignSession{};
    session.sheet.SetFolder(folder.Path());
    Prepare(session);
    if (earlierDesign) {
      session.settings.currentTab = 1;
      ASSERT_FALSE(RunTabOneEntry(session).has_value());
      session.settings.SetText("TxtLsuan", "11");
      ListPrompt flux;
      flux.answers = {"15500"};
      DesignPointHooks hooks{[&] { WriteDesignSheet(session, host); }, {}};
      ASSERT_EQ(RunManualDesign(session, flux, host, hooks).point, DesignPointOutcome::Completed);
      session.settings.currentTab = 0;
    }
    const int16_t earlierTurns = session.state.best.BestTurnsPerSlot;
    session.settings.SetText("TxtTmax", "100");  // no motor reaches it
    window = RecordingWindow{};

    const SearchClickOutcome out = Click();
    EXPECT_EQ(out.search.end, SearchEnd::Completed);
    EXPECT_FALSE(out.search.accepted);
    EXPECT_EQ(window.messages, std::vector<std::string>{std::string(kSearchEndMessage)});
    ASSERT_TRUE(window.sheet.has_value());
    const std::string tail = std::string(kNoResult);
    EXPECT_EQ(window.sheet->substr(window.sheet->size() - tail.size()), tail);  // no line end
    // The last design written before the search is the one put back.
    EXPECT_EQ(session.state.winding.TurnsPerPhase, 12 * earlierTurns);
    EXPECT_EQ(session.state.winding.StackLength, earlierDesign ? 11.0f : 0.0f);
  }
}

TEST_F(SearchRunTest, PitchAndDistributionFactorPrompts) {
  const std::string pitchPrompt(kPitchPrompt), factorPrompt(kDistributionFactorPrompt);
  struct Case {
    PhaseBelt belt;
    WindingType type;
    std::vector<std::optional<std::string>> answers;
    std::vector<std::string> prompts;  // asked, in order
    bool runs;
    float pitch;   // CoilPitch afterwards (m q = 9)
    std::optional<float> factor;  // DistributionFactor afterwards; nullopt: computed
  };
  // A refused answer leaves both as they were: pitch 0, factor -1.
  const Case cases[] = {
      {PhaseBelt::SixtyDegreeBelt, WindingType::SingleLayerChain, {}, {}, true, 9, std::nullopt},
      {PhaseBelt::SixtyDegreeBelt, WindingType::DoubleLayerLap, {"8"}, {pitchPrompt}, true, 8, std::nullopt},
      {PhaseBelt::SixtyDegreeBelt, WindingType::DoubleLayerLap, {"9"}, {pitchPrompt}, true, 9, std::nullopt},
      {PhaseBelt::SixtyDegreeBelt, WindingType::DoubleLayerLap, {"9.01"}, {pitchPrompt}, false, 0, -1},
      {PhaseBelt::SixtyDegreeBelt, WindingType::DoubleLayerLap, {std::nullopt}, {pitchPrompt},
       false, 0, -1},
      {PhaseBelt::OtherBelt, WindingType::SingleLayerChain, {"7", "1"},
       {pitchPrompt, factorPrompt}, true, 7, 1},
      {PhaseBelt::OtherBelt, WindingType::DoubleLayerLap, {"7", "1.01"},
       {pitchPrompt, factorPrompt}, false, 0, -1},
      {PhaseBelt::OtherBelt, WindingType::DoubleLayerLap, {"7", "abc"},
       {pitchPrompt, factorPrompt}, false, 0, -1},  // letters read as 0
      {PhaseBelt::OtherBelt, WindingType::DoubleLayerLap, {"-2"}, {pitchPrompt}, false, 0, -1},  // never asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "belt " << int(c.belt) << " type " << int(c.type)
                                      << " prompts " << c.prompts.size());
    s = DesignSession{};
    s.sheet.SetFolder(folder.Path());
    Prepare(s);
    s.settings.SetText("TxtL2", "10.05");
    SelectPhaseBelt(s, c.belt);
    SelectWindingType(s, c.type);
    s.state.winding.DistributionFactor = -1;  // untouched unless computed or answered
    s.state.winding.CoilPitch = 0;
    s.sheet.CloseAll();
    std::filesystem::remove(s.sheet.PathOf(SheetPart::Results));
    prompt = ListPrompt{};
    prompt.answers = {c.answers.begin(), c.answers.end()};
    window = RecordingWindow{};

    const SearchClickOutcome out = Click();
    EXPECT_EQ(prompt.prompts, c.prompts);
    if (!c.prompts.empty()) { EXPECT_EQ(prompt.defaults[0], "8"); }  // m q - 1
    if (c.prompts.size() > 1) { EXPECT_EQ(prompt.defaults[1], "0.96"); }
    EXPECT_EQ(out.search.end, c.runs ? SearchEnd::Completed : SearchEnd::PromptRefused);
    EXPECT_EQ(s.state.winding.CoilPitch, c.pitch);
    if (c.factor) {
      EXPECT_EQ(s.state.winding.DistributionFactor, *c.factor);
    } else {
      EXPECT_NEAR(s.state.winding.DistributionFactor, 0.9598, 1e-4);
    }
    if (c.runs) {  // an accepted pitch has its pitch factor
      EXPECT_FLOAT_EQ(s.state.winding.PitchFactor, std::sin(c.pitch / 9.0 * kPi / 2));
    }
    EXPECT_EQ(window.begins, 1);
    EXPECT_EQ(window.ends, 1);
    EXPECT_EQ(window.value, 0);
    if (!c.runs) {  // idle again at once; nothing written, nothing shown
      EXPECT_FALSE(folder.Exists("szhu.tmp"));
      EXPECT_TRUE(window.messages.empty());
      EXPECT_FALSE(window.sheet.has_value());
    }
  }
}

// The pitch and distribution factor the prompts gave are the ones the boxes,
// the sheet and the stored record state, whatever the boxes held before.
TEST_F(SearchRunTest, TheSheetAndTheRecordStateThePromptedPitchAndFactor) {
  struct Case {
    PhaseBelt belt;
    const char* pitchBox;
    const char* factorBox;
    std::vector<std::optional<std::string>> answers;
    const char* line;  // the sheet's line
  };
  const Case cases[] = {
      {PhaseBelt::SixtyDegreeBelt, "7", "", {"8"}, "    绕组节距  8  槽"},
      {PhaseBelt::SixtyDegreeBelt, "", "", {"8"}, "    绕组节距  8  槽"},
      {PhaseBelt::OtherBelt, "", "", {"8", "0.96"}, "    绕组节距  8  槽    绕组分布系数  0.96"},
      {PhaseBelt::OtherBelt, "9", "0.9", {"8", "0.96"}, "    绕组节距  8  槽    绕组分布系数  0.96"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + std::string(" from ") + c.pitchBox + "/" + c.factorBox);
    s = DesignSession{};
    s.sheet.SetFolder(folder.Path());
    Prepare(s);
    SelectPhaseBelt(s, c.belt);
    SelectWindingType(s, WindingType::DoubleLayerLap);
    s.settings.SetText("TxtKp1", c.pitchBox);
    s.settings.SetText("TxtKd1", c.factorBox);
    prompt = ListPrompt{};
    prompt.answers = {c.answers.begin(), c.answers.end()};
    window = RecordingWindow{};
    const SearchClickOutcome out = Click();
    ASSERT_EQ(out.search.end, SearchEnd::Completed);
    ASSERT_TRUE(out.search.accepted);
    const std::vector<std::string> lines = testing::SheetLines(Part(SheetPart::Results));
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
    const MotorDesignRecord record = RecordFromDesign(s, "1", "");
    EXPECT_EQ(record.Value("kd1suan"), *c.answers[0]);
    EXPECT_EQ(s.settings.Text("TxtKp1"), *c.answers[0]);
    if (c.answers.size() > 1) {
      EXPECT_EQ(record.Value("kp1suan"), *c.answers[1]);
      EXPECT_EQ(s.settings.Text("TxtKd1"), *c.answers[1]);
    }
  }
}

// What the loops keep: every candidate the engine completes, with the values
// its limits were tested on.
struct Kept {
  float length = 0, flux = 0, cost = 0;
  PerformanceResults perf;
  bool operator==(const Kept& o) const {
    return length == o.length && flux == o.flux && cost == o.cost;
  }
};

struct LoopRecord {
  std::vector<Kept> kept;
  std::vector<std::pair<DesignStepResult, float>> steps;  // with the cost reached
  std::vector<float> bestBefore;                          // BestMaterialCost before each
};

// The candidate loops as the search runs them, each candidate's outcome
// recorded; the saturation seed starts from the input each time. `around`,
// when given, runs before (true) and after (false) the candidate of an index.
LoopRecord RunRecordedLoops(DesignSession& s,
                            const std::function<void(std::size_t, bool)>& around = {}) {
  LoopRecord record;
  NullEngineHost engine;
  RecordingWindow window;
  s.state.best.BestMaterialCost = 1e8f;
  s.state.magnetic.SaturationFactor = 0;
  EXPECT_FALSE(CheckSearchStart(s).has_value());
  EXPECT_FALSE(ComputeWindingFactors(s).has_value());  // full pitch, no box read
  DesignPointHooks hooks{[&] {
                           const DesignState& st = s.state;
                           record.kept.push_back({st.winding.StackLength,
                                                  st.winding.DesignToothFluxDensity,
                                                  st.costs.MaterialCost, st.perf});
                         },
                         {}};
  const float maximum = search::ProgressMaximum(s.settings.Value("TxtL1"),
                                                s.settings.Value("TxtL2"))
                            .value();
  search::RunCandidateLoops(s, engine, window, maximum, [&] {
    const std::size_t index = record.steps.size();
    record.bestBefore.push_back(s.state.best.BestMaterialCost);
    if (around) around(index, true);
    const DesignStepResult step = DesignAtLength(s, engine, hooks);
    if (around) around(index, false);
    record.steps.emplace_back(step, s.state.costs.MaterialCost);
  });
  return record;
}

TEST_F(SearchRunTest, LimitsAreReadFromTheirBoxesWithTheirOnePercentMargin) {
  const LoopRecord reference = RunRecordedLoops(s);
  ASSERT_FALSE(reference.kept.empty());
  const Kept best = reference.kept.back();
  const PerformanceResults& p = best.perf;
  const auto upper = [](double v) { return v / 1.01; };  // value / 1.01 > limit drops it
  const auto lower = [](double v) { return v * 1.01; };  // limit > value x 1.01 drops it

  struct Case {
    const char* box;
    bool onInput;       // a box of the input window
    double boundary;    // the tightest limit that still keeps the candidate
    double beyond;      // the next double past it
  };
  const auto upperCase = [&](const char* box, double v) {
    const double b = upper(v);
    return Case{box, false, b, std::nextafter(b, 0.0)};
  };
  const auto lowerCase = [&](const char* box, bool onInput, double v) {
    const double b = lower(v);
    return Case{box, onInput, b, std::nextafter(b, std::numeric_limits<double>::infinity())};
  };
  // Efficiency: percent against 101 x the fraction, both in single precision.
  const float effBoundary = static_cast<float>(double(p.Efficiency) * 101);
  const Case cases[] = {
      upperCase("TxtAJ", p.ThermalLoad),
      upperCase("TxtAmmn", p.StatorCurrentDensity),
      lowerCase("TxtNn", false, p.Speed),
      lowerCase("TxtTmax", false, p.MaxTorqueRatio),
      lowerCase("TxtCosn", true, p.PowerFactor),
      {"TxtEffn", true, effBoundary,
       std::nextafter(effBoundary, std::numeric_limits<float>::infinity())},
      lowerCase("TxtTst", false, p.StartingTorqueRatio),
      // TxtIst also seeds the starting-current iteration, so moving it moves
      // the value it is tested against; it has no fixed boundary here.
  };
  for (const Case& c : cases) {
    for (const bool atBoundary : {true, false}) {
      SCOPED_TRACE(std::string(c.box) + (atBoundary ? " at its margin" : " just past it"));
      DesignSession t;
      t.sheet.SetFolder(folder.Path());
      Prepare(t);
      const std::string text = Exact(atBoundary ? c.boundary : c.beyond);
      if (c.onInput) {
        t.input.SetText(c.box, text);
      } else {
        t.settings.SetText(c.box, text);
      }
      const LoopRecord run = RunRecordedLoops(t);
      const bool keptBest = !run.kept.empty() && run.kept.back() == best;
      EXPECT_EQ(keptBest, atBoundary);
    }
  }
}

TEST_F(SearchRunTest, OnlyAStrictlyCheaperCandidateIsKept) {
  // Limits that every converged candidate meets leave the cost rule alone.
  for (const auto& [box, text] : std::vector<std::pair<const char*, const char*>>{
           {"TxtAJ", "1e9"}, {"TxtAmmn", "1e9"}, {"TxtNn", "0"}, {"TxtTmax", "0"},
           {"TxtIst", "1e9"}, {"TxtTst", "0"}, {"TxtL2", "10.2"}}) {
    s.settings.SetText(box, text);
  }
  s.input.SetText("TxtCosn", "0");
  s.input.SetText("TxtEffn", "0");
  // With free winding wire the cost depends on the stack length alone, so
  // every candidate at 10 cm costs the same as the first one.
  for (const bool freeWire : {false, true}) {
    SCOPED_TRACE(freeWire ? "free winding wire" : "priced winding wire");
    s.settings.SetText("TxtJATongZ", freeWire ? "0" : "20");
    const LoopRecord run = RunRecordedLoops(s);
    int equalCostsDropped = 0;
    int kept = 0;
    for (std::size_t i = 0; i < run.steps.size(); ++i) {
      const auto& [step, cost] = run.steps[i];
      if (step.step != DesignStep::Ran || step.point == DesignPointOutcome::NotConverged) continue;
      const bool cheaper = cost < run.bestBefore[i];
      EXPECT_EQ(step.point == DesignPointOutcome::Completed, cheaper) << "candidate " << i;
      if (cost == run.bestBefore[i]) ++equalCostsDropped;
      if (cheaper) ++kept;
    }
    ASSERT_EQ(kept, static_cast<int>(run.kept.size()));
    ASSERT_FALSE(run.kept.empty());
    EXPECT_EQ(s.state.best.BestMaterialCost, run.kept.back().cost);
    if (freeWire) {
      ASSERT_EQ(kept, 1);
      EXPECT_EQ(run.kept[0].length, 10.0f);
      EXPECT_EQ(run.kept[0].flux, 25000.0f);
      EXPECT_GE(equalCostsDropped, 25);
    }
  }
}

TEST_F(SearchRunTest, ACandidateBuiltOnAFailedStepIsDropped) {
  const LoopRecord reference = RunRecordedLoops(s);
  ASSERT_FALSE(reference.kept.empty());
  const Kept winner = reference.kept.back();
  std::size_t k = 0;
  while (k < reference.steps.size() && reference.steps[k].second != winner.cost) ++k;
  ASSERT_LT(k, reference.steps.size());

  // A rotor-conductor price that overflows the cost's Single for the winner
  // alone: its rotor conductor cost step fails.
  s = DesignSession{};
  s.sheet.SetFolder(folder.Path());
  Prepare(s);
  const std::string price = s.settings.Text("TxtJAZhuan");
  const LoopRecord run = RunRecordedLoops(s, [&](std::size_t i, bool before) {
    if (i == k) s.settings.SetText("TxtJAZhuan", before ? "1e39" : price);
  });
  ASSERT_EQ(run.steps.size(), reference.steps.size());
  EXPECT_EQ(run.steps[k].first.step, DesignStep::Ran);
  EXPECT_EQ(run.steps[k].first.point, DesignPointOutcome::StepFailed);
  // The others run as before; after it, one that only its cost had
  // refused may now be the cheapest.
  for (std::size_t i = 0; i < run.steps.size(); ++i) {
    if (i == k) continue;
    SCOPED_TRACE(::testing::Message() << "candidate " << i);
    const auto& [was, wasCost] = reference.steps[i];
    const auto& [now, nowCost] = run.steps[i];
    EXPECT_EQ(now.step, was.step);
    if (i < k || now.point == was.point) {
      EXPECT_EQ(now.point, was.point);
    } else {
      EXPECT_EQ(was.point, DesignPointOutcome::Refused);
      EXPECT_EQ(now.point, DesignPointOutcome::Completed);
    }
    if (now.point == DesignPointOutcome::Completed && was.point == DesignPointOutcome::Completed) {
      EXPECT_EQ(nowCost, wasCost);
    }
  }
  // The candidates kept before it stay kept; it is never kept, and the
  // cheapest left costs more than it did.
  ASSERT_GE(run.kept.size(), reference.kept.size() - 1);
  for (std::size_t i = 0; i + 1 < reference.kept.size(); ++i) EXPECT_EQ(run.kept[i], reference.kept[i]);
  for (const Kept& kept : run.kept) EXPECT_FALSE(kept == winner);
  EXPECT_GT(s.state.best.BestMaterialCost, winner.cost);
}

TEST_F(SearchRunTest, TheWindowShowsTheDesignInUseAndTheCheckRepeatsIt) {
  enum class End { Design, NoResult, Cancelled };
  struct Case {
    End end;
    bool otherBelt;  // the pitch and distribution factor come from the prompts
  };
  for (const auto& [end, otherBelt] : {Case{End::Design, false}, Case{End::Design, true},
                                       Case{End::NoResult, false}, Case{End::Cancelled, false}}) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(end) << (otherBelt ? " other belt" : ""));
    s = DesignSession{};
    s.sheet.SetFolder(folder.Path());
    Prepare(s);
    if (otherBelt) {
      SelectPhaseBelt(s, PhaseBelt::OtherBelt);
      s.settings.SetText("TxtKp1", "8");
      s.settings.SetText("TxtKd1", "0.9");
      prompt = ListPrompt{};
      prompt.answers = {"9", "0.96"};
    }
    // What a manual design left in the boxes before the search.
    s.settings.SetText("TxtLsuan", "12");
    s.settings.SetText("TxtZasuan", "40");
    s.settings.SetText("TxtDmsuan", "1.2");
    if (end == End::NoResult) s.settings.SetText("TxtTmax", "100");
    host = ClickingHost{};
    host.session = &s;
    host.cancelAt = end == End::Cancelled ? 500 : 0;
    host.picture = {"before"};

    const SearchClickOutcome out = Click();
    const BestCandidate best = s.state.best;
    if (end != End::Design) {
      EXPECT_FALSE(end == End::NoResult && out.search.accepted);
      EXPECT_EQ(s.settings.Text("TxtLsuan"), "12");
      EXPECT_EQ(s.settings.Text("TxtZasuan"), "40");
      EXPECT_EQ(s.settings.Text("TxtDmsuan"), "1.2");
      // No design: the picture is cleared as after a failed design.
      EXPECT_TRUE(host.picture.empty());
      continue;
    }
    ASSERT_TRUE(out.search.accepted);
    EXPECT_EQ(s.settings.Text("TxtLsuan"), WriteBackSingle(best.BestStackLength));
    EXPECT_EQ(s.settings.Text("TxtZasuan"), std::to_string(best.BestTurnsPerSlot));
    EXPECT_EQ(s.settings.Text("TxtDmsuan"), WriteBackSingle(best.BestWireDiameter));
    if (otherBelt) {
      EXPECT_EQ(s.settings.Text("TxtKp1"), "9");
      EXPECT_EQ(s.settings.Text("TxtKd1"), "0.96");
    }
    // The restore repeats the cheapest candidate's run: its cost, and with it
    // the starting values the summary shows, are that candidate's.
    EXPECT_EQ(s.state.costs.MaterialCost, best.BestMaterialCost);
    // The picture holds the summary of the restored design.
    const std::string turnsLine = "    每槽匝数 " + std::to_string(best.BestTurnsPerSlot) + " 匝";
    EXPECT_TRUE(std::any_of(host.picture.begin(), host.picture.end(), [&](const std::string& l) {
      return l.rfind(turnsLine, 0) == 0;
    }));

    // 校算(&J) from the boxes: the same winding at the same length.
    const WindingDesign searched = s.state.winding;
    s.settings.currentTab = kManualDesignTab;
    ASSERT_FALSE(RunTabOneEntry(s).has_value());
    NullEngineHost engine;
    const CommandOutcome check = RunCheckCalculation(s, engine, {});
    ASSERT_EQ(check.point, DesignPointOutcome::Completed);
    EXPECT_EQ(s.state.winding.StackLength, best.BestStackLength);
    EXPECT_EQ(s.state.winding.TurnsPerSlot, best.BestTurnsPerSlot);
    EXPECT_EQ(s.state.winding.WireDiameter, best.BestWireDiameter);
    EXPECT_EQ(s.state.winding.TurnsPerPhase, searched.TurnsPerPhase);
    EXPECT_EQ(s.state.winding.WindingFactor, searched.WindingFactor);
  }
}

TEST_F(SearchRunTest, ASecondClickCancelsAtAnyYield) {
  // Count the yields of a whole search on a copy first.
  ClickingHost counter;
  DesignSession whole;
  whole.sheet.SetFolder(folder.Path());
  Prepare(whole);
  counter.session = &whole;
  ListPrompt none;
  RecordingWindow ignored;
  ClickSearchButton(whole, false, none, counter, ignored);
  const int total = counter.yields;
  ASSERT_GT(total, 660);

  // The last yield falls in the run that restores the cheapest candidate.
  for (const int k : {1, 2, total / 3, total}) {
    SCOPED_TRACE(::testing::Message() << "cancel at yield " << k << " of " << total);
    s = DesignSession{};
    s.sheet.SetFolder(folder.Path());
    Prepare(s);
    host = ClickingHost{};
    host.session = &s;
    host.cancelAt = k;
    window = RecordingWindow{};
    window.sheet = "the pane before";

    const SearchClickOutcome out = Click();
    EXPECT_EQ(out.search.end, SearchEnd::Cancelled);
    if (k == total) { EXPECT_EQ(out.search.candidates, 660); }
    EXPECT_EQ(s.state.winding.TurnsPerPhase, 0);
    EXPECT_EQ(s.state.winding.StackLength, s.state.best.BestStackLength);
    EXPECT_EQ(window.sheet, "the pane before");
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(window.minimised, 0);
    EXPECT_EQ(window.ends, 1);
    EXPECT_EQ(window.value, 0);
    EXPECT_EQ(JoinDesignSheet(s), std::nullopt);  // the sheet command does nothing
  }
}

}  // namespace
}  // namespace merivant
