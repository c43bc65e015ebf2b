#include "winding/sheet_files.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "model/text_file.h"

namespace merivant {

namespace {

std::size_t IndexOf(SheetPart part) { return static_cast<std::size_t>(part); }

// Writes the bytes at the end of the file; each statement reaches the disk at
// once, so a reader never sees half a line of an earlier statement.
bool AppendBytes(const std::string& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = (std::fclose(file) == 0) && ok;
  return ok;
}

}  // namespace

SheetFiles::SheetFiles(std::string folder) : folder_(std::move(folder)) {}

void SheetFiles::SetFolder(std::string folder) {
  CloseAll();
  folder_ = std::move(folder);
}

std::string_view SheetFiles::FileName(SheetPart part) {
  switch (part) {
    case SheetPart::Input: return "sdata.tmp";
    case SheetPart::Results: return "szhu.tmp";
    case SheetPart::OutputPoints: return "sfu.tmp";
  }
  return "sdata.tmp";
}

std::string SheetFiles::PathOf(SheetPart part) const {
  return (std::filesystem::path(folder_) / std::string(FileName(part))).string();
}

void SheetFiles::CloseAll() { open_ = {}; }

bool SheetFiles::IsOpen(SheetPart part) const { return open_[IndexOf(part)]; }

bool SheetFiles::Create(SheetPart part) {
  open_[IndexOf(part)] = false;
  std::FILE* file = std::fopen(PathOf(part).c_str(), "wb");
  if (file == nullptr) return false;
  if (std::fclose(file) != 0) return false;
  open_[IndexOf(part)] = true;
  return true;
}

bool SheetFiles::Print(SheetPart part, std::string_view utf8Items, bool endLine) {
  if (!IsOpen(part)) return false;
  std::string bytes;
  if (!Utf8ToGb18030(utf8Items, bytes)) return false;
  if (endLine) bytes += "\r\n";
  if (bytes.empty()) return true;
  return AppendBytes(PathOf(part), bytes);
}

std::string TodayForSheet() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

}  // namespace merivant
