// A stored record reproduces its own sheet whatever the session held before
// the command that made it: the hidden iteration seeds that another motor's
// tab-1 entry left, or the saturation factor an earlier design ended with.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "../winding/baseline_motor.h"
#include "../winding/sheet_fixture.h"
#include "record_reproduction.h"

namespace merivant {
namespace {

using testing::MadeBy;
using testing::RecordCommand;

struct Answer final : PromptHost {
  std::string text;
  std::optional<std::string> Ask(std::string_view, std::string_view) override { return text; }
};

TEST(RecordReproduction, ARecordFollowsFromItsOwnColumnsAlone) {
  testing::SheetFolder folder;
  const std::string first = folder.Path() + "/first", again = folder.Path() + "/again";
  std::filesystem::create_directories(first);
  std::filesystem::create_directories(again);
  NullEngineHost host;
  auto enterTabOne = [](DesignSession& s) {
    s.settings.currentTab = 1;
    EXPECT_FALSE(RunTabOneEntry(s).has_value());
  };
  auto prepare = [](DesignSession& s) {
    ASSERT_EQ(PrepareDesignInput(s, WriteInputSection).status, PrepareStatus::Accepted);
  };
  // A 1100 W motor prepared and its tab 1 entered, optionally designed; the
  // baseline motor typed back into the input afterwards.
  auto smallMotor = [&](DesignSession& s, bool designed) {
    s.input.SetText("TxtP2n", "1100");
    s.input.SetText("TxtCosn", "0.7");
    prepare(s);
    enterTabOne(s);
    EXPECT_EQ(s.settings.Text("TxtKe"), "0.8791");
    if (designed) {
      Answer flux;
      flux.text = "17000";
      DesignPointHooks hooks;
      hooks.writeDesignSheet = [&] { WriteDesignSheet(s, host); };
      EXPECT_EQ(RunManualDesign(s, flux, host, hooks).point, DesignPointOutcome::Completed);
    }
    testing::FillBaselineMotor(s.input);
  };
  struct Before {
    const char* what;
    std::function<void(DesignSession&)> walk;  // ends with the baseline motor in the input
  };
  const Before befores[] = {
      {"the tab-1 entry of the motor itself", [&](DesignSession& s) { enterTabOne(s); }},
      {"the tab-1 entry of a 1100 W motor", [&](DesignSession& s) { smallMotor(s, false); }},
      {"a design of a 1100 W motor", [&](DesignSession& s) { smallMotor(s, true); }},
  };
  const RecordCommand commands[] = {{MadeBy::Design, {"15500"}, {}},
                                    {MadeBy::Check, {}, {}},
                                    {MadeBy::Search, {}, {}}};
  for (const Before& before : befores) {
    for (const RecordCommand& made : commands) {
      SCOPED_TRACE(std::string(before.what) + ", command " + std::to_string(int(made.command)));
      DesignSession s;
      s.sheet.SetFolder(first);
      testing::FillBaselineMotor(s.input);
      // The design-data window loaded after the first 下一步.
      prepare(s);
      LoadDesignSettings(s);
      for (const auto& [box, text] : {std::pair{"TxtLsuan", "12"}, {"TxtDmsuan", "1.42"},
                                      {"TxtZasuan", "43"}, {"TxtL1", "10"}, {"TxtL2", "11"}})
        s.settings.SetText(box, text);
      before.walk(s);
      // 下一步 of the motor stored, then the command, with no tab-1 entry between.
      prepare(s);
      Answer prompt;
      prompt.text = made.answers.empty() ? "" : made.answers.front();
      DesignPointHooks hooks;
      hooks.writeDesignSheet = [&] { WriteDesignSheet(s, host); };
      if (made.command == MadeBy::Search) {
        SearchHost pane;
        ASSERT_TRUE(ClickSearchButton(s, false, prompt, host, pane).search.accepted);
      } else {
        const CommandOutcome out = made.command == MadeBy::Design
                                       ? RunManualDesign(s, prompt, host, hooks)
                                       : RunCheckCalculation(s, host, hooks);
        ASSERT_EQ(out.point, DesignPointOutcome::Completed);
      }
      const MotorDesignRecord record = RecordFromDesign(s, "1", JoinDesignSheet(s).value());
      EXPECT_EQ(testing::ReproduceRecord(record, made, again), "");
    }
  }
}

}  // namespace
}  // namespace merivant
