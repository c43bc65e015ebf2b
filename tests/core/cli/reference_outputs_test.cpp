// Whole outputs of a table of decks against the references kept beside them
// under tests/data/reference/<deck>/: the sheet files as the program writes
// them and the full state listing, byte for byte, so that any changed number
// fails with the first line that differs.
//
// scripts/update_references.sh rewrites the references from the build
// (MERIVANT_UPDATE_REFERENCES=1). Only for a change of a number that is
// meant: the new references go into the same commit, whose note says why.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "calc_run.h"
#include "model/text_file.h"

namespace merivant {
namespace {

namespace fs = std::filesystem;

// A design and a check, the other winding and rotor branches, a double cage,
// the performance points, the curves and a search.
constexpr const char* kDecks[] = {"design_and_check", "parallel_paths", "t_bars_with_ducts",
                                  "two_pole",         "double_cage",    "output_points",
                                  "load_curves",      "search"};

constexpr std::string_view kStateFile = "state.txt";

fs::path ReferenceFolder(const std::string& deck) {
  return fs::path(MERIVANT_TEST_DATA) / "reference" / deck;
}

bool Updating() {
  const char* value = std::getenv("MERIVANT_UPDATE_REFERENCES");
  return value != nullptr && std::string_view(value) == "1";
}

std::map<std::string, std::string> FilesOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[entry.path().filename().string()] = testing::FileText(entry.path());
    }
  }
  return files;
}

// Line number (from 1) of the first difference, and the two lines shown as
// UTF-8 without their line ends; "(end of file)" past the last line.
std::string FirstDifference(const std::string& file, const std::string& expected,
                            const std::string& actual) {
  const auto mismatch = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  const std::size_t at = static_cast<std::size_t>(mismatch.first - expected.begin());
  const std::size_t start = expected.rfind('\n', at == 0 ? 0 : at - 1);
  const std::size_t lineStart = start == std::string::npos || at == 0 ? 0 : start + 1;
  const long line = 1 + std::count(expected.begin(), expected.begin() + lineStart, '\n');
  const bool sheet = file != kStateFile;
  const auto lineOf = [&](const std::string& text) -> std::string {
    if (lineStart >= text.size()) return "(end of file)";
    std::string bytes = text.substr(lineStart, text.find('\n', lineStart) - lineStart);
    if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
    std::string shown;
    if (sheet && Gb18030ToUtf8(bytes, shown)) return "\"" + shown + "\"";
    return "\"" + bytes + "\"";
  };
  return file + ":" + std::to_string(line) + ": expected " + lineOf(expected) + "\n" +
         std::string(file.size() + std::to_string(line).size() + 2, ' ') + "   actual " +
         lineOf(actual);
}

class ReferenceOutputs : public ::testing::TestWithParam<const char*> {};

TEST_P(ReferenceOutputs, AreReproducedByteForByte) {
  const std::string deck = GetParam();
  const testing::CalcFolder folder("merivant-reference");
  const fs::path sheets = folder.path() / "sheets";
  const testing::CalcRun r =
      folder.run("--state --sheets '" + sheets.string() + "' '" +
                 testing::DeckPath((deck + ".deck").c_str()) + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.err, "");
  std::map<std::string, std::string> actual = FilesOf(sheets);
  ASSERT_FALSE(actual.empty());
  actual[std::string(kStateFile)] = r.out;

  const fs::path reference = ReferenceFolder(deck);
  if (Updating()) {
    fs::remove_all(reference);
    fs::create_directories(reference);
    for (const auto& [name, bytes] : actual) {
      std::ofstream(reference / name, std::ios::binary) << bytes;
    }
    // A run that rewrote the references compared nothing: it must not count
    // as a pass.
    GTEST_SKIP() << "references rewritten in " << reference.string();
  }
  const std::map<std::string, std::string> expected = FilesOf(reference);
  ASSERT_FALSE(expected.empty()) << "no reference in " << reference.string()
                                 << " (scripts/update_references.sh writes it)";
  for (const auto& [name, bytes] : expected) {
    const auto found = actual.find(name);
    if (found == actual.end()) {
      ADD_FAILURE() << name << " was not written";
    } else if (found->second != bytes) {
      ADD_FAILURE() << FirstDifference(name, bytes, found->second);
    }
  }
  for (const auto& [name, bytes] : actual) {
    if (!expected.count(name)) ADD_FAILURE() << name << " was written but has no reference";
  }
}

INSTANTIATE_TEST_SUITE_P(Decks, ReferenceOutputs, ::testing::ValuesIn(kDecks),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

// The report of a difference names the file and the first line that differs.
TEST(ReferenceOutputsReport, NamesTheFirstDifferingLine) {
  EXPECT_EQ(FirstDifference("state.txt", "a = 1\nb = 2\nc = 3\n", "a = 1\nb = 2.5\nc = 3\n"),
            "state.txt:2: expected \"b = 2\"\n"
            "               actual \"b = 2.5\"");
  EXPECT_EQ(FirstDifference("state.txt", "a = 1\n", "a = 1\nb = 2\n"),
            "state.txt:2: expected (end of file)\n"
            "               actual \"b = 2\"");
  // A sheet file is shown as text, without its CR LF.
  std::string expected, actual;
  ASSERT_TRUE(Utf8ToGb18030("标题\r\n转子片净重 9.5 Kg\r\n", expected));
  ASSERT_TRUE(Utf8ToGb18030("标题\r\n转子片净重-17.39 Kg\r\n", actual));
  EXPECT_EQ(FirstDifference("szhu.tmp", expected, actual),
            "szhu.tmp:2: expected \"转子片净重 9.5 Kg\"\n"
            "              actual \"转子片净重-17.39 Kg\"");
}

}  // namespace
}  // namespace merivant
