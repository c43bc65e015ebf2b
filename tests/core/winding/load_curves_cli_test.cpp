// The point and curves commands of merivant-calc: blocks appended to the
// sheet, the table of curve points with its failed points, and refusals.

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../cli/calc_run.h"

namespace merivant {
namespace {

using testing::CalcRun;

// The baseline deck with the rated output replaced and the given [run] lines.
CalcRun Calc(const std::string& run, const std::string& ratedOutput = "5500") {
  // Runs merivant-calc on decks built from design_and_check.deck and checks what it prints: point
  // blocks after the rated results, the exit status and error text of refusals, the tab-separated
  // curves table split by TableRows, and the curve buffers listed by --state. Calc cuts the deck
  // at [run], replaces the rated output and appends a new run section, writing the deck into its
  // own folder. The deck must contain both [run] and the exact text TxtP2n = 5500, or find returns
  // npos and erase or replace throws out_of_range.
  const testing::CalcFolder folder("merivant-curves-cli");
  std::string deck = testing::FileText(testing::DeckPath("design_and_check.deck"));
  deck.erase(deck.find("[run]"));
  // 13 is the length of TxtP2n = 5500, so only that line's value is replaced.
  deck.replace(deck.find("TxtP2n = 5500"), 13, "TxtP2n = " + ratedOutput);
  return folder.run("'" + folder.writeDeck("in.deck", deck + "[run]\ndate = 12-14-2026\n" + run) + "'");
}

// Splits on newlines and then on every tab. Adjacent tabs yield empty cells, which keeps the blank
// columns of failed points, and a line with no tab becomes one cell.
std::vector<std::vector<std::string>> TableRows(const std::string& table) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      cells.push_back(line.substr(start, tab - start));
    }
    cells.push_back(line.substr(start));
    rows.push_back(cells);
  }
  return rows;
}

TEST(PointCommand, BlocksAppendedToTheSheet) {
  const CalcRun r = Calc("design = 15500\npoint = 1\npoint = 8250\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto results = r.out.find("额定点运行性能");
  // The search strings include a blank line and the heading with CRLF endings, so each point block
  // must follow a blank line and show its own output power.
  const auto first = r.out.find("\r\n\r\n指定功率点运行性能\r\n    输出功率 1 W    相电流");
  const auto second = r.out.find("\r\n\r\n指定功率点运行性能\r\n    输出功率 8250 W    相电流");
  ASSERT_NE(results, std::string::npos);
  ASSERT_NE(first, std::string::npos) << r.out;
  ASSERT_NE(second, std::string::npos) << r.out;
  EXPECT_LT(results, first);
  EXPECT_LT(first, second);
}

TEST(PointCommand, Refusals) {
  struct Case {
    std::string run;
    int status;
    std::string err;
  };
  // Exit status 1 is a refusal or message, 2 an unknown command and 3 a point that does not
  // converge. For the last two cases err is empty and find of an empty string returns 0, so only
  // status 0 is checked.
  const Case cases[] = {
      {"point = 1\n", 1, "rejected: point: no design yet\n"},
      {"design = 15500\npoint = 0\n", 1,
       "rejected: point: \"0\" is not a positive output power in W\n"},
      {"design = 15500\npoint = abc\n", 1,
       "rejected: point: \"abc\" is not a positive output power in W\n"},
      {"design = 15500\npoint = 1e30\n", 1,
       "message: 输出功率值太大，无法计算。请输入一个较小的值。\n"},
      {"design = 15500\npoint = 100000000\n", 3, "not converged\n"},
      {"design = 15500\ncurves = 3\n", 2, ": unknown command curves = 3\n"},
      {"design = 15500\npoint\n", 2, ": unknown command point\n"},
      {"curves\n", 1, "rejected: curves: no design yet\n"},
      // A design that stops at its prompt keeps the one in use.
      {"design = 15500\ndesign = 0\npoint = 1\n", 0, ""},
      {"design = 15500\ndesign = 0\ncurves\n", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run);
    const CalcRun r = Calc(c.run);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}

// Ten kilowatts from the 5.5 kW frame: the points near 17 kW do not converge.
TEST(CurvesCommand, TableOfPoints) {
  // The 151 rows are the header and 150 points. Output power in column 1 is always filled, while
  // columns 2 to 6 are empty exactly when the status is failed. The first point is 1 W and
  // computed, and the last has failed.
  const CalcRun r = Calc("design = 15500\ncurves\n", "10000");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = TableRows(r.out);
  ASSERT_EQ(rows.size(), 151u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Point", "OutputPower", "Efficiency", "PowerFactor",
                                               "ThermalLoad", "Speed", "PhaseCurrent", "Status"}));
  int failed = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const auto& row = rows[i];
    ASSERT_EQ(row.size(), 8u) << i;
    EXPECT_EQ(row[0], std::to_string(i));
    const bool computed = row[7] == "computed";
    EXPECT_TRUE(computed || row[7] == "failed") << row[7];
    failed += computed ? 0 : 1;
    for (int col = 2; col < 7; ++col) EXPECT_EQ(row[col].empty(), !computed) << i << " " << col;
  }
  EXPECT_EQ(rows[1][1], "1");
  EXPECT_EQ(rows[1][7], "computed");
  EXPECT_GT(failed, 0);
  EXPECT_EQ(rows[150][7], "failed");

  // A command after the curves prints the sheet instead.
  const CalcRun after = Calc("design = 15500\ncurves\npoint = 1\n");
  ASSERT_EQ(after.status, 0) << after.err;
  EXPECT_EQ(after.out.find("Point\t"), std::string::npos);
  EXPECT_NE(after.out.find("指定功率点运行性能"), std::string::npos);
}

TEST(CurvesCommand, StateListsTheCurveBuffers) {
  const testing::CalcFolder folder("merivant-curves-state");
  std::string deck = testing::FileText(testing::DeckPath("design_and_check.deck"));
  deck.erase(deck.find("[run]"));
  deck += "[run]\ndate = 12-14-2026\ndesign = 15500\ncurves\n";
  const CalcRun r = folder.run("--state '" + folder.writeDeck("in.deck", deck) + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("CurveBuffers.CurvePointCount = 150\n"), std::string::npos);
  // A series is one line of 160 entries; the first point is at 1 W.
  const auto at = r.out.find("CurveBuffers.CurveOutputPower = ");
  ASSERT_NE(at, std::string::npos);
  const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
  // The + 2 skips "= ". Entries are then split on whitespace, so the 160 counted must be single
  // tokens, and the value at index 1 is the first point's 1 W.
  std::istringstream values(line.substr(line.find('=') + 2));
  std::vector<std::string> entries{std::istream_iterator<std::string>(values), {}};
  ASSERT_EQ(entries.size(), 160u);
  EXPECT_EQ(entries[1], "1");
}

}  // namespace
}  // namespace merivant
