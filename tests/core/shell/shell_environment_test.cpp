// The environment made ready at start-up: the private runtime folder and
// Chinese dates with every other locale category kept.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "shell/shell_environment.h"
#include "shell_temp_folder.h"

namespace merivant {
namespace {

namespace fs = std::filesystem;

using Variables = std::map<std::string, std::string>;

// Wraps the map as the lookup the code under test takes; the lambda holds the map by reference, so
// the map must outlive every call of the returned lookup.
EnvironmentLookup LookupIn(const Variables& vars) {
  return [&vars](const std::string& name) -> std::optional<std::string> {
    const auto it = vars.find(name);
    return it == vars.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
}

// Applies the changes in order to a copy: a change with a value sets the variable, one without
// removes it, and a later change to the same name wins.
Variables Applied(Variables vars, const std::vector<EnvironmentChange>& changes) {
  for (const EnvironmentChange& c : changes) {
    if (c.value)
      vars[c.name] = *c.value;
    else
      vars.erase(c.name);
  }
  return vars;
}

// The locale a category takes, as the C library and Qt read the variables.
std::string Effective(const Variables& vars, const std::string& category) {
  // LC_ALL is checked first, then the category's own variable, then LANG; an empty value counts as
  // unset, so LC_ALL "" with LANG "de_DE.UTF-8" gives "de_DE.UTF-8", and with none of the three
  // set the result is "C".
  for (const std::string& name : {std::string("LC_ALL"), category, std::string("LANG")}) {
    const auto it = vars.find(name);
    if (it != vars.end() && !it->second.empty()) return it->second;
  }
  return "C";
}

using RuntimeFolder = TempFolderTest;

// Carries the effective user id, so uid 1000 gives "merivant-runtime-1000", the name expected
// under the base folder.
std::string OwnFolderName() { return "merivant-runtime-" + std::to_string(::geteuid()); }

// Keeps the permission bits with setuid, setgid and sticky; lstat reports a link itself rather
// than what it names.
mode_t Mode(const fs::path& path) {
  struct stat info{};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

TEST_F(RuntimeFolder, MadePrivateAndFoundAgain) {
  const fs::path expected = dir_ / OwnFolderName();
  // Mask 0277 would leave a fresh folder at most 0500, so the 0700 checked below can only come
  // from a mode set apart from the mask; the old mask is put back at once for the rest of the
  // test.
  const mode_t mask = ::umask(0277);  // a mask that would leave the owner no write
  const std::optional<std::string> first = PrivateRuntimeFolder(dir_.string());
  ::umask(mask);
  ASSERT_TRUE(first);
  EXPECT_EQ(fs::path(*first), expected);
  EXPECT_EQ(Mode(expected), 0700u);
  // A trailing slash on the base must lead to the same folder.
  EXPECT_EQ(PrivateRuntimeFolder(dir_.string() + "/"), first);

  // A folder loosened to 0755 is still found, and the next check expects it back at 0700.
  ASSERT_EQ(::chmod(expected.c_str(), 0755), 0);
  EXPECT_EQ(PrivateRuntimeFolder(dir_.string()), first);
  EXPECT_EQ(Mode(expected), 0700u);
}

TEST_F(RuntimeFolder, NothingButOurOwnDirectoryIsTaken) {
  const fs::path place = dir_ / OwnFolderName();
  fs::create_directory(dir_ / "elsewhere");
  fs::create_directory_symlink(dir_ / "elsewhere", place);
  // A link to a directory at the folder's name is refused, then a plain file at that name, then a
  // base that does not exist.
  EXPECT_EQ(PrivateRuntimeFolder(dir_.string()), std::nullopt);
  fs::remove(place);
  std::ofstream(place) << "not a folder";
  EXPECT_EQ(PrivateRuntimeFolder(dir_.string()), std::nullopt);
  EXPECT_EQ(PrivateRuntimeFolder((dir_ / "missing").string()), std::nullopt);
  if (::geteuid() == 0) {  // only the superuser can hand a folder to another user
    fs::remove(place);
    fs::create_directory(place, dir_);
    // A directory at the right name but owned by another uid is refused as well.
    ASSERT_EQ(::chown(place.c_str(), 4321, 4321), 0);
    EXPECT_EQ(PrivateRuntimeFolder(dir_.string()), std::nullopt);
  }
}

TEST_F(RuntimeFolder, SetOnlyWhenTheSessionGaveNone) {
  const std::string own = (dir_ / OwnFolderName()).string();
  struct Case {
    const char* name;
    Variables vars;
    std::optional<std::string> value;  // of XDG_RUNTIME_DIR; none: left alone
  };
  const Case cases[] = {
      {"given", {{"XDG_RUNTIME_DIR", "/run/user/1000"}, {"TMPDIR", dir_.string()}}, std::nullopt},
      {"unset", {{"TMPDIR", dir_.string()}}, own},
      {"empty", {{"XDG_RUNTIME_DIR", ""}, {"TMPDIR", dir_.string()}}, own},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder expected is the one under TMPDIR, and it must exist once the change is returned;
    // a non-empty XDG_RUNTIME_DIR gives no change, while an empty one counts as unset.
    const std::optional<EnvironmentChange> change = RuntimeFolderChange(LookupIn(c.vars));
    if (!c.value) {
      EXPECT_EQ(change, std::nullopt);
      continue;
    }
    ASSERT_TRUE(change);
    EXPECT_EQ(*change, (EnvironmentChange{"XDG_RUNTIME_DIR", c.value}));
    EXPECT_TRUE(fs::is_directory(*c.value));
  }
}

// Dates and messages follow the Chinese locale; every other category stays where it was,
// also when LC_ALL would have hidden those two.
TEST(ChineseDialogs, OnlyTheDateAndMessageCategoriesChange) {
  // Covers no variables, LANG alone, LC_ALL hiding every category, an empty LC_ALL falling through
  // to LANG, LC_ALL over a per-category value, and per-category values without LC_ALL.
  const Variables cases[] = {
      {},
      {{"LANG", "en_US.UTF-8"}},
      {{"LC_ALL", "C.UTF-8"}},
      {{"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}},
      {{"LC_ALL", "C.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}, {"LANG", "en_GB.UTF-8"}},
      {{"LC_NUMERIC", "de_DE.UTF-8"}, {"LC_TIME", "en_US.UTF-8"}},
  };
  const char* categories[] = {"LC_CTYPE", "LC_NUMERIC", "LC_COLLATE", "LC_MONETARY", "LC_PAPER",
                              "LC_MEASUREMENT"};
  for (const Variables& before : cases) {
    // With LC_ALL set, LC_TIME can only become zh_CN.UTF-8 if LC_ALL stops applying, yet every
    // listed category must still resolve to the value it had, so the changes must keep LC_ALL's
    // value reachable for those categories.
    const Variables after = Applied(before, ChineseDialogChanges(LookupIn(before)));
    EXPECT_EQ(Effective(after, "LC_TIME"), "zh_CN.UTF-8");
    EXPECT_EQ(Effective(after, "LC_MESSAGES"), "zh_CN.UTF-8");
    for (const char* category : categories) {
      SCOPED_TRACE(category);
      EXPECT_EQ(Effective(after, category), Effective(before, category));
    }
  }
}

}  // namespace
}  // namespace merivant
