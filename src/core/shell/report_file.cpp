/*
 * Reads and writes the report pane's files on top of the shared text-file reader and saver.
 * Reading first makes a missing name an empty file, then decodes it, turns CR LF into LF and
 * settles the encoding. Writing turns LF into CR LF, adds one final CR LF and saves. Both refuse
 * an empty name first and run their work inside FailingWhenOutOfMemory, so running out of memory
 * comes back as a failed result.
 */
#include "shell/report_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/system_reason.h"

namespace merivant {

namespace {

bool IsAscii(std::string_view bytes) {
  for (unsigned char c : bytes)
    if (c >= 0x80) return false;
  return true;
}

// Open on a name that does not exist creates it empty; O_EXCL so that an
// existing file is never truncated here.
TextFileResult CreateEmptyIfMissing(const std::string& path) {
  struct stat st {};
  // Any existing name is left to ReadTextFile to accept or refuse; only a missing one is created
  // here.
  if (::stat(path.c_str(), &st) == 0) return {true, {}};
  if (errno != ENOENT) return {false, SystemReason(errno)};
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  // EEXIST means something stood at the name by the time open ran: it is left untouched and
  // counted as success, and the read then decides about it.
  if (fd < 0 && errno != EEXIST) return {false, SystemReason(errno)};
  if (fd >= 0) ::close(fd);
  return {true, {}};
}

}  // namespace

TextFileResult ReadReportFile(const std::string& path, std::string& paneText,
                              TextEncoding& encoding, std::uint64_t sizeLimit) {
  if (path.empty()) return {false, std::string(kEmptyNameReason)};
  TextFileResult created = CreateEmptyIfMissing(path);
  if (!created.ok) return created;
  return FailingWhenOutOfMemory([&]() -> TextFileResult {
    std::string text;
    TextEncoding found = TextEncoding::Gb18030;
    TextFileResult read = ReadTextFile(path, text, found, sizeLimit);
    if (!read.ok) return read;
    // An all-ASCII file is the same bytes in both encodings, so it is recorded as GB18030 and
    // saved back in the program's own encoding: "abc", found as Utf8, becomes Gb18030.
    if (found == TextEncoding::Utf8 && IsAscii(text)) found = TextEncoding::Gb18030;
    // Assigned only after a successful read, so on any failure paneText and encoding keep their
    // old values.
    paneText = ToLf(text);
    encoding = found;
    return read;
  });
}

TextFileResult WriteReportFile(const std::string& path, std::string_view paneText,
                               TextEncoding encoding) {
  if (path.empty()) return {false, std::string(kEmptyNameReason)};
  return FailingWhenOutOfMemory([&] {
    std::string body = ToCrLf(paneText);
    // ToCrLf only converts the breaks already in the text: "a\nb" becomes "a\r\nb", then
    // "a\r\nb\r\n" here.
    body += "\r\n";
    return SaveTextFile(path, body, encoding);
  });
}

}  // namespace merivant
