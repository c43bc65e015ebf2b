/*
 * Looks for a calculator by trying each candidate name, in order, in each absolute folder of a
 * PATH-style list, and returns the first regular executable file found. Candidate order comes
 * first: an earlier candidate in a later folder wins over a later candidate in the first folder.
 */
#include "shell/shell_calculator.h"

#include <sys/stat.h>
#include <unistd.h>

namespace merivant {

namespace {

std::vector<std::string> AbsoluteFolders(std::string_view pathList) {
  std::vector<std::string> folders;
  size_t pos = 0;
  // The <= also visits an empty field after a final colon; "/usr/bin::bin" yields only "/usr/bin".
  // The loop ends once pos = end + 1 passes the size.
  while (pos <= pathList.size()) {
    size_t end = pathList.find(':', pos);
    if (end == std::string_view::npos) end = pathList.size();
    std::string_view folder = pathList.substr(pos, end - pos);
    if (!folder.empty() && folder.front() == '/') folders.emplace_back(folder);
    pos = end + 1;
  }
  return folders;
}

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  // stat rules out folders, which can carry the execute bit too; access checks execute permission
  // for the real user.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

const std::vector<std::string>& CalculatorCandidates() {
  static const std::vector<std::string> names = {
      "gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk",
      "qalculate-qt",     "speedcrunch", "xfce4-calculator", "xcalc"};
  return names;
}

std::optional<std::string> FindCalculator(std::string_view pathList,
                                          const std::vector<std::string>& candidates) {
  const std::vector<std::string> folders = AbsoluteFolders(pathList);
  for (const std::string& name : candidates) {
    // A candidate holding a slash is skipped, so every path returned lies directly in one of the
    // listed folders.
    if (name.empty() || name.find('/') != std::string::npos) continue;
    for (const std::string& folder : folders) {
      std::string path = folder;
      // A folder given as "/usr/bin/" gets no second slash.
      if (path.back() != '/') path += '/';
      path += name;
      if (IsExecutableFile(path)) return path;
    }
  }
  return std::nullopt;
}

}  // namespace merivant
