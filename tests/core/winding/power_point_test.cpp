// 性能(X): the answers to the output-power box, the design it needs, the
// operating point put back, the run flags, and the no-load and overload
// points of the baseline motor with their report blocks.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.h"
#include "sheet_fixture.h"
#include "winding/power_point.h"
#include "winding/prompt_host.h"

namespace merivant {
namespace {

// Answers every box alike and keeps each prompt with its default text.
struct ScriptedPrompt final : PromptHost {
  std::optional<std::string> answer;
  std::vector<std::pair<std::string, std::string>> asked;
  std::optional<std::string> Ask(std::string_view p, std::string_view d) override {
    asked.emplace_back(p, d);
    return answer;
  }
};

// The picture's lines, its clears and the engine's messages.
struct RecordingHost final : EngineHost {
  std::vector<std::string> lines;
  int clears = 0;
  int messages = 0;
  void ClearPicture() override {
    ++clears;
    lines.clear();
  }
  void PrintPicture(std::string_view line) override { lines.emplace_back(line); }
  void ShowNonConvergence() override { ++messages; }
};

// The baseline motor designed by hand at 11.5 cm, its sheet files in a
// private folder.
class PowerPointTest : public ::testing::Test {
 protected:
  PowerPointTest() {
    s.sheet.SetFolder(folder.Path());
    EXPECT_TRUE(testing::PrepareBaselineMotor(s));
  }
  CommandOutcome Run(std::optional<std::string> answer) {
    prompt.answer = std::move(answer);
    return RunPowerPointPerformance(s, prompt, host);
  }
  testing::SheetFolder folder;
  DesignSession s;
  ScriptedPrompt prompt;
  RecordingHost host;
};

TEST_F(PowerPointTest, Answers) {
  struct Case {
    std::optional<std::string> answer;
    int32_t requested;  // 0: the command ends without running
    std::string message;
  };
  const Case cases[] = {
      {"1", 1, ""},
      {"2.5", 2, ""},  // halves to the even neighbour
      {"3.5abc", 4, ""},
      {"0", 0, ""},
      {"0.4", 0, ""},
      {"-5", 0, ""},
      {"abc", 0, ""},
      {"", 0, ""},
      {std::nullopt, 0, ""},  // Cancel
      {"1e30", 0, std::string(kPowerPointTooLargeMessage)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.value_or("<Cancel>"));
    s = DesignSession();
    s.sheet.SetFolder(folder.Path());
    ASSERT_TRUE(testing::PrepareBaselineMotor(s));
    std::filesystem::remove(std::filesystem::path(folder.Path()) / "sfu.tmp");
    host = RecordingHost();
    const OperatingPoint before = s.state.op;

    prompt.asked.clear();
    const CommandOutcome out = Run(c.answer);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].first, kPowerPointPrompt);
    EXPECT_EQ(prompt.asked[0].second, "");
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(out.point.has_value(), c.requested > 0);
    EXPECT_EQ(s.state.modes.PowerPointMode, c.requested > 0);
    EXPECT_EQ(s.state.op.RequestedOutput, c.requested);
    EXPECT_EQ(folder.Exists("sfu.tmp"), c.requested > 0);
    if (c.requested == 0) {
      EXPECT_EQ(host.clears, 0);
      EXPECT_EQ(s.state.op.SavedOutputPower, before.SavedOutputPower);
    } else {
      ASSERT_EQ(host.lines.size(), 7u);
      EXPECT_EQ(host.lines[4].rfind("    输出功率 " + std::to_string(c.requested) + " W  相电流", 0),
                0u)
          << host.lines[4];
    }
    EXPECT_EQ(s.state.op.OutputPower, before.OutputPower);
    EXPECT_EQ(s.state.op.CurrentBase, before.CurrentBase);
  }
}

TEST_F(PowerPointTest, NeedsADesign) {
  const std::vector<std::function<void(DesignState&)>> noDesign = {
      [](DesignState& st) { st.winding.StackLength = 0; },
      [](DesignState& st) { st.winding.TurnsPerPhase = 0; },
      [](DesignState& st) { st.op.OutputPower = 0; },
  };
  for (const auto& clear : noDesign) {
    clear(s.state);
    EXPECT_FALSE(Run("1000").point.has_value());
    s = DesignSession();
    s.sheet.SetFolder(folder.Path());
    ASSERT_TRUE(testing::PrepareBaselineMotor(s));
  }
  EXPECT_TRUE(prompt.asked.empty());
  EXPECT_EQ(host.clears, 0);
  EXPECT_FALSE(folder.Exists("sfu.tmp"));
}

// The rated output put back is the one the design was prepared with, even
// when the input window's box was edited since; a point that does not
// converge puts it back too, after the engine's message.
TEST_F(PowerPointTest, OperatingPointPutBack) {
  struct Case {
    const char* editedRatedOutput;
    const char* answer;
    std::optional<DesignPointOutcome> outcome;  // none: the input is no longer as prepared
  };
  const Case cases[] = {
      {"5500", "1", DesignPointOutcome::Completed},
      {"5500", "100000000", DesignPointOutcome::NotConverged},
      {"abc", "4000", std::nullopt},
      {"7000", "4000", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.editedRatedOutput) + " / " + c.answer);
    host = RecordingHost();
    s.input.SetText("TxtP2n", c.editedRatedOutput);
    const float currentBase = s.state.op.CurrentBase;
    const CommandOutcome out = Run(c.answer);
    EXPECT_EQ(out.point, c.outcome);
    EXPECT_EQ(out.message, c.outcome ? "" : "输入数据已改变，请先在数据输入窗口按“下一步”。");
    EXPECT_EQ(s.state.op.OutputPower, 5500.0);
    EXPECT_EQ(s.state.op.CurrentBase, currentBase);
    EXPECT_EQ(s.state.op.SavedOutputPower, 5500.0);
    const bool failed = c.outcome == DesignPointOutcome::NotConverged;
    EXPECT_EQ(host.messages, failed ? 1 : 0);
    EXPECT_EQ(host.lines.empty(), failed || !c.outcome);
  }
}

// Each run command clears the flags of the others: a search left over would
// test the point against its limits and drop it without a word.
TEST_F(PowerPointTest, RunFlags) {
  s.settings.SetText("TxtAJ", "1");  // a limit every point fails
  KeepDesignInUse(s);                 // the design was made with it
  s.state.modes = {true, true, false, true};
  ASSERT_EQ(Run("5500").point, DesignPointOutcome::Completed);
  EXPECT_EQ(host.lines.size(), 7u);
  const RunModes& m = s.state.modes;
  EXPECT_FALSE(m.CancelRequested);
  EXPECT_FALSE(m.OptimisingMode);
  EXPECT_TRUE(m.PowerPointMode);
  EXPECT_FALSE(m.CurveMode);
}

// No load (1 W) and 1.5 times the rated output of the baseline motor, against
// its rated point.
TEST_F(PowerPointTest, NoLoadAndOverload) {
  ASSERT_EQ(Run("5500").point, DesignPointOutcome::Completed);
  const PerformanceResults rated = s.state.perf;
  EXPECT_NEAR(rated.Efficiency, 0.87, 0.03);
  EXPECT_NEAR(rated.Speed, 1455, 25);

  struct Case {
    const char* answer;
    float minCurrent, maxCurrent;  // A
    float minSpeed, maxSpeed;      // r/min
    float minEfficiency, maxEfficiency;
    float minPowerFactor, maxPowerFactor;
    const char* blockLine;  // third line of the sheet block
  };
  const Case cases[] = {
      // Magnetising current only, speed next to synchronous, hardly any output.
      {"1", 0.2f * rated.PhaseCurrent, 0.6f * rated.PhaseCurrent, 1490, 1500, 0, 0.01f, 0.05f,
       0.3f, "    输出功率 1 W    相电流"},
      {"8250", 1.3f * rated.PhaseCurrent, 1.7f * rated.PhaseCurrent, 1400, rated.Speed - 10,
       rated.Efficiency - 0.05f, rated.Efficiency, rated.PowerFactor, 0.95f,
       "    输出功率 8250 W    相电流"},
  };
  int blocks = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ASSERT_EQ(Run(c.answer).point, DesignPointOutcome::Completed);
    ++blocks;
    const PerformanceResults& p = s.state.perf;
    EXPECT_GT(p.PhaseCurrent, c.minCurrent);
    EXPECT_LT(p.PhaseCurrent, c.maxCurrent);
    EXPECT_GT(p.Speed, c.minSpeed);
    EXPECT_LT(p.Speed, c.maxSpeed);
    EXPECT_GT(p.Efficiency, c.minEfficiency);
    EXPECT_LT(p.Efficiency, c.maxEfficiency);
    EXPECT_GT(p.PowerFactor, c.minPowerFactor);
    EXPECT_LT(p.PowerFactor, c.maxPowerFactor);

    // Appended to the output-point file: the first block after the
    // preparation starts the file, the later ones follow an empty line.
    const auto lines = testing::PartLines(s, SheetPart::OutputPoints);
    ASSERT_EQ(lines.size(), 5u * blocks - 1);
    EXPECT_EQ(lines[lines.size() - 4], "指定功率点运行性能");
    EXPECT_EQ(lines[lines.size() - 3].rfind(c.blockLine, 0), 0u) << lines[lines.size() - 3];
  }
}

}  // namespace
}  // namespace merivant
