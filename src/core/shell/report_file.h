#pragma once
// Report text files as the report pane reads and writes them. The pane holds
// the text with LF line ends; the file has CR LF, and a save adds one CR LF
// after the text.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/text_file.h"

namespace merivant {

// The largest report file that is opened: the limit of every file the
// program reads (see kReadSizeLimit). Refused by its size before it is read.
inline constexpr std::uint64_t kReportFileSizeLimit = kReadSizeLimit;

// Reads a report file into pane text (LF line ends). A name that does not
// exist yet is created as an empty file and read as empty text. A file of
// valid UTF-8 holding other than ASCII is UTF-8; anything else (ASCII, empty,
// GBK) is GB18030, the program's own encoding, which is the same bytes for
// ASCII. A file over sizeLimit bytes is refused with its size and the limit;
// running out of memory is a failure, and paneText and encoding are then as
// they were.
TextFileResult ReadReportFile(const std::string& path, std::string& paneText,
                              TextEncoding& encoding,
                              std::uint64_t sizeLimit = kReportFileSizeLimit);

// Writes pane text with CR LF line ends followed by one CR LF (see
// SaveTextFile: through links, owner and permissions kept, the old content
// kept on failure, also when memory runs out).
TextFileResult WriteReportFile(const std::string& path, std::string_view paneText,
                               TextEncoding encoding);

}  // namespace merivant
