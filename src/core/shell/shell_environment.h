#pragma once
// The process environment made ready before the window system reads it: a
// private runtime folder where the session gave none, and dates and file
// sizes in Qt's own dialogs written as on a Chinese desktop.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merivant {

// One environment variable set, or removed when it has no value.
struct EnvironmentChange {
  std::string name;
  std::optional<std::string> value;
  friend bool operator==(const EnvironmentChange&, const EnvironmentChange&) = default;
};

// A variable's value; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string&)>;

inline constexpr std::string_view kChineseLocale = "zh_CN.UTF-8";

// parent/merivant-runtime-UID for the effective user.
std::string RuntimeFolderPath(const std::string& parent);

// That folder, made when missing and
// kept private to the user (mode 0700). nullopt when it cannot be made, or
// when what stands there is not a directory of the user's own (a link
// included).
std::optional<std::string> PrivateRuntimeFolder(const std::string& parent);

// XDG_RUNTIME_DIR to a private folder under the temporary folder (TMPDIR
// when absolute, else /tmp) when it is unset or empty; nothing when it is
// set or no private folder can be had.
std::optional<EnvironmentChange> RuntimeFolderChange(const EnvironmentLookup& env);

// LC_TIME and LC_MESSAGES to the Chinese locale and every other category as
// it was: an LC_ALL, which would hide them, is handed to each other category
// and removed. Numbers keep their own category.
std::vector<EnvironmentChange> ChineseDialogChanges(const EnvironmentLookup& env);

void ApplyEnvironmentChanges(const std::vector<EnvironmentChange>& changes);

// Both of the above on this process, the Chinese categories only when the
// system knows the Chinese locale (else the whole locale set-up would fail).
// Call before the application object is made.
void PrepareStartupEnvironment();

}  // namespace merivant
