#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tools/end_ring_design.h"

namespace merivant {
namespace {

using Boxes = std::vector<std::pair<std::string_view, std::string_view>>;

const Boxes kSingleCage{{"TxtDi1", "17.4"}, {"Txtg", "0.05"}, {"TxtS2", "32"},
                        {"Txthr0", "0.1"},  {"Txthr1", "0.4"}, {"Txthr2", "2"},
                        {"Txthr3", "0"},    {"Txtr2", "0.25"}};

// No single-cage shape known: every single-cage box counts.
EndRingSource Source(const Boxes& boxes, bool doubleCage = false,
                     std::optional<DoubleCageShape> shape = DoubleCageShape::PearSingleDouble,
                     std::optional<RotorSlotShape> rotor = std::nullopt) {
  auto text = [&boxes](std::string_view box) {
    for (auto [name, value] : boxes) {
      if (name == box) return std::string(value);
    }
    return std::string();
  };
  return EndRingSourceFrom(text, doubleCage, shape, rotor);
}

// The boxes with some texts changed or added.
Boxes With(Boxes boxes, const Boxes& change) {
  for (auto [box, text] : change) {
    auto it = std::find_if(boxes.begin(), boxes.end(), [box](const auto& entry) { return entry.first == box; });
    if (it == boxes.end()) {
      boxes.emplace_back(box, text);
    } else {
      it->second = text;
    }
  }
  return boxes;
}

std::vector<std::string> Outputs(const EndRingWindowModel& model) {
  std::vector<std::string> out;
  for (auto box : {"TxtSK", "TxtDre", "TxtDri", "Txthr", "Txtlr"}) out.push_back(model.Text(box));
  return out;
}

using Texts = std::vector<std::string>;

TEST(EndRingDesign, RecommendationsPerCage) {
  // Double-cage slot of the same depth: 1.5 + 0.5 + 0.25 + 0.5 + g = 2.8.
  const Boxes doubleSlot{{"TxtDi1", "17.4"}, {"Txtg", "0.05"}, {"TxtS2", "32"},
                         {"Txthr2s", "1.5"}, {"Txth0s", "0.5"}, {"Txtr1s", "0.25"},
                         {"Txtr2s", "0.5"},  {"Txthr0", "9"}};
  struct Case {
    std::string_view what;
    EndRingSource source;
    int16_t q2;
    float depth;
    Texts expected;  // SK, Dre, Dri, hr, lr
  };
  const Case cases[] = {
      {"single cage", Source(kSingleCage), 32, 2.8f, {"1.7", "17.08", "8.68", "3.92", "2.24"}},
      {"single-double pear", Source(doubleSlot, true), 64, 2.8f, {"0.85", "17.08", "8.68", "3.92", "2.24"}},
      // The round kinds grey r1 and hr2: 0.5 + 0.5 + g.
      {"single-double round", Source(doubleSlot, true, DoubleCageShape::RoundSingleDouble), 64, 1.05f,
       {"0.85", "17.08", "13.93", "1.47", "0.84"}},
      {"pure double", Source(doubleSlot, true, DoubleCageShape::PearDouble), 32, 2.8f,
       {"1.7", "17.08", "8.68", "3.92", "2.24"}},
  };
  for (const Case& c : cases) {
    EndRingWindowModel model;
    EXPECT_FALSE(model.Extract(c.source).has_value()) << c.what;
    EXPECT_EQ(model.Design().Q2, c.q2) << c.what;
    EXPECT_EQ(model.Design().slotDepthRef, c.depth) << c.what;
    EXPECT_EQ(Outputs(model), c.expected) << c.what;
  }
}

// Boxes that the chosen shape greys keep what an earlier shape left there;
// the slot is the sum of the boxes the shape uses.
TEST(EndRingDesign, GreyBoxesAddNothing) {
  const Boxes leftovers = With(kSingleCage, {{"Txthr1", "5"}, {"Txthr3", "7"}});
  struct Case {
    std::string_view what;
    EndRingSource source;
    float depth;
    std::string_view dri;
  };
  const Case cases[] = {
      // Pear: hr0 + hr2 + r2 + g; grey hr1 and hr3 would give -26.12.
      {"pear", Source(leftovers, false, {}, RotorSlotShape::Pear), 2.4f, "9.88"},
      {"no shape known", Source(kSingleCage), 2.8f, "8.68"},
      {"oblique opening", Source(With(kSingleCage, {{"Txthr3", "7"}}), false, {}, RotorSlotShape::ObliqueOpening),
       2.8f, "8.68"},
      // T shape: the bottom radius is grey.
      {"t shape", Source(With(kSingleCage, {{"Txthr3", "0.3"}}), false, {}, RotorSlotShape::TShape), 2.85f,
       "8.53"},
      {"knife", Source(leftovers, false, {}, RotorSlotShape::Knife), 9.15f, "-"},
      {"round", Source(leftovers, false, {}, RotorSlotShape::Round), 0.4f, "15.88"},
      // The double-cage page counts, whatever the single-cage shape greys.
      {"double cage", Source(With(kSingleCage, {{"Txth0s", "2.5"}, {"Txtr2s", "0.25"}}), true,
                             DoubleCageShape::PearDouble, RotorSlotShape::Round), 2.8f, "8.68"},
  };
  for (const Case& c : cases) {
    EndRingWindowModel model;
    auto message = model.Extract(c.source);
    EXPECT_EQ(model.Design().slotDepthRef, c.depth) << c.what;
    if (c.dri == "-") {
      EXPECT_TRUE(message.has_value()) << c.what;
      continue;
    }
    EXPECT_FALSE(message.has_value()) << c.what;
    EXPECT_EQ(model.Text("TxtDri"), c.dri) << c.what;
  }
}

// A ring without room inside it is refused whole: the boxes keep what they
// showed and the focus goes to the inner diameter.
TEST(EndRingDesign, RingWithoutRoomIsRefused) {
  const std::string single = "端环内径计算值不大于零，请检查“转子槽形(1)”页的尺寸，请重新输入";
  const std::string doubled = "端环内径计算值不大于零，请检查“转子槽形(2)”页的尺寸，请重新输入";
  const std::string crossed = "端环内径计算值不小于端环外径，请检查气隙和转子槽形尺寸，请重新输入";
  const Boxes doubleSlot{{"TxtDi1", "17.4"}, {"Txtg", "0.05"}, {"TxtS2", "32"},
                         {"Txthr2s", "6"},   {"Txth0s", "0.5"}, {"Txtr1s", "0.25"}, {"Txtr2s", "0.5"}};
  struct Case {
    std::string_view what;
    EndRingSource source;
    const std::string& message;
  };
  const Case cases[] = {
      // Dri would be -2.12.
      {"pear too deep", Source(With(kSingleCage, {{"Txthr2", "6"}}), false, {}, RotorSlotShape::Pear), single},
      // Dri would be -0.01, and 0.003 written as 0.
      {"just below zero", Source(With(kSingleCage, {{"Txthr2", "5.4"}, {"Txtr2", "0.145"}}), false, {},
                                 RotorSlotShape::Pear), single},
      {"rounds to zero", Source(With(kSingleCage, {{"Txthr2", "5.4"}, {"Txtr2", "0.141"}}), false, {},
                                RotorSlotShape::Pear), single},
      {"double cage too deep", Source(doubleSlot, true, DoubleCageShape::PearDouble), doubled},
      // A negative gap makes the slot's reference depth negative.
      {"inner above outer", Source(With(kSingleCage, {{"Txtg", "-3"}})), crossed},
  };
  for (const Case& c : cases) {
    EndRingWindowModel model;
    const Texts before{"1", "2", "3", "4", "5"};
    for (size_t i = 0; i < before.size(); ++i)
      model.SetText(std::array{"TxtSK", "TxtDre", "TxtDri", "Txthr", "Txtlr"}[i], before[i]);
    auto message = model.Extract(c.source);
    ASSERT_TRUE(message.has_value()) << c.what;
    EXPECT_EQ(message->kind, ToolMessageKind::Error) << c.what;
    EXPECT_EQ(message->text, c.message) << c.what;
    EXPECT_EQ(message->focusBox, "TxtDri") << c.what;
    EXPECT_EQ(Outputs(model), before) << c.what;
  }
  // The smallest ring that still has room is written.
  EndRingWindowModel model;
  EXPECT_FALSE(model.Extract(Source(With(kSingleCage, {{"Txthr2", "5.4"}, {"Txtr2", "0.14"}}), false, {},
                                    RotorSlotShape::Pear))
                   .has_value());
  EXPECT_EQ(model.Text("TxtDri"), "0.01");
}

TEST(EndRingDesign, SlotCountRoundsHalfToEven) {
  const std::pair<std::string_view, int16_t> cases[] = {{"32.5", 32}, {"33.5", 34}, {"31.4", 31}};
  for (auto [text, q2] : cases) {
    Boxes boxes = kSingleCage;
    boxes[2].second = text;
    EndRingWindowModel model;
    EXPECT_FALSE(model.Extract(Source(boxes)).has_value());
    EXPECT_EQ(model.Design().Q2, q2) << text;
  }
}

TEST(EndRingDesign, MissingParametersEmptyTheBoxes) {
  struct Case {
    std::string_view what;
    Boxes change;
  };
  const Case cases[] = {
      {"no design", {{"TxtDi1", ""}, {"Txtg", ""}, {"TxtS2", ""}}},
      {"slot adds up to 0", {{"Txthr1", "0"}, {"Txthr2", "0"}, {"Txthr0", "0"}, {"Txtr2", "0"}}},
      {"no gap", {{"Txtg", "0"}}},
      {"no rotor slots", {{"TxtS2", "0.4"}}},
      {"no bore", {{"TxtDi1", "abc"}}},
  };
  for (const Case& c : cases) {
    const Boxes boxes = With(kSingleCage, c.change);
    EndRingWindowModel model;
    model.SetText("TxtSK", "1");
    model.SetText("Txtlr", "2");
    auto message = model.Extract(Source(boxes));
    ASSERT_TRUE(message.has_value()) << c.what;
    EXPECT_EQ(message->kind, ToolMessageKind::Notice);
    EXPECT_EQ(message->text, "没有相关参数，无法设计。");
    EXPECT_EQ(Outputs(model), Texts(5, "")) << c.what;
  }
  // An empty source (a window not yet opened) gives the same.
  EndRingWindowModel model;
  EXPECT_TRUE(model.Extract(EndRingSourceOf(LaminationWindowModel())).has_value());
}

TEST(EndRingDesign, FailedReadKeepsTheFieldBetweenClicks) {
  EndRingWindowModel model;
  ASSERT_FALSE(model.Extract(Source(kSingleCage)).has_value());
  Boxes huge = kSingleCage;
  huge[0].second = "1e39";    // beyond a Single
  huge[2].second = "40000";   // beyond a 16-bit count
  ASSERT_FALSE(model.Extract(Source(huge)).has_value());
  EXPECT_EQ(model.Design().Di1, 17.4f);
  EXPECT_EQ(model.Design().Q2, 32);
  EXPECT_EQ(Outputs(model), (Texts{"1.7", "17.08", "8.68", "3.92", "2.24"}));
}

TEST(EndRingDesign, SourcesAndHandOver) {
  DesignInput record;
  InputWindowModel input(record);
  for (auto [box, text] : kSingleCage) input.SetText(box, std::string(text));
  input.SetText("Txthr2s", "7");
  EndRingWindowModel model;
  // The input window's pear slot greys hr1.
  ASSERT_FALSE(model.Extract(EndRingSourceOf(record)).has_value());
  EXPECT_EQ(model.Text("TxtDri"), "9.88") << "single-cage page read";
  ASSERT_TRUE(input.SelectOption("OptZhuanXK"));
  ASSERT_FALSE(model.Extract(EndRingSourceOf(record)).has_value());
  EXPECT_EQ(model.Text("TxtDri"), "8.68");

  // A stored design's record passes its texts by field name.
  auto stored = EndRingSourceFrom([&](std::string_view box) { return record.Text(box); }, true,
                                  std::nullopt, std::nullopt);
  EXPECT_EQ(stored.Text("Txthr2s"), "7");
  EXPECT_EQ(stored.Text("TxtS2"), "32");
  EXPECT_TRUE(stored.greyed.empty());

  model.SetText("Txthr", "");
  input.SetText("Txthr", "5");
  ApplyEndRingToInput(model, input);
  const Boxes expected{{"TxtSK", "1.7"}, {"TxtDri", "8.68"}, {"TxtDre", "17.08"},
                       {"Txtlr", "2.24"}, {"Txthr", ""}};
  for (auto [box, text] : expected) EXPECT_EQ(record.Text(box), text) << box;

  // The lamination window greys by its own shapes: its pear slot holds the
  // top radius in hr1, its round slot only hr0 and r2.
  LaminationWindowModel lamination;
  for (auto [box, text] : kSingleCage) lamination.SetText(box, std::string(text));
  lamination.SetText("Txthr3", "7");
  ASSERT_FALSE(model.Extract(EndRingSourceOf(lamination)).has_value());
  EXPECT_EQ(model.Text("TxtDri"), "8.68");
  ASSERT_TRUE(lamination.SelectOption("OptZhuanyx"));
  ASSERT_FALSE(model.Extract(EndRingSourceOf(lamination)).has_value());
  EXPECT_EQ(model.Text("TxtDri"), "15.88");
}

}  // namespace
}  // namespace merivant
