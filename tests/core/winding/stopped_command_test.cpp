// A command that stops before it computes (a cancelled or refused prompt,
// empty wire and turns boxes) leaves the design in use as it was: after it
// the sheet is the same, a record stored then reproduces that sheet, and a
// performance point gives the same lines as before. A refused pitch must not
// stay in the state, nor the lengths a stopped check computed.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../database/record_reproduction.h"
#include "baseline_motor.h"
#include "database/motor_database.h"
#include "search_fixture.h"
#include "sheet_fixture.h"
#include "winding/design_in_use.h"

namespace merivant {
namespace {

using testing::MadeBy;
using testing::RecordCommand;

// The commands as the design-data window runs them, on one session.
struct Commands {
  explicit Commands(DesignSession& session) : s(session) {}
  DesignSession& s;
  testing::PictureRecorder picture;
  testing::ListPrompt prompt;
  testing::RecordingWindow window;

  DesignPointHooks Hooks() {
    DesignPointHooks hooks;
    hooks.writeDesignSheet = [this] { WriteDesignSheet(s, picture); };
    return hooks;
  }
  void Answer(std::vector<std::optional<std::string>> answers) {
    prompt.answers = {answers.begin(), answers.end()};
  }
  CommandOutcome Design(std::optional<std::string> answer) {
    Answer({std::move(answer)});
    return RunManualDesign(s, prompt, picture, Hooks());
  }
  CommandOutcome Check() { return RunCheckCalculation(s, picture, Hooks()); }
  SearchClickOutcome Search(std::vector<std::optional<std::string>> answers) {
    Answer(std::move(answers));
    return ClickSearchButton(s, false, prompt, picture, window);
  }
  void EnterTabOne() {
    s.settings.currentTab = 1;
    EXPECT_FALSE(RunTabOneEntry(s).has_value());
  }
  // The lines 性能 at 4000 W prints into the picture.
  std::vector<std::string> PointAt4000() {
    Answer({"4000"});
    const CommandOutcome out = RunPowerPointPerformance(s, prompt, picture);
    EXPECT_EQ(out.point, DesignPointOutcome::Completed) << out.message;
    return picture.lines;
  }
};

// How the design in use was made: the winding chosen, then 设计 or 开始计算
// with its answers.
struct Made {
  const char* what;
  bool otherBelt;  // else the 60-degree belt with a double-layer lap winding
  RecordCommand command;
};

// A command that stops before it computes.
struct Stop {
  const char* what;
  std::function<void(Commands&)> run;
  bool afterSearch = true;  // the search fills the wire and turns boxes
  bool sixtyDegree = true;  // the distribution-factor prompt asks only for the other belt
};

void Prepare(DesignSession& s, const Made& made) {
  testing::FillBaselineMotor(s.input);
  ASSERT_EQ(PrepareDesignInput(s, WriteInputSection).status, PrepareStatus::Accepted);
  LoadDesignSettings(s);
  for (const auto& [box, text] : {std::pair{"TxtLsuan", "12"}, {"TxtL1", "10"}, {"TxtL2", "11"}})
    s.settings.SetText(box, text);
  if (made.otherBelt) {
    SelectPhaseBelt(s, PhaseBelt::OtherBelt);
    s.settings.SetText("TxtKd1", ".96");
  } else {
    SelectWindingType(s, WindingType::DoubleLayerLap);
  }
  s.settings.SetText("TxtKp1", "8");
}

TEST(StoppedCommandTest, AStoppedCommandKeepsTheDesignInUseItsSheetAndItsNumbers) {
  const Made mades[] = {
      {"设计, double-layer lap", false, {MadeBy::Design, {"15500"}, {"4000"}}},
      {"设计, other belt", true, {MadeBy::Design, {"15500"}, {"4000"}}},
      {"开始计算, double-layer lap", false, {MadeBy::Search, {"8"}, {"4000"}}},
      {"开始计算, other belt", true, {MadeBy::Search, {"8", ".96"}, {"4000"}}},
  };
  const Stop stops[] = {
      {"设计, the flux-density prompt cancelled", [](Commands& c) { c.Design(std::nullopt); }},
      {"设计, the flux-density prompt answered 9999",
       [](Commands& c) {
         EXPECT_EQ(c.Design("9999").message, kToothFluxRangeMessage);
       }},
      // 设计 leaves the boxes empty: 校算 stops without a word.
      {"校算 with the wire and turns boxes empty",
       [](Commands& c) {
         EXPECT_EQ(c.s.settings.Text("TxtDmsuan"), "");
         const CommandOutcome out = c.Check();
         EXPECT_FALSE(out.point || out.rejection || !out.message.empty());
       },
       false},
      {"开始计算, the pitch prompt cancelled",
       [](Commands& c) { EXPECT_EQ(c.Search({std::nullopt}).search.end, SearchEnd::PromptRefused); }},
      {"开始计算, the pitch prompt answered 10, more than m q",
       [](Commands& c) { EXPECT_EQ(c.Search({"10"}).search.end, SearchEnd::PromptRefused); }},
      {"开始计算, the distribution-factor prompt cancelled",
       [](Commands& c) {
         EXPECT_EQ(c.Search({"7", std::nullopt}).search.end, SearchEnd::PromptRefused);
       },
       true, false},
      {"开始计算, the distribution-factor prompt answered 1.5",
       [](Commands& c) { EXPECT_EQ(c.Search({"7", "1.5"}).search.end, SearchEnd::PromptRefused); },
       true, false},
  };

  testing::SheetFolder folder;
  const std::string again = folder.Path() + "/again";
  std::filesystem::create_directories(again);
  int row = 0;
  for (const Made& made : mades) {
    SCOPED_TRACE(made.what);
    // The design in use, the tab-1 entry and a point at 4000 W, once.
    const std::string madeFolder = folder.Path() + "/made" + std::to_string(row++);
    std::filesystem::create_directories(madeFolder);
    DesignSession base;
    base.sheet.SetFolder(madeFolder);
    Prepare(base, made);
    Commands commands(base);
    if (made.command.command == MadeBy::Design) {
      commands.EnterTabOne();
      ASSERT_EQ(commands.Design("15500").point, DesignPointOutcome::Completed);
    } else {
      const SearchClickOutcome out = commands.Search({made.command.answers.begin(),
                                                      made.command.answers.end()});
      ASSERT_TRUE(out.search.accepted);
      commands.EnterTabOne();
    }
    const std::vector<std::string> point = commands.PointAt4000();
    ASSERT_FALSE(point.empty());
    const std::optional<std::string> sheet = JoinDesignSheet(base);
    ASSERT_TRUE(sheet && sheet->find("指定功率点运行性能") != std::string::npos);

    for (const Stop& stop : stops) {
      if (made.command.command == MadeBy::Search && !stop.afterSearch) continue;
      if (!made.otherBelt && !stop.sixtyDegree) continue;
      SCOPED_TRACE(stop.what);
      // A session as the one made, on a copy of its sheet files.
      const std::string rowFolder = folder.Path() + "/row" + std::to_string(row++);
      std::filesystem::copy(madeFolder, rowFolder);
      DesignSession s = base;
      s.sheet.SetFolder(rowFolder);
      Commands c(s);
      const WindingDesign winding = s.state.winding;

      stop.run(c);
      EXPECT_TRUE(DesignInUse(s));
      EXPECT_EQ(s.state.winding.CoilPitch, winding.CoilPitch);
      EXPECT_EQ(s.state.winding.IronLength, winding.IronLength);
      EXPECT_EQ(JoinDesignSheet(s), sheet);

      MotorDatabase db;
      const std::string path = DatabasePathIn(rowFolder);
      ASSERT_TRUE(CreateEmptyDatabase(path));
      ASSERT_TRUE(db.Open(path));
      const SaveOutcome saved = SaveDesignToDatabase(s, db);
      ASSERT_EQ(saved.status, SaveStatus::Saved) << saved.message;
      ASSERT_TRUE(db.MoveLast());
      const MotorDesignRecord record = db.Current();
      EXPECT_EQ(record.Value(kSheetColumn), *sheet);
      EXPECT_EQ(testing::ReproduceRecord(record, made.command, again), "");

      EXPECT_EQ(c.PointAt4000(), point);
    }
  }
}

}  // namespace
}  // namespace merivant
