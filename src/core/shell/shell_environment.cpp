/*
 * Readies the environment at startup in two independent parts: a private XDG_RUNTIME_DIR where the
 * session gave none, and Chinese LC_TIME and LC_MESSAGES for the dialogs. Each part builds a list
 * of EnvironmentChange from a lookup function, so it can be worked out against any environment;
 * only ApplyEnvironmentChanges touches the process. PrepareStartupEnvironment feeds the lookups
 * from getenv and must run before anything reads these variables.
 */
#include "shell/shell_environment.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace merivant {
namespace {

// The categories that LC_ALL stands for, LC_TIME and LC_MESSAGES apart.
constexpr const char* kOtherCategories[] = {
    "LC_CTYPE", "LC_NUMERIC",   "LC_COLLATE",     "LC_MONETARY",       "LC_PAPER",
    "LC_NAME",  "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION",
};

// A variable set to the empty string counts as unset, so XDG_RUNTIME_DIR="" still gets a folder.
bool Set(const std::optional<std::string>& value) { return value && !value->empty(); }

std::optional<std::string> ProcessVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// newlocale tries the locale without changing the process's own, and the object is freed at once;
// only the time and messages categories are tested.
bool ChineseLocaleKnown() {
  const std::string name(kChineseLocale);
  locale_t locale = newlocale(LC_TIME_MASK | LC_MESSAGES_MASK, name.c_str(), locale_t(nullptr));
  if (!locale) return false;
  freelocale(locale);
  return true;
}

}  // namespace

std::string RuntimeFolderPath(const std::string& parent) {
  std::string folder = parent;
  if (folder.empty() || folder.back() != '/') folder += '/';
  // The effective uid gives each user a folder of their own: uid 1000 under "/tmp" or "/tmp/"
  // gives "/tmp/merivant-runtime-1000".
  return folder + "merivant-runtime-" + std::to_string(::geteuid());
}

std::optional<std::string> PrivateRuntimeFolder(const std::string& parent) {
  const uid_t uid = ::geteuid();
  const std::string folder = RuntimeFolderPath(parent);
  // EEXIST is accepted: whatever already stands there is checked below before it is used.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  // lstat: a link planted in a shared temporary folder is not followed.
  struct stat info{};
  // It must be a directory owned by the effective user.
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != uid)
    return std::nullopt;
  // The mask may have taken bits from a new folder; an old one may be open to others.
  if ((info.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) return std::nullopt;
  return folder;
}

std::optional<EnvironmentChange> RuntimeFolderChange(const EnvironmentLookup& env) {
  if (Set(env("XDG_RUNTIME_DIR"))) return std::nullopt;
  const std::optional<std::string> tmp = env("TMPDIR");
  // A relative TMPDIR would depend on the current folder, so only an absolute one is used.
  const std::string parent = tmp && !tmp->empty() && tmp->front() == '/' ? *tmp : "/tmp";
  std::optional<std::string> folder = PrivateRuntimeFolder(parent);
  if (!folder) return std::nullopt;
  return EnvironmentChange{"XDG_RUNTIME_DIR", std::move(folder)};
}

std::vector<EnvironmentChange> ChineseDialogChanges(const EnvironmentLookup& env) {
  std::vector<EnvironmentChange> changes;
  const std::optional<std::string> all = env("LC_ALL");
  if (Set(all)) {
    // Each category takes LC_ALL's value before LC_ALL is removed, so removing it changes none of
    // them; e.g. LC_ALL=C leaves LC_NUMERIC=C.
    for (const char* category : kOtherCategories) changes.push_back({category, all});
    changes.push_back({"LC_ALL", std::nullopt});
  }
  // Pushed after the LC_ALL steps, so these two are set once LC_ALL is gone and override the value
  // given to them.
  changes.push_back({"LC_TIME", std::string(kChineseLocale)});
  // Qt's file dialog writes sizes ("0 字节") in the language of the system
  // locale, which it takes from LC_MESSAGES.
  changes.push_back({"LC_MESSAGES", std::string(kChineseLocale)});
  return changes;
}

void ApplyEnvironmentChanges(const std::vector<EnvironmentChange>& changes) {
  for (const EnvironmentChange& change : changes) {
    // Changes run in list order, each overwriting the variable, so a later change of the same name
    // wins.
    if (change.value)
      ::setenv(change.name.c_str(), change.value->c_str(), 1);
    else
      ::unsetenv(change.name.c_str());
  }
}

void PrepareStartupEnvironment() {
  std::vector<EnvironmentChange> changes;
  if (std::optional<EnvironmentChange> runtime = RuntimeFolderChange(ProcessVariable))
    changes.push_back(std::move(*runtime));
  // Without the Chinese locale only the runtime folder change, if any, is applied.
  if (ChineseLocaleKnown()) {
    const std::vector<EnvironmentChange> dialogs = ChineseDialogChanges(ProcessVariable);
    changes.insert(changes.end(), dialogs.begin(), dialogs.end());
  }
  ApplyEnvironmentChanges(changes);
}

}  // namespace merivant
