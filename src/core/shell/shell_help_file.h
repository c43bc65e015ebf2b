#pragma once
// The help file beside the program: UTF-8 text, first line "MERIVANT-HELP 1",
// then topics, each opened by a line
//   @topic <level> <id> <title>
// and followed by its HTML body. Level 1 topics are chapters of the contents
// list, level 2 topics sit under the chapter before them. A link to another
// topic is written href="#<id>".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merivant {

inline constexpr std::string_view kHelpFileName = "Merivant.hlp";

struct HelpTopic {
  int level = 1;
  std::string id;
  std::string title;
  std::string html;
};

// The help file's path in the program's folder, with one "/" between them.
std::string HelpFilePath(std::string_view programFolder);

// The topics in file order; nullopt when the text is not a help file of this
// form (no signature, a malformed topic line, or no topic at all).
std::optional<std::vector<HelpTopic>> ParseHelpFile(std::string_view text);

// The help file read through the program's one guarded reader and parsed;
// nullopt when it cannot be read (not a regular file, over the read size
// limit, a read that would wait) or is not a help file.
std::optional<std::vector<HelpTopic>> ReadHelpFile(const std::string& path);

}  // namespace merivant
