// Single instance, the help file and finding a calculator.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

#include "shell/shell_calculator.h"
#include "shell/shell_help_file.h"
#include "shell/shell_open_files.h"
#include "shell/shell_single_instance.h"
#include "shell_temp_folder.h"

namespace merivant {
namespace {

namespace fs = std::filesystem;

using SingleInstance = TempFolderTest;

// A lock is refused only to a second holder of the same name in the same folder: another name is
// acquired beside it, and destroying the first holder frees the name for a third.
TEST_F(SingleInstance, OneHolderAtATime) {
  auto first = std::make_unique<SingleInstanceLock>(dir_.string(), "Merivant");
  ASSERT_TRUE(first->acquired());
  {
    SingleInstanceLock second(dir_.string(), "Merivant");
    EXPECT_FALSE(second.acquired());
  }
  SingleInstanceLock otherName(dir_.string(), "Other");
  EXPECT_TRUE(otherName.acquired());
  first.reset();
  SingleInstanceLock third(dir_.string(), "Merivant");
  EXPECT_TRUE(third.acquired());
}

TEST_F(SingleInstance, ALockLeftByACrashedRunDoesNotBlock) {
  // The child acquires the lock and leaves through _exit, which runs no destructors, so the lock's
  // file stays on disk with no living holder.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SingleInstanceLock lock(dir_.string(), "Merivant");
    _exit(lock.acquired() ? 0 : 1);  // ends without releasing anything
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A normal exit with status 0 shows the child really held the lock, so the acquisition below
  // proves that a stale file does not block.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  SingleInstanceLock lock(dir_.string(), "Merivant");
  ASSERT_TRUE(fs::exists(lock.path()));  // the file was left behind...
  EXPECT_TRUE(lock.acquired());          // ...and does not count
}

// Every start of one user meets the same lock, whatever the shell's runtime
// and temporary folders say: unset, elsewhere, or naming a missing folder.
TEST(SingleInstanceFolder, TheSameForEveryEnvironment) {
  // The expected folder depends only on the effective user id, so each environment below must
  // yield this same path.
  const std::string expected = "/tmp/merivant-runtime-" + std::to_string(::geteuid());
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  // Each variable's value is saved, with nullopt for unset, and put back after the loop so later
  // tests in the same process see the environment they started with.
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* v = std::getenv(name);
    saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
  }
  const std::pair<const char*, const char*> environments[] = {
      {nullptr, nullptr}, {"/run/user/4321", "/var/tmp"}, {"/no/such/folder", ""}, {"", "/no/such"}};
  for (const auto& [runtime, tmp] : environments) {
    SCOPED_TRACE(std::string(runtime ? runtime : "(unset)") + " " + (tmp ? tmp : "(unset)"));
    runtime ? ::setenv("XDG_RUNTIME_DIR", runtime, 1) : ::unsetenv("XDG_RUNTIME_DIR");
    tmp ? ::setenv("TMPDIR", tmp, 1) : ::unsetenv("TMPDIR");
    EXPECT_EQ(InstanceLockFolder(), expected);
  }
  for (const Saved& s : saved) s.value ? ::setenv(s.name, s.value->c_str(), 1) : ::unsetenv(s.name);
  // lstat does not follow a symbolic link, so the path itself must be a directory; masking with
  // 07777 drops the file-type bits and leaves exactly 0700, access for the owner only.
  struct stat info{};
  ASSERT_EQ(::lstat(expected.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0700u);
}

// A trailing slash on the folder is not doubled, and the root "/" gives "/Merivant.hlp".
TEST(HelpFile, PathHasOneSlashBetweenFolderAndName) {
  EXPECT_EQ(HelpFilePath("/opt/merivant"), "/opt/merivant/Merivant.hlp");
  EXPECT_EQ(HelpFilePath("/opt/merivant/"), "/opt/merivant/Merivant.hlp");
  EXPECT_EQ(HelpFilePath("/"), "/Merivant.hlp");
}

TEST(HelpFile, ReadsTopicsWithTheirLevels) {
  // The text mixes CRLF and LF endings; the expected html has LF only, so carriage returns are
  // dropped, and a title may be a non-ASCII string.
  const auto topics = ParseHelpFile(
      "MERIVANT-HELP 1\r\n@topic 1 contents 目录\r\n<h2>目录</h2>\r\n<a href=\"#road\">x</a>\r\n"
      "@topic 2 road 一个设计的流程\n<p>1</p>\n");
  ASSERT_TRUE(topics);
  ASSERT_EQ(topics->size(), 2u);
  EXPECT_EQ((*topics)[0].id, "contents");
  EXPECT_EQ((*topics)[0].title, "目录");
  EXPECT_EQ((*topics)[0].level, 1);
  EXPECT_EQ((*topics)[0].html, "<h2>目录</h2>\n<a href=\"#road\">x</a>\n");
  EXPECT_EQ((*topics)[1].level, 2);
  EXPECT_EQ((*topics)[1].title, "一个设计的流程");
}

TEST(HelpFile, RefusesWhatIsNotAHelpFile) {
  // Each is refused: no text, no header line, a header with no topic, a level of 3, the id
  // "Bad/Id" and a topic line without a title.
  for (const char* text : {"", "<html></html>", "MERIVANT-HELP 1\n", "MERIVANT-HELP 1\n@topic 3 x y\n",
                           "MERIVANT-HELP 1\n@topic 1 Bad/Id t\n", "MERIVANT-HELP 1\n@topic 1 id\n"})
    EXPECT_FALSE(ParseHelpFile(text)) << text;
}

TEST(HelpFile, TheDeliveredHelpFileReads) {
  // The test data folder is tests/data of the source tree; the help file is help/ beside tests/.
  const fs::path source = fs::path(MERIVANT_TEST_DATA).parent_path().parent_path();
  std::ifstream in(source / "help" / "Merivant.hlp", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto topics = ParseHelpFile(text);
  ASSERT_TRUE(topics);
  std::vector<std::string> ids;
  for (const HelpTopic& t : *topics) ids.push_back(t.id);
  for (const char* id : {"contents", "start", "mainwindow", "report", "road"})
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
  // Every link to a topic leads somewhere.
  for (const HelpTopic& t : *topics) {
    // "href=\"#" is 7 characters long, so start lands just past the '#' and the target runs to the
    // next quote: href="#road" gives "road".
    for (size_t at = t.html.find("href=\"#"); at != std::string::npos;
         at = t.html.find("href=\"#", at + 1)) {
      const size_t start = at + 7;
      const std::string target = t.html.substr(start, t.html.find('"', start) - start);
      EXPECT_NE(std::find(ids.begin(), ids.end(), target), ids.end()) << t.id << " -> " << target;
    }
  }
}

using Calculator = TempFolderTest;

TEST_F(Calculator, FirstCandidateOnTheSearchPathWins) {
  auto makeProgram = [&](const std::string& folder, const std::string& name, mode_t mode) {
    fs::create_directories(dir_ / folder);
    const fs::path p = dir_ / folder / name;
    std::ofstream(p) << "#!/bin/sh\n";
    chmod(p.c_str(), mode);
  };
  makeProgram("a", "galculator", 0755);
  makeProgram("b", "kcalc", 0755);
  makeProgram("c", "gnome-calculator", 0644);  // not executable
  const std::vector<std::string> names = {"gnome-calculator", "kcalc", "galculator"};
  const std::string a = (dir_ / "a").string(), b = (dir_ / "b").string(), c = (dir_ / "c").string();

  // Candidate order outranks path order: c's gnome-calculator is skipped as not executable, and
  // kcalc, the next name, is found in b before galculator in a is considered.
  EXPECT_EQ(FindCalculator(c + ":" + a + ":" + b, names), b + "/kcalc");
  EXPECT_EQ(FindCalculator(a + ":" + c, names), a + "/galculator");
  EXPECT_EQ(FindCalculator(c, names), std::nullopt);
  EXPECT_EQ(FindCalculator("", names), std::nullopt);
}

TEST_F(Calculator, RelativeAndEmptyFoldersAreNeverSearched) {
  fs::create_directories(dir_ / "rel");
  const fs::path p = dir_ / "rel" / "kcalc";
  std::ofstream(p) << "#!/bin/sh\n";
  chmod(p.c_str(), 0755);
  const fs::path before = fs::current_path();
  fs::current_path(dir_ / "rel");
  // The empty entries and "." would reach the executable rel/kcalc in the current folder, so
  // nullopt shows neither is searched.
  EXPECT_EQ(FindCalculator("::.:rel", {"kcalc"}), std::nullopt);
  // The earlier check is an EXPECT, so this restore always runs and TearDown does not remove the
  // folder the process stands in.
  fs::current_path(before);
}

TEST(OpenFiles, CloseAllRunsEveryCloserOnce) {
  int a = 0, b = 0;
  // The closers capture locals by reference, so both are removed before the test returns. Removing
  // idA between the two calls leaves a at 1 and b at 2.
  const int idA = AddOpenFileCloser([&] { ++a; });
  const int idB = AddOpenFileCloser([&] { ++b; });
  CloseAllProgramFiles();
  RemoveOpenFileCloser(idA);
  CloseAllProgramFiles();
  RemoveOpenFileCloser(idB);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

}  // namespace
}  // namespace merivant
