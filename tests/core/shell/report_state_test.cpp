#include "shell/report_state.h"

#include <gtest/gtest.h>

namespace merivant {
namespace {

TEST(ReportState, FollowsTheLifeOfThePane) {
  ReportState s;
  EXPECT_EQ(s.ReportPath, "");
  EXPECT_FALSE(s.ReportFromFile);
  EXPECT_FALSE(s.ReportModified);

  s.TextChanged();
  s.SheetPlaced();  // a fresh design sheet: changed, no file of its own
  EXPECT_TRUE(s.ReportModified);
  EXPECT_FALSE(s.ReportEdited);  // but nothing of the user's in it
  EXPECT_FALSE(s.ReportFromFile);
  s.TextChanged();  // the user edits the sheet
  EXPECT_TRUE(s.ReportEdited);

  s.SavedAs("/d/电机数据");
  EXPECT_EQ(s.ReportPath, "/d/电机数据");
  EXPECT_TRUE(s.ReportFromFile);
  EXPECT_FALSE(s.ReportModified);
  EXPECT_FALSE(s.ReportEdited);

  s.TextChanged();
  EXPECT_TRUE(s.ReportModified);
  s.Saved();
  EXPECT_FALSE(s.ReportModified);
  EXPECT_FALSE(s.ReportEdited);
  EXPECT_EQ(s.ReportPath, "/d/电机数据");

  s.TextChanged();
  s.Opened("/d/a.txt", TextEncoding::Utf8);
  EXPECT_FALSE(s.ReportEdited);
  EXPECT_EQ(s.ReportPath, "/d/a.txt");
  EXPECT_EQ(s.ReportEncoding, TextEncoding::Utf8);
  EXPECT_TRUE(s.ReportFromFile);
  EXPECT_FALSE(s.ReportModified);

  // A sheet put over an opened file loses the file, and its encoding.
  s.SheetPlaced();
  EXPECT_FALSE(s.ReportFromFile);
  EXPECT_EQ(s.ReportEncoding, TextEncoding::Gb18030);
  EXPECT_EQ(s.ReportPath, "/d/a.txt");  // the path stays; Save no longer uses it
}

TEST(ReportState, AsksTheRightQuestionBeforeTextIsGivenUp) {
  struct Case {
    bool hasText, modified, fromFile;
    std::optional<std::string_view> question;
  };
  const Case cases[] = {
      {false, true, true, std::nullopt},       // an empty pane asks nothing
      {true, false, true, std::nullopt},       // unchanged text asks nothing
      {true, true, true, kAskSaveChanges},     // edited after opening
      {true, true, false, kAskSaveUnsaved},    // a fresh design sheet
  };
  for (const Case& c : cases) {
    ReportState s;
    s.ReportModified = c.modified;
    s.ReportFromFile = c.fromFile;
    EXPECT_EQ(SaveQuestionFor(s, c.hasText), c.question)
        << c.hasText << c.modified << c.fromFile;
  }
  EXPECT_EQ(kAskSaveChanges, "保存所作的修改吗?");
  EXPECT_EQ(kAskSaveUnsaved, "文件未保存,是否存盘?");
}

// Before the pane is replaced (a design sheet, another file) only the user's
// own changes are asked for: a sheet of the program's can be shown again.
TEST(ReportState, AsksBeforeReplacingOnlyForTheUsersChanges) {
  struct Case {
    const char* name;
    void (*steps)(ReportState&);
    bool hasText;
    std::optional<std::string_view> atExit, beforeReplace;
  };
  const Case cases[] = {
      {"fresh sheet", [](ReportState& s) { s.SheetPlaced(); }, true, kAskSaveUnsaved,
       std::nullopt},
      {"the sheet shown again",
       [](ReportState& s) {
         s.SheetPlaced();
         s.TextChanged();
         s.SheetPlaced();
       },
       true, kAskSaveUnsaved, std::nullopt},
      {"sheet edited by the user",
       [](ReportState& s) {
         s.SheetPlaced();
         s.TextChanged();
       },
       true, kAskSaveUnsaved, kAskSaveUnsaved},
      {"opened file edited",
       [](ReportState& s) {
         s.Opened("/d/a.txt", TextEncoding::Gb18030);
         s.TextChanged();
       },
       true, kAskSaveChanges, kAskSaveChanges},
      {"edited, then saved",
       [](ReportState& s) {
         s.TextChanged();
         s.SavedAs("/d/b.txt");
       },
       true, std::nullopt, std::nullopt},
      {"edited to empty",
       [](ReportState& s) {
         s.SheetPlaced();
         s.TextChanged();
       },
       false, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportState s;
    c.steps(s);
    EXPECT_EQ(SaveQuestionFor(s, c.hasText), c.atExit);
    EXPECT_EQ(ReplaceQuestionFor(s, c.hasText), c.beforeReplace);
  }
}

// Only the name itself counts: a folder may be called anything.
TEST(ReportState, APatternIsNoFileName) {
  const struct {
    const char* path;
    bool pattern;
  } cases[] = {
      {"/d/*.txt", true},     {"/d/报告?.txt", true}, {"*", true},
      {"/d/电机数据", false}, {"/d*/a.txt", false},   {"/d/a.txt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNamePattern(c.path), c.pattern) << c.path;
}

}  // namespace
}  // namespace merivant
