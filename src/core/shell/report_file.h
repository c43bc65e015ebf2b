#pragma once
// Report text files as the report pane reads and writes them. The pane holds
// the text with LF line ends; the file has CR LF, and a save adds one CR LF
// after the text.

#include <string>
#include <string_view>

#include "model/text_file.h"

namespace merivant {

// Reads a report file into pane text (LF line ends). A name that does not
// exist yet is created as an empty file and read as empty text. A file of
// valid UTF-8 holding other than ASCII is UTF-8; anything else (ASCII, empty,
// GBK) is GB18030, the program's own encoding, which is the same bytes for
// ASCII.
TextFileResult ReadReportFile(const std::string& path, std::string& paneText,
                              TextEncoding& encoding);

// Writes pane text with CR LF line ends followed by one CR LF (see
// SaveTextFile: through links, owner and permissions kept, the old content
// kept on failure).
TextFileResult WriteReportFile(const std::string& path, std::string_view paneText,
                               TextEncoding encoding);

}  // namespace merivant
