#include "shell/report_print_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merivant {
namespace {

// A Latin character is 1 wide, any other 2, as the sheet font sets them.
MeasureRow Monospace(std::u16string_view line, double width) {
  return [line, width](std::size_t from, double x0) {
    std::vector<double> x{x0};
    for (std::size_t i = from; i < line.size() && x.back() <= width; ++i)
      x.push_back(x.back() + (line[i] < 0x80 ? 1 : 2));
    return x;
  };
}

// Each row as "x0|text", a continuation's text after "→".
std::vector<std::u16string> Rows(std::u16string_view line, double width, double mark) {
  std::vector<std::u16string> shown;
  for (const PrintedRow& row :
       RowsOfLine(line, width, mark, Monospace(line, width), [](std::size_t) { return true; })) {
    std::u16string text;
    for (char c : std::to_string(int(row.at(row.from)))) text += char16_t(c);
    text += row.continued ? u"|→" : u"|";
    text += line.substr(row.from, row.to - row.from);
    shown.push_back(text);
  }
  return shown;
}

struct LineCase {
  const char* name;
  std::u16string_view line;
  double width;
  std::vector<std::u16string> rows;
};

// Rows 13 wide with a mark 3 wide are the font dialog's 72 pt on A4; 27 wide
// its 36 pt.
TEST(ReportPrintLayout, BreaksAtBlanksAndKeepsNumbersWhole) {
  const LineCase cases[] = {
      {"fits", u"  D1 = 21", 13, {u"0|  D1 = 21"}},
      {"at the last blank, the continuation at the line's indentation",
       u"  AA BB CC DD", 10, {u"0|  AA BB CC", u"5|→DD"}},
      {"at the gap between two items rather than inside an item",
       u"ABCD 1.2  CD 3.4 kg", 16, {u"0|ABCD 1.2", u"3|→CD 3.4 kg"}},
      {"a number that fits only at the margin goes there, not split",
       u"    定子磁密 15520.53 Gs", 13, {u"0|    定子磁密", u"3|→15520.53", u"7|→Gs"}},
      {"a word wider than the row breaks beside the number, not inside it",
       u"    斜槽厚度1.2cm  转子导体电阻率4.34X10^-6欧.厘米", 27,
       {u"0|    斜槽厚度1.2cm", u"7|→转子导体电阻率", u"7|→4.34X10^-6欧.厘米"}},
      {"a number inside a word too wide goes to the margin when only there it fits",
       u"        电阻率4.34X10^-6欧.厘米", 14,
       {u"0|        电阻率", u"3|→4.34X10^-6", u"3|→欧.厘米"}},
      {"a first word too wide after the indentation goes on below whole",
       u"      1234567890", 13, {u"0|      ", u"3|→1234567890"}},
      {"only a run wider than the row is split",
       u"8888888888888888888888888", 13, {u"0|8888888888888", u"3|→8888888888", u"3|→88"}},
      {"a Chinese word wider than the row is split between characters",
       u"定子轭部磁密度", 13, {u"0|定子轭部磁密", u"3|→度"}},
  };
  for (const LineCase& c : cases) EXPECT_EQ(Rows(c.line, c.width, 3), c.rows) << c.name;
}

TEST(ReportPrintLayout, NeverBreaksInsideACharacter) {
  // "e" with a combining accent: no boundary between the two codes.
  const std::u16string line = u"ee\u0301eeeeee";
  const auto rows = RowsOfLine(line, 2, 0, Monospace(line, 2),
                               [](std::size_t i) { return i != 2; });
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].to, 1u);
  EXPECT_EQ(rows[1].from, 1u);
  EXPECT_EQ(rows[1].to, 3u);
}

TEST(ReportPrintLayout, RowsWithNothingOnThemAtTheEndStartNoPage) {
  const std::u16string line = u"   x";
  PrintedRow blanks{0, 3, {0, 1, 2, 3}, false};
  PrintedRow word{0, 4, {0, 1, 2, 3, 4}, false};
  PrintedRow mark{3, 3, {3}, true};
  EXPECT_FALSE(RowHasInk(line, blanks));
  EXPECT_TRUE(RowHasInk(line, word));
  EXPECT_TRUE(RowHasInk(line, mark));

  EXPECT_EQ(RowsPerPage(757.0, 17.6), 43);
  EXPECT_EQ(RowsPerPage(43 * 17.6, 17.6), 43);  // rows that fill the page exactly
  EXPECT_EQ(RowsPerPage(10, 17.6), 1);          // a font taller than the page
  EXPECT_EQ(PageCount(43, 43), 1);
  EXPECT_EQ(PageCount(44, 43), 2);
  EXPECT_EQ(PageCount(86, 43), 2);
  EXPECT_EQ(PageCount(0, 43), 1);  // an empty text is one empty page
}

}  // namespace
}  // namespace merivant
