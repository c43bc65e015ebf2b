#pragma once
// A private folder for the sheet files of one test, and the sheet read back
// as lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../test_folder.h"
#include "winding/design_session.h"
#include "winding/design_sheet.h"
#include "winding/engine_host.h"

namespace merivant::testing {

class SheetFolder : public TestFolder {
 public:
  SheetFolder() : TestFolder("merivant-sheet") {}
  std::string Path() const { return path().string(); }
  std::string Bytes(std::string_view name) const {
    std::ifstream in(path() / std::string(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool Exists(std::string_view name) const {
    return std::filesystem::exists(path() / std::string(name));
  }
};

// Splits a sheet text at its CR LF line ends; a last line without its end is
// kept and marked with a trailing "<no line end>".
inline std::vector<std::string> SheetLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start) + "<no line end>");
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

inline std::vector<std::string> PartLines(DesignSession& s, SheetPart part) {
  auto text = ReadSheetFile(s.sheet, part);
  EXPECT_TRUE(text.has_value());
  return SheetLines(text.value_or(""));
}

// Records what is printed into the result picture.
struct PictureRecorder final : EngineHost {
  std::vector<std::string> lines;
  int clears = 0;
  void ClearPicture() override {
    ++clears;
    lines.clear();
  }
  void PrintPicture(std::string_view line) override { lines.emplace_back(line); }
};

}  // namespace merivant::testing
