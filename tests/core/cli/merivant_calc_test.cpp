// The command-line driver end to end: decks of tests/data/decks, the sheet
// and the state it prints, refusals, bad decks and exit statuses.

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc_run.h"
#include "model/number_text.h"
#include "model/text_file.h"

namespace merivant {
namespace {

namespace fs = std::filesystem;

using RunResult = testing::CalcRun;

class CalcTest : public ::testing::Test {
 protected:
  CalcTest() { fs::create_directories(folder_.path() / "tmp"); }

  static std::string Deck(const char* name) { return testing::DeckPath(name); }
  std::string WriteDeck(const std::string& text) { return folder_.writeDeck("inline.deck", text); }
  // Runs the driver with its temporary folder inside this test's folder.
  RunResult Run(const std::string& args) {
    return folder_.run(args, "TMPDIR='" + (folder_.path() / "tmp").string() + "'");
  }
  bool TempFolderIsEmpty() const { return fs::is_empty(folder_.path() / "tmp"); }
  std::string BaseDeckText() const { return testing::FileText(Deck("design_and_check.deck")); }

  testing::CalcFolder folder_{"merivant-calc-test"};
};

// The value of one "Record.Field = value" line of the state listing.
std::string StateValue(const std::string& listing, const std::string& key) {
  const std::string prefix = key + " = ";
  const auto at = listing.find("\n" + prefix);
  if (at == std::string::npos) return "<missing>";
  const auto start = at + 1 + prefix.size();
  return listing.substr(start, listing.find('\n', start) - start);
}

TEST_F(CalcTest, DesignThenCheckPrintsTheJoinedSheet) {
  const RunResult r = Run("'" + Deck("design_and_check.deck") + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty());
  EXPECT_TRUE(IsValidUtf8(r.out));
  EXPECT_EQ(r.out.rfind("\r\n           MerivantCAD系统    12-14-2026\r\n\r\n", 0), 0u);
  for (const char* line : {
           "\r\n电机型号Y132S-4    B级绝缘    风冷电机\r\n",
           "\r\n    定子直径21cm  定子内径13.6cm  气隙尺寸 .04 cm  转子内径4.8cm\r\n",
           "\r\n    hr0 =0.05  hr1 =0.1  hr2 =1.7\r\n\r\n性能指标要求\r\n",
           "\r\n    单层交叉绕组  三角形连接  60度相带\r\n",
           "\r\n****************************设计结果****************************\r\n",
           // The check's winding, not the design's, is the last one written.
           "\r\n    定转子叠长 11 cm  导线直径 1.3 mm  并绕根数 1 根  并联支路 1 路\r\n",
           "\r\n    每槽匝数 48 匝",
       }) {
    EXPECT_NE(r.out.find(line), std::string::npos) << line;
  }
  // No output-point block follows the results.
  EXPECT_EQ(r.out.find("指定功率点运行性能"), std::string::npos);
  EXPECT_EQ(r.out.substr(r.out.size() - 2), "\r\n");
  EXPECT_TRUE(TempFolderIsEmpty());
}

TEST_F(CalcTest, StateListingOfTheParallelPathDesign) {
  const RunResult r = Run("--state '" + Deck("parallel_paths.deck") + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string listing = "\n" + r.out;
  for (const char* record :
       {"RatedValues", "MainDimensions", "SlotDimensions", "CoreGeometry", "RotorCage",
        "SteelLookup", "MagneticCircuit", "CircuitParameters", "OperatingCurrents", "LossResults",
        "PerformanceResults", "WeightsAndCosts", "OperatingPoint", "WindingDesign",
        "CoreSections", "RunModes", "BestCandidate"}) {
    EXPECT_NE(listing.find(std::string("\n") + record + "."), std::string::npos) << record;
  }
  EXPECT_EQ(StateValue(listing, "RatedValues.MotorType"), "Y132S-4");
  EXPECT_EQ(StateValue(listing, "OperatingPoint.OutputPower"), "5500");
  EXPECT_EQ(StateValue(listing, "MainDimensions.g"), "0.04");
  EXPECT_EQ(StateValue(listing, "WindingDesign.ParallelPaths"), "2");
  EXPECT_EQ(StateValue(listing, "WindingDesign.CoilPitch"), "8");
  EXPECT_EQ(StateValue(listing, "RotorCage.PreparedRotorShape"), "Pear");
  EXPECT_EQ(StateValue(listing, "RunModes.OptimisingMode"), "0");

  // Two paths: twice the turns per slot of one path, the same series turns,
  // and the tooth flux density that was asked for.
  const int turns = std::stoi(StateValue(listing, "WindingDesign.TurnsPerSlot"));
  EXPECT_EQ(StateValue(listing, "WindingDesign.TurnsPerPhase"), std::to_string(36 * turns / 3 / 2));
  EXPECT_GT(turns, 80);
  const double tooth = ReadLeadingNumber(StateValue(listing, "MagneticCircuit.StatorToothFluxDensity"));
  EXPECT_NEAR(tooth, 1.55, 0.05);

  // A value is the shortest text of the stored Single: 0.92 mm less its
  // allowance is not 0.92 as a Single and prints all its digits.
  const std::string wire = StateValue(listing, "WindingDesign.WireDiameter");
  const float stored = static_cast<float>(ReadLeadingNumber(wire));
  char shortest[32];
  EXPECT_EQ(std::string(shortest, std::to_chars(shortest, shortest + 32, stored).ptr), wire);
  EXPECT_EQ(StateValue(listing, "BestCandidate.BestWireDiameter"), wire);
}

TEST_F(CalcTest, RefusalsAndFailures) {
  struct Case {
    const char* name;
    std::string deck;
    int status;
    std::string err;
  };
  const std::string base = BaseDeckText();
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string deck = base;
    deck.replace(deck.find(from), from.size(), to);
    return deck;
  };
  const std::string kFailedStep =
      "failed step: 数据不合理，无法计算。尤其应检查并联支路数、接法和并饶根数。\n";
  const std::string kDoubleCage =
      "CheYouXiao2 = 1\nOptShuanDanli = 1\nTxtb02s = 0.1\nTxtr0s = 0.25\nTxth0s = 0.35\n"
      "Txth1s = 0.8\nTxtr1s = 0.2\nTxtr2s = 0.3\nTxthr2s = 1\n";
  const Case cases[] = {
      {"air gap", testing::FileText(Deck("rejected_air_gap.deck")), 1,
       "rejected: Txtg: 气隙尺寸输入错误或没有输入，请重新输入\n"},
      {"grade outside the list", replace("CmbCL = DR490-50", "CmbCL = DR999"), 1,
       "rejected: CmbCL: 材料只能在列表中选择\n"},
      {"voltage overflow", replace("TxtU = 380", "TxtU = 40000"), 1, "error: 出错啦。\n"},
      {"stacking factor on the tab entry", replace("TxtLsuan = 11", "TxtLsuan = 11\nTxtKfe = 0.5"), 1,
       "rejected: TxtKfe: 铁心叠压系数输入错误，请重新输入\n"},
      {"stack length", replace("TxtLsuan = 11", "TxtLsuan = 0"), 1,
       "rejected: TxtLsuan: 定转子叠厚输入错误或没有输入，请重新输入\n"},
      {"flux density range", replace("design = 15500", "design = 9999"), 1,
       "message: 请输入10000-25000之间的数值。\n"},
      {"check that does not converge", replace("TxtZasuan = 48", "TxtZasuan = 1"), 3,
       "not converged\n"},
      // A step that overflows is skipped; a design built on it is none.
      {"skew reactance overflows", replace("TxtSK = 1.2", "TxtSK = 1e30"), 3, kFailedStep},
      {"rotor conductor weight overflows", replace("TxtDre = 13.2", "TxtDre = 1e30"), 3,
       kFailedStep},
      {"double cage starting overflows", replace("CheYouXiao2 = 0", kDoubleCage + "TxtALwai = 1e30"),
       3, kFailedStep},
      // The check's own slot fill and conductor area overflow and would keep
      // the design's values before it.
      {"check with a wire too thick to square", replace("TxtDmsuan = 1.3", "TxtDmsuan = 1e30"), 3,
       kFailedStep},
      {"double cage that works", replace("CheYouXiao2 = 0", kDoubleCage + "TxtALwai = 5.4"), 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r = Run("'" + WriteDeck(c.deck) + "'");
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out.empty(), c.status != 0);
  }
  EXPECT_TRUE(TempFolderIsEmpty());
}

// The starting iteration's first guess far off: a first pass whose leakage
// MMF overflows, and convergence tests that overflow, are repeated passes,
// so the design and the check are made and differ from those of a near
// guess only within the iteration's tolerance.
TEST_F(CalcTest, AFarStartingCurrentGuessGivesTheSameDesign) {
  const auto listing = [&](const std::string& guess) {
    std::string deck = BaseDeckText();
    deck.replace(deck.find("TxtLsuan = 11"), 13, "TxtLsuan = 11\nTxtIst = " + guess);
    const RunResult r = Run("--state '" + WriteDeck(deck) + "'");
    EXPECT_EQ(r.status, 0) << guess;
    EXPECT_EQ(r.err, "") << guess;
    return "\n" + r.out;
  };
  const auto lines = [](const std::string& text) {
    std::vector<std::string> all;
    for (std::size_t at = 1; at < text.size(); at = text.find('\n', at) + 1) {
      all.push_back(text.substr(at, text.find('\n', at) - at));
    }
    return all;
  };
  const std::string near = listing("99999");
  const std::vector<std::string> nearLines = lines(near);
  for (const char* guess : {"1e21", "1e22", "1e37"}) {
    SCOPED_TRACE(guess);
    const std::string far = listing(guess);
    const std::vector<std::string> farLines = lines(far);
    ASSERT_EQ(farLines.size(), nearLines.size());
    for (std::size_t i = 0; i < farLines.size(); ++i) {
      // The starting values within the tolerance, every other field the same.
      if (farLines[i].rfind("PerformanceResults.Starting", 0) == 0) {
        const std::string key = farLines[i].substr(0, farLines[i].find(" = "));
        const double expected = ReadLeadingNumber(StateValue(near, key));
        EXPECT_NEAR(ReadLeadingNumber(StateValue(far, key)), expected, 0.05 * expected) << key;
      } else if (farLines[i] != nearLines[i]) {
        ADD_FAILURE() << farLines[i] << " where 99999 gives " << nearLines[i];
        break;
      }
    }
  }
}

// A two-pole motor stores a third of its rotor bore; the bore as typed must
// be below the rotor's outer diameter of 13.52 cm, and the lamination weight
// takes it as typed.
TEST_F(CalcTest, TwoPoleRotorBoreIsTheBoreTyped) {
  const std::string twoPole = testing::FileText(Deck("two_pole.deck"));
  for (const char* bore : {"14", "20", "30"}) {
    std::string deck = twoPole;
    deck.replace(deck.find("TxtDi2 = 4.8"), 12, std::string("TxtDi2 = ") + bore);
    const RunResult r = Run("'" + WriteDeck(deck) + "'");
    EXPECT_EQ(r.status, 1) << bore;
    EXPECT_EQ(r.err, "rejected: TxtDi2: 转子内径必须小于转子外径，请重新输入\n") << bore;
  }
  const RunResult r = Run("'" + Deck("two_pole.deck") + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  转子内径4.8cm\r\n"), std::string::npos);
  EXPECT_NE(r.out.find("  转子片净重 8.01 Kg  "), std::string::npos);
}

TEST_F(CalcTest, CancelledAnswerDesignsNothingAndPrintsTheInputSection) {
  std::string deck = BaseDeckText();
  deck.replace(deck.find("design = 15500\ncheck\n"), 21, "design =\n");
  const RunResult r = Run("'" + WriteDeck(deck) + "'");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.err.empty());
  EXPECT_NE(r.out.find("转子梨形槽"), std::string::npos);
  EXPECT_EQ(r.out.find("设计结果"), std::string::npos);
}

TEST_F(CalcTest, BadDecksNameTheLine) {
  struct Case {
    std::string deck;
    std::string err;  // after "<path>:"
  };
  const Case cases[] = {
      {"TxtU = 380\n", "1: line outside a section\n"},
      {"# comment\n\n[Input]\n", "3: unknown section [Input]\n"},
      {"[FrmInData]\nTxtU = 380\nTxtVolt = 380\n", "3: unknown control TxtVolt of FrmInData\n"},
      {"[FrmInData]\nCmdok = 1\n", "2: unknown control Cmdok of FrmInData\n"},
      {"[FrmInData]\nOptFan = yes\n", "2: OptFan takes 1 (select) or 0 (clear), not \"yes\"\n"},
      {"[FrmInData]\nTxtU\n", "2: expected Name = value\n"},
      {"[FrmYou]\nTxtU = 380\n", "2: unknown control TxtU of FrmYou\n"},
      {"[run]\noptimise\n", "2: unknown command optimise\n"},
      {"[run]\ncheck = 1\n", "2: unknown command check = 1\n"},
      {"[run]\ndate = 2026-12-14\n", "2: date is mm-dd-yyyy\n"},
  };
  for (const auto& c : cases) {
    const std::string path = WriteDeck(c.deck);
    const RunResult r = Run("'" + path + "'");
    EXPECT_EQ(r.status, 2) << c.deck;
    EXPECT_EQ(r.err, path + ":" + c.err);
    EXPECT_TRUE(r.out.empty());
  }
  EXPECT_EQ(Run("").status, 2);
  EXPECT_EQ(Run("--states x").status, 2);
  EXPECT_EQ(Run("--sheets").status, 2);  // the folder is missing
}

// The sheet files are never written through a link: with a link to the
// user's file or to /dev/zero at a sheet name, the run prints the sheet it
// prints in an empty folder, the user's file keeps its bytes and the name
// ends up holding the program's own file. A name it cannot make a file of
// fails the run with the file's name and the reason.
TEST_F(CalcTest, SheetFilesAreNeverWrittenThroughALink) {
  const std::string deck = "'" + Deck("output_points.deck") + "'";
  const fs::path sheets = folder_.path() / "sheets";
  const fs::path own = folder_.path() / "own.txt";
  const RunResult clean = Run("--sheets '" + sheets.string() + "' " + deck);
  ASSERT_EQ(clean.status, 0) << clean.err;
  for (const char* name : {"sdata.tmp", "szhu.tmp", "sfu.tmp"}) {
    for (const bool toZero : {false, true}) {
      SCOPED_TRACE(std::string(name) + (toZero ? " linked to /dev/zero" : " linked to a file"));
      fs::remove_all(sheets);
      fs::create_directories(sheets);
      { std::ofstream(own, std::ios::binary) << "the user's own\r\n"; }
      fs::create_symlink(toZero ? fs::path("/dev/zero") : own, sheets / name);
      const RunResult r = Run("--sheets '" + sheets.string() + "' " + deck);
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.out, clean.out);
      EXPECT_EQ(testing::FileText(own), "the user's own\r\n");
      EXPECT_FALSE(fs::is_symlink(sheets / name));
      EXPECT_TRUE(fs::is_regular_file(sheets / name));
    }
  }
  fs::remove_all(sheets);
  fs::create_directories(sheets / "szhu.tmp");
  const RunResult refused = Run("--sheets '" + sheets.string() + "' " + deck);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "error: 无法建立设计计算单文件 szhu.tmp：这是一个文件夹，不是文件。\n");
  EXPECT_TRUE(refused.out.empty());
}

}  // namespace
}  // namespace merivant
