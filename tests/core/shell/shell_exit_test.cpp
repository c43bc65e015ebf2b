/*
 * Tests the exit sequence and the removal of the sheet's temporary files. A Script stands in for
 * every step the sequence calls: it logs each question and step in call order and hands out
 * scripted answers one at a time, so each case checks both whether the program ends and exactly
 * which steps ran. The sheet-file tests create files under the kSheetFileNames names in a
 * temporary folder, then check how many DeleteSheetFiles removes and what stays.
 */
#include "shell/shell_exit.h"

#include "shell_temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace merivant {
namespace {

namespace fs = std::filesystem;

// Records the steps in the order they run; answers from a script.
struct Script {
  // Answers are taken front first; at() throws when the sequence asks more questions than were
  // scripted.
  std::vector<Answer> answers;
  SaveOutcome saveOutcome = SaveOutcome::Saved;
  bool windowsClose = true;
  std::vector<std::string> log;

  Answer Next(std::string_view question) {
    log.emplace_back(question);
    const Answer answer = answers.at(0);
    answers.erase(answers.begin());
    return answer;
  }

  // The lambdas capture this, so the Script must stay in place for as long as the returned steps
  // run.
  ExitSteps Steps() {
    ExitSteps s;
    // Only Yes counts as yes; No and Dismissed both give false.
    s.askYesNo = [this](std::string_view q) { return Next(q) == Answer::Yes; };
    s.askSave = [this](std::string_view q) { return Next(q); };
    s.save = [this] {
      log.emplace_back("save");
      return saveOutcome;
    };
    // windowsClose false stands for a window that refuses to close.
    s.closeWindows = [this] {
      log.emplace_back("windows");
      return windowsClose;
    };
    s.closeFiles = [this] { log.emplace_back("close"); };
    s.deleteSheetFiles = [this] { log.emplace_back("delete"); };
    return s;
  }
};

TEST(ExitSequence, AsksItsQuestionsInOrderAndNeverLosesTheText) {
  const std::string exit(kAskExit), changes(kAskSaveChanges), unsaved(kAskSaveUnsaved);
  struct Case {
    const char* name;
    bool hasText, modified, fromFile;
    std::vector<Answer> answers;
    SaveOutcome save;
    bool ends;
    std::vector<std::string> log;
    bool windowsClose = true;
  };
  constexpr Answer Yes = Answer::Yes, No = Answer::No, Dismissed = Answer::Dismissed;
  // For "edited file, save": the exit question gets Yes, kAskSaveChanges follows because the text
  // came from a file, Yes saves, Saved lets windows, files and sheet files close in turn, and the
  // sequence ends.
  const Case cases[] = {
      {"No keeps everything", true, true, true, {No}, SaveOutcome::Saved, false, {exit}},
      {"empty pane asks once", false, true, false, {Yes}, SaveOutcome::Saved, true,
       {exit, "windows", "close", "delete"}},
      {"unchanged text asks once", true, false, true, {Yes}, SaveOutcome::Saved, true,
       {exit, "windows", "close", "delete"}},
      {"edited file, save", true, true, true, {Yes, Yes}, SaveOutcome::Saved, true,
       {exit, changes, "save", "windows", "close", "delete"}},
      {"fresh sheet, save", true, true, false, {Yes, Yes}, SaveOutcome::Saved, true,
       {exit, unsaved, "save", "windows", "close", "delete"}},
      {"fresh sheet, do not save", true, true, false, {Yes, No}, SaveOutcome::Saved, true,
       {exit, unsaved, "windows", "close", "delete"}},
      // Escape or the close box on the save question neither saves nor discards.
      {"fresh sheet, question dismissed", true, true, false, {Yes, Dismissed}, SaveOutcome::Saved,
       false, {exit, unsaved}},
      {"edited file, question dismissed", true, true, true, {Yes, Dismissed}, SaveOutcome::Saved,
       false, {exit, changes}},
      {"save dialog cancelled stops", true, true, false, {Yes, Yes}, SaveOutcome::Cancelled,
       false, {exit, unsaved, "save"}},
      {"failed save stops", true, true, true, {Yes, Yes}, SaveOutcome::Failed, false,
       {exit, changes, "save"}},
      {"a window keeping its edits stops", true, true, true, {Yes, Yes}, SaveOutcome::Saved,
       false, {exit, changes, "save", "windows"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportState state;
    state.ReportModified = c.modified;
    state.ReportFromFile = c.fromFile;
    // Fields in order: the answers, the save outcome, whether the windows close, and an empty log.
    Script script{c.answers, c.save, c.windowsClose, {}};
    EXPECT_EQ(RunExitSequence(state, c.hasText, script.Steps()), c.ends);
    EXPECT_EQ(script.log, c.log);
    // Every scripted answer must be used, so a case carrying an extra answer fails here.
    EXPECT_TRUE(script.answers.empty());
  }
  EXPECT_EQ(kAskExit, "    谢谢您的使用！！真的要关闭程序吗?");
}

using SheetFilesTest = TempFolderTest;

// Removal stops at the first file that is missing; the later ones stay.
TEST_F(SheetFilesTest, DeletionStopsAtTheFirstMissingFile) {
  struct Case {
    std::string present;  // one letter per file: d = sdata, z = szhu, f = sfu
    int removed;
    std::string left;
  };
  // For "df": sdata is removed (1), szhu is missing so removal stops, and sfu is left as "f"; with
  // "zf" nothing is removed, since the first file is already missing.
  const Case cases[] = {
      {"dzf", 3, ""}, {"d", 1, ""},    {"zf", 0, "zf"}, {"df", 1, "f"},
      {"dz", 2, ""},  {"", 0, ""},     {"z", 0, "z"},   {"f", 0, "f"},
  };
  const std::string letters = "dzf";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.present);
    for (size_t i = 0; i < 3; ++i)
      if (c.present.find(letters[i]) != std::string::npos)
        std::ofstream(dir_ / std::string(kSheetFileNames[i])) << "x";
    EXPECT_EQ(DeleteSheetFiles(dir_), c.removed);
    std::string left;
    for (size_t i = 0; i < 3; ++i)
      if (fs::exists(dir_ / std::string(kSheetFileNames[i]))) left += letters[i];
    EXPECT_EQ(left, c.left);
    // Clears all three names so that each case starts from an empty folder.
    for (auto name : kSheetFileNames) fs::remove(dir_ / std::string(name));
  }
}

// A link at a sheet file's name is removed as a name: what it names stays,
// a file as much as a device.
TEST_F(SheetFilesTest, DeletionRemovesLinksNotWhatTheyName) {
  const fs::path kept = dir_ / "the user's own.txt";
  std::ofstream(kept) << "kept";
  fs::create_symlink(kept, dir_ / "sdata.tmp");
  fs::create_symlink("/dev/null", dir_ / "szhu.tmp");
  fs::create_symlink(dir_ / "missing", dir_ / "sfu.tmp");
  // All three count as removed, the dangling link included.
  EXPECT_EQ(DeleteSheetFiles(dir_), 3);
  // is_symlink does not follow a link, so this checks that the names themselves are gone.
  for (auto name : kSheetFileNames) EXPECT_FALSE(fs::is_symlink(dir_ / std::string(name))) << name;
  std::ifstream in(kept);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "kept");
  EXPECT_TRUE(fs::exists("/dev/null"));
}

TEST_F(SheetFilesTest, AFolderOfASheetFileNameIsNotRemoved) {
  fs::create_directory(dir_ / "sdata.tmp");
  std::ofstream(dir_ / "szhu.tmp") << "x";
  // A directory at the first name removes nothing and stops the removal as a missing file would,
  // which leaves szhu in place.
  EXPECT_EQ(DeleteSheetFiles(dir_), 0);
  EXPECT_TRUE(fs::is_directory(dir_ / "sdata.tmp"));
  EXPECT_TRUE(fs::exists(dir_ / "szhu.tmp"));
}

}  // namespace
}  // namespace merivant
