#pragma once
// The program's text files. Text in memory is UTF-8; on disk a file is
// GB18030 (byte for byte GBK where GBK has the character) unless it was
// opened as UTF-8. Saving replaces the old file through a temporary file
// beside it, or writes it in place where no such file can be made.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace merivant {

enum class TextEncoding { Gb18030, Utf8 };

struct TextFileResult {
  bool ok = false;
  std::string error;  // the reason in Chinese when !ok
  // False only when a write in place failed and the old content could not be
  // put back either; error then says where a copy of it was kept.
  bool oldContentKept = true;
};

// Reasons of failures that are not the system's.
inline constexpr std::string_view kNotTextReason = "文件的内容既不是 UTF-8 文本，也不是 GB18030 文本";
inline constexpr std::string_view kNotEncodableReason = "文本中有不能按文件的编码保存的字符";
inline constexpr std::string_view kEmptyNameReason = "没有给出文件名";
inline constexpr std::string_view kNotRegularReason = "这不是一个普通文件";
inline constexpr std::string_view kLinkReason = "这是一个符号链接，不是程序自己建立的文件";
inline constexpr std::string_view kWouldWaitReason = "这个文件要等待才能读出，不是磁盘上的普通文件";
inline constexpr std::string_view kUnknownSizeReason = "这是系统内核随读随生成的文件，读之前不知道它的大小";

// No limit on the size of a file read.
inline constexpr std::uint64_t kNoSizeLimit = UINT64_MAX;

// The largest file the program reads: 8 MB. A design sheet is a few KB and
// the help file a few tens of KB, so this holds well over a thousand sheets,
// and the report pane takes it in well under a second; a file of hundreds
// of MB froze the window for half a minute and could run the program out of
// memory.
inline constexpr std::uint64_t kReadSizeLimit = 8 * 1024 * 1024;

// Whether a symbolic link at the name is read through or refused.
enum class Links { Follow, Refuse };

// Why a file larger than the limit is not read, with both sizes in MB (the
// size rounded up, so that it never reads as the limit itself).
std::string TooLargeReason(std::uint64_t size, std::uint64_t limit);

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool IsValidUtf8(std::string_view bytes);

// Conversions; a character GB18030 cannot hold does not exist, so conversion
// to GB18030 only fails for malformed UTF-8 input (then returns false).
bool Utf8ToGb18030(std::string_view utf8, std::string& out);
bool Gb18030ToUtf8(std::string_view gb, std::string& out);

// The one reader of every file the program reads. Only a regular file is
// read: a folder, a device or a named pipe is refused at once, without
// waiting for a writer, and so is a link when links are refused. A file of
// more than sizeLimit bytes is refused before anything of it is read, and
// so is one whose size is not known before it is read: a file the kernel
// makes up as it is read (/proc, /sys), which may wait in read() even when
// asked not to (/proc/kmsg). Reads never block: one that would is refused,
// never waited on. bytes is left as it was on failure; running out of
// memory is a failure with its reason, never an exception.
TextFileResult ReadFileBytes(const std::string& path, std::string& bytes,
                             std::uint64_t sizeLimit = kReadSizeLimit,
                             Links links = Links::Follow);

// Reads a whole file through ReadFileBytes: valid UTF-8 bytes are taken as
// UTF-8, anything else is decoded as GB18030. Line ends are left as they are
// in the file.
TextFileResult ReadTextFile(const std::string& path, std::string& utf8Text,
                            TextEncoding& encoding, std::uint64_t sizeLimit = kReadSizeLimit);

// Saves utf8Text encoded as asked. A symbolic link is saved through to the
// file it names. The text goes into a temporary file beside that file, which
// takes the old file's owner and permissions and is renamed over it; where no
// such temporary file can be made (a folder the user cannot write to, a name
// too long for the extra characters) or it cannot take the owner, the file is
// written in place and, if that fails, its old content is written back.
// Running out of memory is a failure that leaves the old file as it was.
TextFileResult SaveTextFile(const std::string& path, std::string_view utf8Text,
                            TextEncoding encoding);

// The system calls a save can fail in, replaceable so that tests can make
// them fail where a real system would (a full disk, a folder root may write).
struct TextFileSystemCalls {
  std::function<int(char* nameTemplate)> makeTemporary;  // mkstemp
  std::function<int(int fd, uid_t owner, gid_t group)> changeOwner;  // fchown
  std::function<ssize_t(int fd, const void* data, size_t size, off_t offset)> writeAt;  // pwrite
};
TextFileSystemCalls& TextFileCalls();
// Puts the real system calls back.
void ResetTextFileCalls();

// Runs a file operation; running out of memory in it (std::bad_alloc) is a
// failure with its reason instead of an exception.
TextFileResult FailingWhenOutOfMemory(const std::function<TextFileResult()>& operation);

// Line-end conversion between the files (CR LF) and the editor (LF).
std::string ToCrLf(std::string_view text);
std::string ToLf(std::string_view text);

}  // namespace merivant
