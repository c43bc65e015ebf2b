// The search command of merivant-calc: the prompts' answers from the deck,
// the sheet it prints, "no design", and its refusals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../cli/calc_run.h"

namespace merivant {
namespace {

using Result = testing::CalcRun;

// The design-and-check deck with its [FrmYou] and [run] sections replaced.
Result RunDeck(const std::string& settings, const std::string& run, const std::string& options) {
  const testing::CalcFolder folder("merivant-search-cli");
  std::string deck = testing::FileText(testing::DeckPath("design_and_check.deck"));
  deck.erase(deck.find("[FrmYou]"));
  deck += "[FrmYou]\nTxtL1 = 10\nTxtL2 = 11\n" + settings + "\n[run]\ndate = 12-14-2026\n" + run;
  return folder.run(options + " '" + folder.writeDeck("search.deck", deck) + "'");
}

TEST(SearchCommand, PrintsTheInputAndResultsSections) {
  const Result r = RunDeck("", "search\n", "");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("\r\n           MerivantCAD系统    12-14-2026\r\n", 0), 0u);
  EXPECT_NE(r.out.find("\r\n    铁心叠压系数 .95   定转子叠厚范围(厘米)  从 10   到 11 \r\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("设计结果"), std::string::npos);
  EXPECT_EQ(r.out.find("真遗憾"), std::string::npos);
  EXPECT_EQ(r.out.substr(r.out.size() - 2), "\r\n");

  // A design after the search prints the whole sheet of that design instead;
  // the search left its stack length in the box the design reads.
  const auto at = r.out.find("定转子叠长 ");
  ASSERT_NE(at, std::string::npos);
  const std::string length = r.out.substr(at, r.out.find("cm", at) + 2 - at);
  const Result after = RunDeck("TxtLsuan = 11\n", "search\ndesign = 15500\n", "");
  ASSERT_EQ(after.status, 0) << after.err;
  EXPECT_NE(after.out.find(length), std::string::npos) << length;
  EXPECT_EQ(after.out.find("定转子叠长 11 cm"), std::string::npos);
}

TEST(SearchCommand, AnswersOutcomesAndRefusals) {
  struct Case {
    const char* name;
    std::string settings, run, options;
    int status;
    std::vector<std::string> out;  // found in the output; for an error, all of it
    std::string err;
  };
  const std::string otherBelt = "OptXiangdaiOther = 1\n";
  const Case cases[] = {
      {"answers to both prompts", otherBelt, "search = 7, 0.95\n", "--state", 0,
       {"\nWindingDesign.CoilPitch = 7\n", "\nWindingDesign.DistributionFactor = 0.95\n"}, ""},
      {"the prompts' defaults", otherBelt, "search\n", "--state", 0,
       {"\nWindingDesign.CoilPitch = 8\n", "\nWindingDesign.DistributionFactor = 0.96\n"}, ""},
      {"nothing meets the limits", "TxtTmax = 100\n", "search\n", "", 0, {"no design\n"}, ""},
      {"pitch beyond full pitch", otherBelt, "search = 10, 0.96\n", "", 1, {},
       "rejected: search: pitch or distribution factor out of range\n"},
      {"start check", "TxtL2 = 10\n", "search\n", "", 1, {},
       "rejected: TxtL2: 请认真设定参数！！叠厚终止值未正确设定。\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = RunDeck(c.settings, c.run, c.options);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    if (c.out.empty()) { EXPECT_EQ(r.out, ""); }
    for (const std::string& part : c.out) EXPECT_NE(r.out.find(part), std::string::npos) << part;
  }
}

// The starting-current limit is also the starting iteration's first guess:
// a guess so far off that the convergence test overflows only costs passes,
// and the search keeps the same cheapest design.
TEST(SearchCommand, AFarStartingLimitKeepsTheWinner) {
  const auto winner = [](const std::string& limit) {
    const Result r = RunDeck("TxtIst = " + limit + "\n", "search\n", "--state");
    EXPECT_EQ(r.status, 0) << limit;
    std::string best;
    for (const char* key : {"\nBestCandidate.", "\nWeightsAndCosts.MaterialCost = "}) {
      for (auto at = r.out.find(key); at != std::string::npos; at = r.out.find(key, at + 1)) {
        best += r.out.substr(at, r.out.find('\n', at + 1) - at);
      }
    }
    return best;
  };
  const std::string expected = winner("1e21");
  EXPECT_NE(expected.find("BestCandidate.BestStackLength = "), std::string::npos);
  EXPECT_EQ(expected.find("BestMaterialCost = 100000000"), std::string::npos);
  for (const char* limit : {"1e22", "1e37"}) EXPECT_EQ(winner(limit), expected) << limit;
}

TEST(SearchCommand, ASingleAnswerIsABadDeckLine) {
  const Result r = RunDeck("", "search = 8\n", "");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(": search takes <pitch>, <distribution factor>\n"), std::string::npos)
      << r.err;
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace merivant
