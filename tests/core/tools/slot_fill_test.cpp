/*
 * Tests the slot-fill calculator SlotFillWindowModel. A stator slot shape is selected, its
 * dimensions are typed, and exactly two of count (TxtZa), diameter (TxtDm) and fill (TxtLv) are
 * given; Compute then writes the third. On success Compute returns no message. Otherwise it
 * returns an Error or a Notice with text and a focus box, and the solved box is not written.
 * TxtCaohou, TxtCengHou and TxtQieHou start with defaults and are checked before the slot
 * dimensions.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/slot_fill.h"

namespace merivant {
namespace {

using Boxes = std::vector<std::pair<std::string_view, std::string_view>>;

// The shape is selected before any text is typed, then each pair is typed in order; the model is
// returned by value, so every case gets a fresh one.
SlotFillWindowModel Calculator(StatorSlotShape shape, const Boxes& boxes) {
  SlotFillWindowModel model;
  model.SelectShape(shape);
  for (auto [box, text] : boxes) model.SetText(box, std::string(text));
  return model;
}

// Pear slot dimensions shared by the success and exactly-one-empty tests.
const Boxes kPear{{"Txths2", "1.5"}, {"Txtbs1", "0.7"}, {"Txtrs", "0.4"}};

// Each case types a slot and two quantities, expects Compute to succeed, and compares the third
// box with the expected rounded text. A count of 0 is treated as empty and is solved to 65, the
// same value as the pear count case. Open and oblique slots with equal dimensions give the same
// fill of 31.66. Emptying TxtCengHou lowers that fill to 31.32.
TEST(SlotFill, SolvesTheEmptyQuantity) {
  const Boxes kFlat{{"Txths2", "1.6"}, {"Txtbs1", "0.7"}, {"Txtbs2", "0.9"}};
  const Boxes kOpen{{"Txths2", "2"}, {"Txtbs", "0.8"}};
  struct Case {
    std::string_view what;
    StatorSlotShape shape;
    Boxes slot;
    Boxes given;
    std::string_view box, expected;
  };
  const Case cases[] = {
      {"pear fill", StatorSlotShape::Pear, kPear, {{"TxtZa", "40"}, {"TxtDm", "1.2"}}, "TxtLv", "46.39"},
      {"pear diameter", StatorSlotShape::Pear, kPear, {{"TxtZa", "40"}, {"TxtLv", "75"}}, "TxtDm", "1.525"},
      {"pear count", StatorSlotShape::Pear, kPear, {{"TxtDm", "1.2"}, {"TxtLv", "75"}}, "TxtZa", "65"},
      {"zero counts as empty", StatorSlotShape::Pear, kPear,
       {{"TxtDm", "1.2"}, {"TxtLv", "75"}, {"TxtZa", "0"}}, "TxtZa", "65"},
      {"flat fill", StatorSlotShape::FlatBottom, kFlat, {{"TxtZa", "40"}, {"TxtDm", "1.2"}}, "TxtLv", "50.23"},
      {"open fill", StatorSlotShape::OpenSlot, kOpen, {{"TxtZa", "20"}, {"TxtDm", "1.5"}}, "TxtLv", "31.66"},
      {"oblique fill", StatorSlotShape::ObliqueOpening, kOpen, {{"TxtZa", "20"}, {"TxtDm", "1.5"}}, "TxtLv", "31.66"},
      // The largest count a 16-bit count holds.
      {"largest count", StatorSlotShape::Pear, kPear, {{"TxtZa", "32767"}, {"TxtDm", "1.2"}}, "TxtLv", "38005"},
      {"no layer insulation", StatorSlotShape::OpenSlot, kOpen,
       {{"TxtZa", "20"}, {"TxtDm", "1.5"}, {"TxtCengHou", ""}}, "TxtLv", "31.32"},
  };
  // Compute must return no message, which is what marks success.
  for (const Case& c : cases) {
    SlotFillWindowModel model = Calculator(c.shape, c.slot);
    for (auto [box, text] : c.given) model.SetText(box, std::string(text));
    EXPECT_FALSE(model.Compute().has_value()) << c.what;
    EXPECT_EQ(model.Text(c.box), c.expected) << c.what;
  }
}

// Cases drop boxes in the order Compute checks them: TxtQieHou, TxtCaohou, hs2, then the shape's
// own boxes (bs1 and rs for pear, bs2 for flat, bs for open), then the count. Every refusal is an
// Error naming that box, and TxtLv stays empty. Counts of 40000 and 32768 are both refused, while
// 32767 succeeds in the previous test.
TEST(SlotFill, RefusalsInOrder) {
  struct Case {
    StatorSlotShape shape;
    Boxes boxes;
    std::string_view box, message;
  };
  const Case cases[] = {
      // The wedge is checked first, even when everything else is missing.
      {StatorSlotShape::Pear, {{"TxtQieHou", "0"}}, "TxtQieHou", "槽锲厚度输入错误，请重新输入"},
      {StatorSlotShape::Pear, {{"TxtCaohou", ""}}, "TxtCaohou", "槽绝缘厚度输入错误或没有输入，请重新输入"},
      {StatorSlotShape::Pear, {}, "Txths2", "定子槽形尺寸hs2输入错误或没有输入，请重新输入"},
      {StatorSlotShape::Pear, {{"Txths2", "1.5"}, {"Txtrs", "0.4"}}, "Txtbs1",
       "定子槽形尺寸bs1输入错误或没有输入，请重新输入"},
      {StatorSlotShape::Pear, {{"Txths2", "1.5"}, {"Txtbs1", "0.7"}}, "Txtrs",
       "定子槽形尺寸rs输入错误或没有输入，请重新输入"},
      {StatorSlotShape::FlatBottom, {{"Txths2", "1.5"}, {"Txtbs1", "0.7"}, {"Txtrs", "0.4"}}, "Txtbs2",
       "定子槽形尺寸bs2输入错误或没有输入，请重新输入"},
      {StatorSlotShape::OpenSlot, {{"Txths2", "1.5"}, {"Txtbs1", "0.7"}}, "Txtbs",
       "定子槽形尺寸bs输入错误或没有输入，请重新输入"},
      {StatorSlotShape::Pear, {{"Txths2", "1.5"}, {"Txtbs1", "0.7"}, {"Txtrs", "0.4"}, {"TxtZa", "40000"}},
       "TxtZa", "槽内线数输入错误，请重新输入"},
      {StatorSlotShape::Pear, {{"Txths2", "1.5"}, {"Txtbs1", "0.7"}, {"Txtrs", "0.4"}, {"TxtZa", "32768"}},
       "TxtZa", "槽内线数输入错误，请重新输入"},
  };
  for (const Case& c : cases) {
    SlotFillWindowModel model = Calculator(c.shape, c.boxes);
    // A diameter is typed in every case, so only the box under test or the missing quantity can
    // cause the refusal.
    model.SetText("TxtDm", "1.2");
    auto refusal = model.Compute();
    ASSERT_TRUE(refusal.has_value()) << c.box;
    EXPECT_EQ(refusal->kind, ToolMessageKind::Error);
    EXPECT_EQ(refusal->text, c.message);
    EXPECT_EQ(refusal->focusBox, c.box);
    EXPECT_EQ(model.Text("TxtLv"), "");
  }
}

// All three given, only one given, none given, or a zero diameter (which counts as empty, leaving
// two empty) all give the same Notice.
TEST(SlotFill, ExactlyOneQuantityMustBeEmpty) {
  const Boxes cases[] = {
      {{"TxtZa", "40"}, {"TxtDm", "1.2"}, {"TxtLv", "75"}},
      {{"TxtZa", "40"}},
      {},
      {{"TxtZa", "40"}, {"TxtDm", "0"}},
  };
  for (const Boxes& given : cases) {
    SlotFillWindowModel model = Calculator(StatorSlotShape::Pear, kPear);
    for (auto [box, text] : given) model.SetText(box, std::string(text));
    // Snapshot of the three quantity boxes, used to prove a refused Compute changes none of them.
    const std::string before = model.Text("TxtZa") + "|" + model.Text("TxtDm") + "|" + model.Text("TxtLv");
    auto message = model.Compute();
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->kind, ToolMessageKind::Notice);
    EXPECT_EQ(message->text, "    根数、外径、槽满率只能且必需留一空格。");
    EXPECT_EQ(model.Text("TxtZa") + "|" + model.Text("TxtDm") + "|" + model.Text("TxtLv"), before);
  }
}

// When the slot leaves no net area after insulation and wedge, Compute returns an Error focused on
// Txths2 and leaves the solved TxtDm empty. The flat case shows that a depth exactly equal to them
// is also refused.
TEST(SlotFill, NoNetAreaIsRefusedAtTheSlotDepth) {
  struct Case {
    std::string_view what;
    StatorSlotShape shape;
    Boxes slot;
  };
  const Case cases[] = {
      // Insulation and wedge as deep as the slot.
      {"open slot too shallow", StatorSlotShape::OpenSlot, {{"Txths2", "0.1"}, {"Txtbs", "0.8"}}},
      {"flat slot just as deep", StatorSlotShape::FlatBottom,
       {{"Txths2", "0.13"}, {"Txtbs1", "0.7"}, {"Txtbs2", "0.9"}}},
      // Insulation as wide as the slot.
      {"open slot too narrow", StatorSlotShape::ObliqueOpening, {{"Txths2", "2"}, {"Txtbs", "0.04"}}},
  };
  for (const Case& c : cases) {
    SlotFillWindowModel model = Calculator(c.shape, c.slot);
    model.SetText("TxtZa", "20");
    model.SetText("TxtLv", "75");
    auto message = model.Compute();
    ASSERT_TRUE(message.has_value()) << c.what;
    EXPECT_EQ(message->kind, ToolMessageKind::Error) << c.what;
    EXPECT_EQ(message->text, "槽内净面积为零或负值，请检查槽形尺寸和绝缘厚度。") << c.what;
    EXPECT_EQ(message->focusBox, "Txths2") << c.what;
    EXPECT_EQ(model.Text("TxtDm"), "") << c.what;
  }
  // A slot too large for the area to be held is refused at the same box.
  SlotFillWindowModel model = Calculator(StatorSlotShape::OpenSlot, {{"Txths2", "1e30"}, {"Txtbs", "1e30"}});
  model.SetText("TxtZa", "20");
  model.SetText("TxtLv", "75");
  auto message = model.Compute();
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->text, "数据不合理，无法计算。");
  EXPECT_EQ(message->focusBox, "Txths2");
  EXPECT_EQ(model.Text("TxtDm"), "");
}

TEST(SlotFill, ShapesAndExtraction) {
  SlotFillWindowModel model;
  // Default thicknesses present before anything is typed.
  EXPECT_EQ(model.Text("TxtCaohou"), "0.2");
  EXPECT_EQ(model.Text("TxtCengHou"), "0.2");
  EXPECT_EQ(model.Text("TxtQieHou"), "0.9");
  struct Case {
    std::string_view option;
    std::string_view colours;  // hs2 bs1 rs bs2 bs
  };
  // In each colour string, W marks an enabled box and G a disabled one, in the order hs2 bs1 rs
  // bs2 bs. hs2 and bs1 are enabled for every option, and each option enables exactly one of rs,
  // bs2 or bs.
  const Case cases[] = {{"OptDingpd", "WWGWG"}, {"OptDingPK", "WWGGW"}, {"OptDingXK", "WWGGW"},
                        {"OptDinglx", "WWWGG"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(model.SelectOption(c.option));
    std::string got;
    for (auto box : {"Txths2", "Txtbs1", "Txtrs", "Txtbs2", "Txtbs"}) got += model.IsEnabled(box) ? 'W' : 'G';
    EXPECT_EQ(got, c.colours) << c.option;
    EXPECT_TRUE(model.IsSelected(c.option));
  }

  DesignInput input;
  input.statorShape = StatorSlotShape::FlatBottom;
  // The input holds an empty bs and a non-numeric rs, to show extraction copies text as it stands.
  for (auto [box, text] : Boxes{{"Txths2", "1.6"}, {"Txtbs1", "0.7"}, {"Txtbs2", "0.9"}, {"Txtbs", ""}, {"Txtrs", "x"}}) {
    input.SetText(box, std::string(text));
  }
  // Typed before extraction, so the empty Txtbs in the input must overwrite it.
  model.SetText("Txtbs", "1");
  model.ExtractSlotFromInput(input);
  EXPECT_EQ(model.Shape(), StatorSlotShape::FlatBottom);
  EXPECT_FALSE(model.IsEnabled("Txtrs"));
  // All five slot boxes, including the disabled rs, must equal the input's text.
  for (auto box : {"Txths2", "Txtbs1", "Txtbs2", "Txtbs", "Txtrs"}) EXPECT_EQ(model.Text(box), input.Text(box));
  // No shape chosen there (a stored design with an empty code): the shape stays.
  input.statorShape.reset();
  model.SelectShape(StatorSlotShape::OpenSlot);
  model.ExtractSlotFromInput(input);
  EXPECT_EQ(model.Shape(), StatorSlotShape::OpenSlot);
}

}  // namespace
}  // namespace merivant
