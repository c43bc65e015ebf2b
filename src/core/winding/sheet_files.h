#pragma once
// The three files of the design calculation sheet: input section, results
// section and output-point blocks. Each writer creates its file anew and
// leaves it open until the next close-all; whether the output-point file is
// still open decides whether a new block is appended or starts a new file.
// Text is UTF-8 in memory and GB18030 with CR LF on disk.
//
// The files are the program's own scratch files in a folder others may
// write: each is made as a new regular file, never opened through a link
// or over a file that stands at its name, and written through the
// descriptor that made it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/text_file.h"

namespace merivant {

enum class SheetPart { Input, Results, OutputPoints };

class SheetFiles {
 public:
  SheetFiles() = default;
  explicit SheetFiles(std::string folder);
  ~SheetFiles();
  // A copy holds the same open files (their descriptors duplicated).
  SheetFiles(const SheetFiles& other);
  SheetFiles& operator=(const SheetFiles& other);
  SheetFiles(SheetFiles&& other) noexcept;
  SheetFiles& operator=(SheetFiles&& other) noexcept;

  // The folder the files live in; the program uses its current folder.
  void SetFolder(std::string folder);

  static std::string_view FileName(SheetPart part);  // "sdata.tmp", ...
  std::string PathOf(SheetPart part) const;

  // Closes every sheet file the program holds open.
  void CloseAll();
  bool IsOpen(SheetPart part) const;

  // Creates the file anew (empty) and leaves it open: whatever stands at its
  // name (an old sheet file, a link, another file) is removed, never written
  // through, and a new file is made in its place. False when that is not
  // possible (a folder at the name, a folder the user may not write); the
  // file then counts as closed and WriteFailure says why.
  bool Create(SheetPart part);

  // One print statement: the items as one text, then the line end unless
  // the statement leaves the line open. A statement on a file that is not
  // open, or that cannot be written, is skipped (false).
  bool Print(SheetPart part, std::string_view utf8Items, bool endLine = true);

  // The file's bytes, read whole through the guarded reader: a regular file
  // of its own only (a link at the name is refused), within the read size
  // limit. A missing file is created empty and reads as nothing. Refused,
  // with the message of the failure, when the part's last writing failed:
  // what stands there is not the part as last written.
  TextFileResult Read(SheetPart part, std::string& bytes);

  // The message of the last failure to create or write the part since it
  // was last created; nothing while the file is as written.
  const std::optional<std::string>& WriteFailure(SheetPart part) const;

  // The failures to create or write a file not yet told, one message a
  // line; empty when there are none. Each is told once, here or by the
  // refusal of Read.
  std::string TakeUntoldFailures();

  // The date of the title line, mm-dd-yyyy; today's date when unset.
  std::optional<std::string> titleDate;

 private:
  void Close(SheetPart part);
  void Fail(SheetPart part, std::string message);

  std::string folder_ = ".";
  std::array<int, 3> fds_{-1, -1, -1};
  std::array<std::optional<std::string>, 3> failures_{};
  std::array<bool, 3> untold_{};
};

// The message of a sheet file that cannot be read, e.g.
// "无法读取设计计算单文件 sfu.tmp：这不是一个普通文件。"; those of one that
// cannot be made or written read "无法建立…" and "无法写入…".
std::string SheetReadFailure(SheetPart part, std::string_view reason);

// Today's local date as mm-dd-yyyy.
std::string TodayForSheet();

}  // namespace merivant
