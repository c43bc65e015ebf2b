#pragma once
// The program's text files. Text in memory is UTF-8; on disk a file is
// GB18030 (byte for byte GBK where GBK has the character) unless it was
// opened as UTF-8. Saving replaces the old file atomically.

#include <string>
#include <string_view>

namespace merivant {

enum class TextEncoding { Gb18030, Utf8 };

struct TextFileResult {
  bool ok = false;
  std::string error;  // human-readable reason when !ok
};

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool IsValidUtf8(std::string_view bytes);

// Conversions; a character GB18030 cannot hold does not exist, so conversion
// to GB18030 only fails for malformed UTF-8 input (then returns false).
bool Utf8ToGb18030(std::string_view utf8, std::string& out);
bool Gb18030ToUtf8(std::string_view gb, std::string& out);

// Reads a whole file: valid UTF-8 bytes are taken as UTF-8, anything else is
// decoded as GB18030. Line ends are left as they are in the file.
TextFileResult ReadTextFile(const std::string& path, std::string& utf8Text,
                            TextEncoding& encoding);

// Writes utf8Text encoded as asked, through a temporary file beside the target
// renamed over it; on failure the old file is left whole.
TextFileResult WriteTextFileAtomic(const std::string& path, std::string_view utf8Text,
                                   TextEncoding encoding);

// Line-end conversion between the files (CR LF) and the editor (LF).
std::string ToCrLf(std::string_view text);
std::string ToLf(std::string_view text);

}  // namespace merivant
