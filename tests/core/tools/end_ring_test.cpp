#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../winding/prepare_fixture.h"
#include "tools/end_ring_design.h"
#include "tools/lamination_handover.h"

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

// The slot depth of the ring is the one the input preparation takes for the
// same slot: the heights and the bottom radius of the shape's bar, whatever
// the boxes of other shapes still hold. The baseline motor's pages hold a
// value in every slot box; its pear slot's hr1 box (0.1) is not its top
// radius (0.3), and its knife slot has no neck.
TEST(EndRingDesign, SlotDepthIsThePreparedOne) {
  struct Case {
    std::string_view what;
    std::function<void(DesignInput&)> shape;
  };
  auto single = [](RotorSlotShape shape) {
    return [shape](DesignInput& in) { in.rotorShape = shape; };
  };
  auto doubled = [](DoubleCageShape shape) {
    return [shape](DesignInput& in) {
      in.doubleCage = true;
      in.doubleCageShape = shape;
    };
  };
  const Case cases[] = {
      {"pear", single(RotorSlotShape::Pear)},
      {"oblique opening", single(RotorSlotShape::ObliqueOpening)},
      {"flat bottom", single(RotorSlotShape::FlatBottom)},
      {"t shape", single(RotorSlotShape::TShape)},
      {"half t", single(RotorSlotShape::HalfT)},
      {"knife", single(RotorSlotShape::Knife)},
      {"round", single(RotorSlotShape::Round)},
      {"pear single-double", doubled(DoubleCageShape::PearSingleDouble)},
      {"pear double", doubled(DoubleCageShape::PearDouble)},
      {"round single-double", doubled(DoubleCageShape::RoundSingleDouble)},
      {"round double", doubled(DoubleCageShape::RoundDouble)},
  };
  for (const Case& c : cases) {
    DesignSession s = testing::PreparedBaseline(c.shape);
    const SlotDimensions& slot = s.state.slots;
    // Fields the shape does not use are zero after the preparation.
    const double depth = s.input.doubleCage
                             ? double(slot.hr2) + slot.h0 + slot.r1 + slot.r2
                             : double(slot.hr0) + slot.hr1 + slot.hr2 + slot.hr3 + slot.r2;
    EndRingWindowModel model;
    EXPECT_FALSE(model.Extract(EndRingSourceOf(s.input)).has_value()) << c.what;
    EXPECT_EQ(model.Design().slotDepthRef, float(depth + s.state.main.g)) << c.what;
  }
}

// The example ring through the pear slot of the design input and of the
// lamination window: its top height is the top radius, whatever hr1 holds.
TEST(EndRingDesign, PearSlotCountsItsTopRadius) {
  const Boxes pear = With(kSingleCage, {{"Txthr1", "5"}, {"Txtr1", "0.4"}, {"Txthr3", "7"}});
  DesignInput record;
  InputWindowModel input(record);
  for (auto [box, text] : pear) input.SetText(box, std::string(text));
  LaminationWindowModel lamination;
  for (auto [box, text] : pear) lamination.SetText(box, std::string(text));
  for (const EndRingSource& source :
       {EndRingSourceOf(record), EndRingSourceOf(lamination), Source(pear, false, {}, RotorSlotShape::Pear)}) {
    EndRingWindowModel model;
    EXPECT_FALSE(model.Extract(source).has_value());
    EXPECT_EQ(model.Design().slotDepthRef, 2.8f);
    EXPECT_EQ(Outputs(model), (Texts{"1.7", "17.08", "8.68", "3.92", "2.24"}));
  }
}

// A ring without room inside it is refused whole: the five boxes are
// emptied, so that no ring of another slot stays to be handed over. The
// cause lies in the source's slot: no box of this window takes the cursor.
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
    EXPECT_EQ(message->focusBox, "") << c.what;
    EXPECT_EQ(Outputs(model), Texts(5, "")) << c.what;
  }
  // The smallest ring that still has room is written.
  EndRingWindowModel model;
  EXPECT_FALSE(model.Extract(Source(With(kSingleCage, {{"Txthr2", "5.4"}, {"Txtr2", "0.14"}}), false, {},
                                    RotorSlotShape::Pear))
                   .has_value());
  EXPECT_EQ(model.Text("TxtDri"), "0.01");
}

// "试  算" hands a ring over whole or not at all: a box that is empty or
// holds no positive number refuses it as the lamination's hand-over refuses
// an empty box, with the cursor there, and the design input keeps its ring.
TEST(EndRingDesign, HandOverRefusesAnIncompleteRing) {
  const Boxes ring{{"TxtSK", "1.7"}, {"TxtDri", "8.68"}, {"TxtDre", "17.08"}, {"Txtlr", "2.24"},
                   {"Txthr", "3.92"}};
  struct Case {
    Boxes change;
    std::string_view refused;  // empty: handed over
  };
  const Case cases[] = {
      {{}, ""},
      {{{"TxtSK", ""}}, "TxtSK"},
      {{{"TxtDri", "0"}}, "TxtDri"},
      {{{"TxtDre", "."}}, "TxtDre"},
      {{{"Txtlr", "-2"}}, "Txtlr"},
      {{{"Txthr", "1e400"}}, "Txthr"},  // beyond any size
      {{{"Txthr", "0.001"}}, ""},
      // The first in the order of the boxes.
      {{{"Txthr", ""}, {"TxtDre", ""}}, "TxtDre"},
      {{{"TxtSK", ""}, {"TxtDri", ""}, {"TxtDre", ""}, {"Txtlr", ""}, {"Txthr", ""}}, "TxtSK"},
  };
  for (const Case& c : cases) {
    const std::string what = c.change.empty() ? "whole ring" : std::string(c.change[0].first);
    EndRingWindowModel model;
    for (auto [box, text] : With(ring, c.change)) model.SetText(box, std::string(text));
    DesignInput record;
    InputWindowModel input(record);
    for (auto [box, text] : ring) input.SetText(box, "9");
    auto refusal = ApplyEndRingToInput(model, input);
    for (auto [box, text] : ring) {
      EXPECT_EQ(record.Text(box), c.refused.empty() ? model.Text(box) : "9") << what << " " << box;
    }
    if (c.refused.empty()) {
      EXPECT_FALSE(refusal.has_value()) << what;
      continue;
    }
    ASSERT_TRUE(refusal.has_value()) << what;
    EXPECT_EQ(refusal->kind, ToolMessageKind::Notice);
    EXPECT_EQ(refusal->text, "数据不合理，请先调整。");
    EXPECT_EQ(refusal->focusBox, c.refused) << what;
  }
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
  input.SetText("Txtr1", "0.4");
  EndRingWindowModel model;
  ASSERT_FALSE(model.Extract(EndRingSourceOf(record)).has_value());
  EXPECT_EQ(model.Text("TxtDri"), "8.68") << "single-cage page read";
  ASSERT_TRUE(input.SelectOption("OptZhuanXK"));
  ASSERT_FALSE(model.Extract(EndRingSourceOf(record)).has_value());
  EXPECT_EQ(model.Text("TxtDri"), "8.68");

  // A stored design's record passes its texts by field name.
  auto stored = EndRingSourceFrom([&](std::string_view box) { return record.Text(box); }, true,
                                  std::nullopt, std::nullopt);
  EXPECT_EQ(stored.Text("Txthr2s"), "7");
  EXPECT_EQ(stored.Text("TxtS2"), "32");
  EXPECT_TRUE(stored.greyed.empty());

  model.SetText("Txthr", "4");  // the designer's own width
  input.SetText("Txthr", "5");
  ASSERT_FALSE(ApplyEndRingToInput(model, input).has_value());
  const Boxes expected{{"TxtSK", "1.7"}, {"TxtDri", "8.68"}, {"TxtDre", "17.08"},
                       {"Txtlr", "2.24"}, {"Txthr", "4"}};
  for (auto [box, text] : expected) EXPECT_EQ(record.Text(box), text) << box;

  // One lamination gives one ring, from its own window and from the design
  // input it is handed to, whatever its shapes.
  for (std::string_view option : {"OptZhuanlx", "OptZhuanXK", "OptZhuanpd", "OptZhuanTx", "OptZhuanyx",
                                  "OptShuanDanli", "OptShuanli", "OptShuanDanYuan", "OptShuanYuan"}) {
    LaminationWindowModel lamination;
    for (auto [box, text] : Boxes{{"TxtD1", "21"}, {"TxtDi1", "13.6"}, {"Txtg", "0.035"}, {"TxtDi2", "8"},
                                  {"TxtS1", "36"}, {"TxtS2", "32"}, {"Txtp", "4"}})
      lamination.SetText(box, std::string(text));
    ASSERT_TRUE(lamination.SelectOption(option));
    lamination.SetDoubleCage(option.starts_with("OptShuan"));
    ASSERT_FALSE(lamination.Recommend().has_value()) << option;
    // Left-overs of other shapes in every slot box.
    for (auto box : {"Txthr1", "Txthr3", "Txtr1", "Txtr2", "Txthr2s", "Txtr1s"}) {
      if (lamination.Text(box).empty()) lamination.SetText(box, "0.7");
    }
    EndRingWindowModel fromLamination;
    ASSERT_FALSE(fromLamination.Extract(EndRingSourceOf(lamination)).has_value()) << option;
    DesignInput handed;
    InputWindowModel target(handed);
    ASSERT_FALSE(ApplyLaminationToInput(lamination, target).has_value()) << option;
    EndRingWindowModel fromInput;
    ASSERT_FALSE(fromInput.Extract(EndRingSourceOf(handed)).has_value()) << option;
    EXPECT_EQ(Outputs(fromLamination), Outputs(fromInput)) << option;
  }
}

}  // namespace
}  // namespace merivant
