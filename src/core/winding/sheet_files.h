#pragma once
// The three files of the design calculation sheet: input section, results
// section and output-point blocks. Each writer creates its file anew and
// leaves it open until the next close-all; whether the output-point file is
// still open decides whether a new block is appended or starts a new file.
// Text is UTF-8 in memory and GB18030 with CR LF on disk.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace merivant {

enum class SheetPart { Input, Results, OutputPoints };

class SheetFiles {
 public:
  SheetFiles() = default;
  explicit SheetFiles(std::string folder);

  // The folder the files live in; the program uses its current folder.
  const std::string& Folder() const { return folder_; }
  void SetFolder(std::string folder);

  static std::string_view FileName(SheetPart part);  // "sdata.tmp", ...
  std::string PathOf(SheetPart part) const;

  // Closes every sheet file the program holds open.
  void CloseAll();
  bool IsOpen(SheetPart part) const;

  // Creates the file anew (empty) and leaves it open. False when it cannot
  // be created; the file then counts as closed.
  bool Create(SheetPart part);

  // One print statement: the items as one text, then the line end unless
  // the statement leaves the line open. A statement on a file that is not
  // open, or that cannot be written, is skipped (false).
  bool Print(SheetPart part, std::string_view utf8Items, bool endLine = true);

  // The date of the title line, mm-dd-yyyy; today's date when unset.
  std::optional<std::string> titleDate;

 private:
  std::string folder_ = ".";
  std::array<bool, 3> open_{};
};

// Today's local date as mm-dd-yyyy.
std::string TodayForSheet();

}  // namespace merivant
