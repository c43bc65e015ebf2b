/*
 * Turns the help file's bytes into topics: ReadHelpFile reads the whole file and passes its text
 * to ParseHelpFile, which drops a UTF-8 byte-order mark and skips blank lines up to the signature
 * line. It then opens a topic at each "@topic" line and appends every other line, with "\n", to
 * the body of the topic before it. A missing signature or any malformed topic line rejects the
 * whole file.
 */
#include "shell/shell_help_file.h"

#include "model/text_file.h"

namespace merivant {

namespace {

constexpr std::string_view kSignature = "MERIVANT-HELP 1";
constexpr std::string_view kTopicTag = "@topic ";

std::string_view StripCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool ValidId(std::string_view id) {
  if (id.empty()) return false;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// "<level> <id> <title>"
std::optional<HelpTopic> ParseTopicLine(std::string_view rest) {
  HelpTopic t;
  // The level is one digit, 1 or 2, then one space; e.g. "2 wind-steps Winding steps" gives level
  // 2, id "wind-steps" and title "Winding steps".
  if (rest.size() < 2 || (rest[0] != '1' && rest[0] != '2') || rest[1] != ' ') return std::nullopt;
  t.level = rest[0] - '0';
  rest.remove_prefix(2);
  const size_t space = rest.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  t.id = std::string(rest.substr(0, space));
  t.title = std::string(rest.substr(space + 1));
  if (!ValidId(t.id) || t.title.empty()) return std::nullopt;
  return t;
}

}  // namespace

std::string HelpFilePath(std::string_view programFolder) {
  std::string path(programFolder);
  if (path.empty() || path.back() != '/') path += '/';
  path += kHelpFileName;
  return path;
}

std::optional<std::vector<HelpTopic>> ParseHelpFile(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<HelpTopic> topics;
  bool signed_ = false;
  size_t pos = 0;
  // Using <= reads a last line that has no newline. Text that ends in "\n" reads one final empty
  // line, which adds a "\n" to the last body; the break at end == size then stops the loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = StripCr(text.substr(pos, end - pos));
    pos = end + 1;
    if (!signed_) {
      if (line.empty()) continue;
      if (line != kSignature) return std::nullopt;
      signed_ = true;
      continue;
    }
    if (line.substr(0, kTopicTag.size()) == kTopicTag) {
      std::optional<HelpTopic> topic = ParseTopicLine(line.substr(kTopicTag.size()));
      if (!topic) return std::nullopt;
      topics.push_back(std::move(*topic));
    } else if (!topics.empty()) {
      // Lines between the signature and the first topic belong to no topic and are dropped.
      topics.back().html.append(line).append("\n");
    }
    if (end == text.size()) break;
  }
  if (topics.empty()) return std::nullopt;
  return topics;
}

std::optional<std::vector<HelpTopic>> ReadHelpFile(const std::string& path) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes).ok) return std::nullopt;
  return ParseHelpFile(bytes);
}

}  // namespace merivant
