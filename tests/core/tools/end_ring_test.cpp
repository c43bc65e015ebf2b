#include <gtest/gtest.h>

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

EndRingSource Source(const Boxes& boxes, bool doubleCage = false,
                     std::optional<DoubleCageShape> shape = DoubleCageShape::PearSingleDouble) {
  EndRingSource source;
  for (auto [box, text] : boxes) source.texts.emplace(std::string(box), std::string(text));
  source.doubleCage = doubleCage;
  source.doubleCageShape = shape;
  return source;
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
    Texts expected;  // SK, Dre, Dri, hr, lr
  };
  const Case cases[] = {
      {"single cage", Source(kSingleCage), 32, {"1.7", "17.08", "8.68", "3.92", "2.24"}},
      {"single-double pear", Source(doubleSlot, true), 64, {"0.85", "17.08", "8.68", "3.92", "2.24"}},
      {"single-double round", Source(doubleSlot, true, DoubleCageShape::RoundSingleDouble), 64,
       {"0.85", "17.08", "8.68", "3.92", "2.24"}},
      {"pure double", Source(doubleSlot, true, DoubleCageShape::PearDouble), 32,
       {"1.7", "17.08", "8.68", "3.92", "2.24"}},
  };
  for (const Case& c : cases) {
    EndRingWindowModel model;
    EXPECT_FALSE(model.Extract(c.source).has_value()) << c.what;
    EXPECT_EQ(model.Design().Q2, c.q2) << c.what;
    EXPECT_EQ(model.Design().slotDepthRef, 2.8f) << c.what;
    EXPECT_EQ(Outputs(model), c.expected) << c.what;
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
    Boxes boxes = kSingleCage;
    for (auto [box, text] : c.change) {
      for (auto& entry : boxes) {
        if (entry.first == box) entry.second = text;
      }
    }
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
  ASSERT_FALSE(model.Extract(EndRingSourceOf(record)).has_value());
  EXPECT_EQ(model.Text("TxtDri"), "8.68") << "single-cage page read";

  // A stored design's record passes its texts by field name.
  auto stored = EndRingSourceFrom([&](std::string_view box) { return record.Text(box); }, true,
                                  std::nullopt);
  EXPECT_EQ(stored.Text("Txthr2s"), "7");
  EXPECT_EQ(stored.Text("TxtS2"), "32");

  model.SetText("Txthr", "");
  input.SetText("Txthr", "5");
  ApplyEndRingToInput(model, input);
  const Boxes expected{{"TxtSK", "1.7"}, {"TxtDri", "8.68"}, {"TxtDre", "17.08"},
                       {"Txtlr", "2.24"}, {"Txthr", ""}};
  for (auto [box, text] : expected) EXPECT_EQ(record.Text(box), text) << box;
}

}  // namespace
}  // namespace merivant
