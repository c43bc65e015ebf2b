/*
 * Tests how a lamination sheet is handed over to the design input window. Each test types a base
 * motor into a LaminationWindowModel and lets Recommend fill the derived boxes. It then calls
 * ApplyLaminationToInput with an InputWindowModel that wraps a DesignInput, and checks either the
 * returned refusal or what reached the record. A refusal is a Notice that names one box and leaves
 * the target untouched. A success copies the boxes and sets the shapes and the double-cage state.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/lamination_handover.h"

namespace merivant {
namespace {

using Boxes = std::vector<std::pair<std::string_view, std::string_view>>;

// Seven typed base dimensions. Every test here types these before Recommend, which then fills the
// remaining boxes.
const Boxes kMotor{{"TxtD1", "21"},  {"TxtDi1", "13.6"}, {"Txtg", "0.035"}, {"TxtDi2", "8"},
                   {"TxtS1", "36"}, {"TxtS2", "32"},    {"Txtp", "4"}};

// The fixture's record is declared before input, so record is constructed before input's
// initialiser receives it. Checks on record therefore see what the hand-over wrote through input.
class LaminationHandOver : public ::testing::Test {
 protected:
  LaminationWindowModel sheet;
  DesignInput record;
  InputWindowModel input{record};

  // Pairs are typed in order, so a later pair for the same box overwrites an earlier one.
  void Fill(const Boxes& boxes) {
    for (auto [box, text] : boxes) sheet.SetText(box, std::string(text));
  }
  // An ASSERT failure inside this void helper ends only the helper, not the calling test.
  void Recommend() {
    Fill(kMotor);
    ASSERT_FALSE(sheet.Recommend().has_value());
  }
};

TEST_F(LaminationHandOver, RefusesSmallDimensionsAndTouchesNothing) {
  struct Case {
    std::string_view what;
    Boxes change;
    std::string_view refused;  // empty: handed over
  };
  // Cases with an empty refused field must succeed even when they hold negative or empty text,
  // which shows the hand-over does not check those boxes (grey br1, bs, hr3, r0s, D1).
  const Case cases[] = {
      {"hs0 at the bound", {{"Txths0", "0.05"}}, ""},
      {"hs0 under it", {{"Txths0", "0.049"}}, "Txths0"},
      {"closed stator slot", {{"Txtb01", "0"}}, ""},
      {"negative opening", {{"Txtb01", "-0.01"}}, "Txtb01"},
      {"empty bs1", {{"Txtbs1", ""}}, "Txtbs1"},
      {"empty pear radius", {{"Txtrs", ""}}, "Txtrs"},
      {"closed rotor slot", {{"Txtb02", "0"}}, ""},
      {"small hr0", {{"Txthr0", "0.04"}}, "Txthr0"},
      {"small pear r2", {{"Txtr2", "0.01"}}, "Txtr2"},
      {"grey br1 unchecked", {{"Txtbr1", "-5"}}, ""},
      {"unchecked boxes", {{"Txtbs", "-1"}, {"Txthr3", ""}, {"Txtr0s", "-1"}, {"TxtD1", ""}}, ""},
  };
  // Each case gets its own sheet, record and window, so a refusal or copy in one case cannot
  // affect the next.
  for (const Case& c : cases) {
    LaminationWindowModel fresh;
    DesignInput target;
    InputWindowModel window(target);
    for (auto [box, text] : kMotor) fresh.SetText(box, std::string(text));
    ASSERT_FALSE(fresh.Recommend().has_value());
    for (auto [box, text] : c.change) fresh.SetText(box, std::string(text));
    auto refusal = ApplyLaminationToInput(fresh, window);
    if (c.refused.empty()) {
      EXPECT_FALSE(refusal.has_value()) << c.what;
      // Txths2 reaching the target shows the hand-over actually copied.
      EXPECT_EQ(target.Text("Txths2"), "0.51") << c.what;
      continue;
    }
    ASSERT_TRUE(refusal.has_value()) << c.what;
    EXPECT_EQ(refusal->kind, ToolMessageKind::Notice);
    EXPECT_EQ(refusal->text, "数据不合理，请先调整。");
    EXPECT_EQ(refusal->focusBox, c.refused) << c.what;
    // TxtD1 is a typed base box, so finding it empty in the target shows the refusal copied
    // nothing.
    EXPECT_EQ(target.Text("TxtD1"), "") << c.what;
  }
}

TEST_F(LaminationHandOver, FreshWindowAndNegativeRecommendationAreRefused) {
  // A sheet that was never filled is refused at Txths0.
  EXPECT_EQ(ApplyLaminationToInput(sheet, input)->focusBox, "Txths0");
  // A small rotor bore would give a negative bottom radius, which is not
  // recommended; typed in, the hand-over refuses it.
  Fill(kMotor);
  Fill({{"TxtDi2", "4.8"}});
  ASSERT_TRUE(sheet.Recommend().has_value());
  EXPECT_EQ(sheet.Text("Txtr2"), "");
  // Restoring Di2 to 8 lets Recommend succeed again, so the -0.1 typed next is the only fault.
  Fill({{"TxtDi2", "8"}});
  ASSERT_FALSE(sheet.Recommend().has_value());
  Fill({{"Txtr2", "-0.1"}});
  EXPECT_EQ(ApplyLaminationToInput(sheet, input)->focusBox, "Txtr2");
  // A flat-bottom stator does not check its grey, empty radius box.
  LaminationWindowModel flat;
  for (auto [box, text] : kMotor) flat.SetText(box, std::string(text));
  // The shape is selected before Recommend, which then leaves rs empty, and the hand-over still
  // succeeds.
  flat.SelectStatorShape(StatorSlotShape::FlatBottom);
  ASSERT_FALSE(flat.Recommend().has_value());
  EXPECT_EQ(flat.Text("Txtrs"), "");
  EXPECT_FALSE(ApplyLaminationToInput(flat, input).has_value());
}

// For each stator and rotor pairing, the target starts with a rated voltage and a ticked double
// cage. The hand-over must set both shapes, untick double cage, enable the rotor frame and keep
// TxtU. The "typed" Txtbs survives only with the pear stator; the open and oblique shapes expect
// 0.35 there.
TEST_F(LaminationHandOver, CopiesEveryBoxAndChoosesTheShapes) {
  struct Case {
    StatorSlotShape stator;
    RotorSlotShape rotor;
    Boxes expected;
  };
  const Case cases[] = {
      {StatorSlotShape::Pear, RotorSlotShape::Pear,
       {{"TxtD1", "21"}, {"Txtp", "4"}, {"Txtrs", "0.16"}, {"Txtr1", "0.08"}, {"Txtbs", "typed"}}},
      {StatorSlotShape::OpenSlot, RotorSlotShape::Round,
       {{"Txtbs", "0.35"}, {"Txtb01", "0.35"}, {"Txtr2", "0.08"}}},
      {StatorSlotShape::ObliqueOpening, RotorSlotShape::TShape,
       {{"Txtbs", "0.35"}, {"Txthr3", "0.28"}, {"Txtbr3", "0.21"}, {"Txtbr4", "0.13"}}},
      {StatorSlotShape::FlatBottom, RotorSlotShape::FlatBottom,
       {{"Txtbs2", "0.35"}, {"Txtbr2", "0.09"}}},
      {StatorSlotShape::Pear, RotorSlotShape::ObliqueOpening, {{"Txtbr1", "0.09"}, {"Txtr2", "0.18"}}},
  };
  for (const Case& c : cases) {
    LaminationWindowModel lamination;
    DesignInput target;
    InputWindowModel window(target);
    window.SetText("TxtU", "660");
    window.SetDoubleCage(true);
    for (auto [box, text] : kMotor) lamination.SetText(box, std::string(text));
    lamination.SetText("Txtbs", "typed");
    lamination.SelectStatorShape(c.stator);
    lamination.SelectRotorShape(c.rotor);
    ASSERT_FALSE(lamination.Recommend().has_value());
    // Recommend must succeed first, because the hand-over copies what it wrote.
    ASSERT_FALSE(ApplyLaminationToInput(lamination, window).has_value());
    EXPECT_EQ(target.statorShape, c.stator);
    EXPECT_EQ(target.rotorShape, c.rotor);
    EXPECT_FALSE(target.doubleCage);
    EXPECT_TRUE(window.IsEnabled("FrmZhuanzipan")) << "the untick's action ran";
    EXPECT_EQ(target.Text("TxtU"), "660") << "rated data kept";
    for (auto [box, text] : c.expected) EXPECT_EQ(target.Text(box), text) << box;
    // Each box is compared with the sheet's own text rather than a fixed value, so every entry of
    // BoxTable is covered whatever Recommend wrote.
    for (const auto& box : LaminationWindowModel::BoxTable()) {
      EXPECT_EQ(target.Text(box.control), lamination.Text(box.control)) << box.control;
    }
  }
}

// With double cage ticked, Recommend leaves the single-cage hr0 empty, yet the hand-over succeeds.
// The target keeps the single-cage shape chosen earlier, disables the rotor frame and r1s, and
// receives each listed double-cage box non-empty and equal to the sheet.
TEST_F(LaminationHandOver, DoubleCageIgnoresTheSingleCagePage) {
  Fill(kMotor);
  sheet.SetDoubleCage(true);
  sheet.SelectDoubleCageShape(DoubleCageShape::RoundDouble);
  ASSERT_FALSE(sheet.Recommend().has_value());
  ASSERT_EQ(sheet.Text("Txthr0"), "");
  // Chosen on the window before the hand-over to show that a double-cage hand-over does not
  // overwrite the single-cage rotor shape.
  input.Select(RotorSlotShape::Knife);
  ASSERT_FALSE(ApplyLaminationToInput(sheet, input).has_value());
  EXPECT_TRUE(record.doubleCage);
  EXPECT_FALSE(input.IsEnabled("FrmZhuanzipan"));
  EXPECT_EQ(record.doubleCageShape, DoubleCageShape::RoundDouble);
  EXPECT_EQ(record.rotorShape, RotorSlotShape::Knife) << "single-cage shape kept";
  EXPECT_FALSE(input.IsEnabled("Txtr1s"));
  for (auto box : {"Txtb02s", "Txtr0s", "Txth0s", "Txth1s", "Txtr2s"}) {
    EXPECT_FALSE(record.Text(box).empty()) << box;
    EXPECT_EQ(record.Text(box), sheet.Text(box)) << box;
  }
}

}  // namespace
}  // namespace merivant
