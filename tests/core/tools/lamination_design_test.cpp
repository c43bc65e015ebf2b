#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/key_rules.h"
#include "model/number_text.h"
#include "tools/lamination_design.h"

namespace merivant {
namespace {

using Boxes = std::vector<std::pair<std::string_view, std::string_view>>;

// A 4-pole lamination of 21 cm outer diameter with 36/32 slots.
const Boxes kMotor{{"TxtD1", "21"},  {"TxtDi1", "13.6"}, {"Txtg", "0.035"}, {"TxtDi2", "8"},
                   {"TxtS1", "36"}, {"TxtS2", "32"},    {"Txtp", "4"}};

void Fill(LaminationWindowModel& model, const Boxes& boxes) {
  for (auto [box, text] : boxes) model.SetText(box, std::string(text));
}

void ExpectBoxes(const LaminationWindowModel& model, const Boxes& expected, std::string_view what) {
  for (auto [box, text] : expected) EXPECT_EQ(model.Text(box), text) << what << " " << box;
}

const Boxes kPearStator{{"Txtb01", "0.28"}, {"Txths0", "0.11"}, {"Txths1", "0.12"},
                        {"Txtrs", "0.16"},  {"Txths2", "0.51"}, {"Txtbs1", "0.23"}};
const Boxes kPearRotor{{"Txtb02", "0.12"}, {"Txthr0", "0.13"}, {"Txtr1", "0.08"},
                       {"Txthr1", "0.08"}, {"Txthr2", "0.42"}, {"Txtr2", "0.05"}};

// A recommended dimension that is not positive, by its name in messages; a
// rotor slot refused beside a written stator slot says so.
std::string NotPositive(std::string_view dimension) {
  return std::string(dimension) + "计算值不大于零，请检查“输入参数”的数据，请重新输入";
}
const std::string kStatorWritten = "（定子槽形尺寸已填入“定子槽形”页）";
// The rule's stator tooth against the slot pitch at the bore, in cm.
std::string ToothFillsThePitch(std::string_view tooth, std::string_view pitch) {
  return "按经验公式计算的定子齿宽" + std::string(tooth) + "厘米不小于定子内径处的槽距" +
         std::string(pitch) + "厘米，无法推荐定子槽形尺寸，可在数据输入窗口中直接输入槽形尺寸";
}

TEST(LaminationDesign, LoadStateAndShapeOptions) {
  LaminationWindowModel model;
  for (const auto& box : LaminationWindowModel::BoxTable()) EXPECT_EQ(model.Text(box.control), "");
  EXPECT_TRUE(model.IsSelected("OptDinglx"));
  EXPECT_TRUE(model.IsSelected("OptZhuanlx"));
  EXPECT_TRUE(model.IsSelected("OptShuanDanli"));
  EXPECT_FALSE(model.IsSelected("CheYouXiao2"));
  EXPECT_EQ(model.Label("Label1"),
            "    常用于散嵌绕组。特点:\r1.半闭口槽，槽口小，槽口对气隙磁场的影响小；\r"
            "2.一般为平行齿，齿部磁密分布均匀；\r3.槽利用率高，槽绝缘不易损伤，冲模寿命长。");
  EXPECT_EQ(model.Label("Label5").substr(0, 23), "冲片设计要点：\r\n");

  // White boxes per shape, in the order of the page's boxes.
  const auto rotor = {"Txtb02", "Txthr0", "Txthr1", "Txthr2", "Txtr1", "Txtr2",
                      "Txtbr1", "Txtbr2", "Txtbr3", "Txtbr4", "Txthr3"};
  const auto stator = {"Txths0", "Txtb01", "Txths1", "Txtbs1", "Txths2", "Txtrs", "Txtbs2", "Txtbs"};
  const auto cage = {"Txtb02s", "Txtr0s", "Txtr1s", "Txtr2s", "Txth0s", "Txth1s", "Txthr2s"};
  struct Case {
    std::string_view option;
    std::initializer_list<const char*> boxes;
    std::string_view colours;
  };
  const Case cases[] = {
      {"OptZhuanlx", rotor, "WWWWWWGGGGG"},     {"OptZhuanXK", rotor, "WWWWGWWGGGG"},
      {"OptZhuanpd", rotor, "WWWWGGWWGGG"},     {"OptZhuanTx", rotor, "WWWWGGWWWWW"},
      {"OptZhuanyx", rotor, "WWGGGWGGGGG"},     {"OptDinglx", stator, "WWWWWWGG"},
      {"OptDingpd", stator, "WWWWWGWG"},        {"OptDingPK", stator, "WWWWWGGW"},
      {"OptDingXK", stator, "WWWWWGGW"},        {"OptShuanYuan", cage, "WWGWWWG"},
      {"OptShuanDanYuan", cage, "WWGWWWG"},     {"OptShuanli", cage, "WWWWWWW"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(model.SelectOption(c.option)) << c.option;
    std::string got;
    for (auto box : c.boxes) got += model.IsEnabled(box) ? 'W' : 'G';
    EXPECT_EQ(got, c.colours) << c.option;
    EXPECT_TRUE(model.IsSelected(c.option));
  }
  EXPECT_FALSE(model.SelectRotorShape(RotorSlotShape::Knife));
  EXPECT_FALSE(model.SelectOption("OptZhuanTx(1)"));
  EXPECT_EQ(model.Label("Label2"),
            "    用于铜笼转子。特点：\r1.工艺简单；槽面积较小，材料利用率不高；\r2.挤流效应小。");

  // Of each group only the selected option is in the focus order; the tick
  // greys the single-cage frame, and its options and boxes leave the order.
  EXPECT_EQ(model.NextInOrder("CmdCls"), "OptDingXK");
  EXPECT_EQ(model.NextInOrder("OptDingXK"), "Txths0");
  EXPECT_EQ(model.NextInOrder("Txtbs"), "OptZhuanyx");
  EXPECT_EQ(model.NextInOrder("Txthr3"), "CheYouXiao2");
  EXPECT_EQ(model.NextInOrder("CheYouXiao2"), "OptShuanli");
  EXPECT_EQ(model.NextInOrder("Txthr2s"), "Command1");
  EXPECT_EQ(model.NextInOrder("CmdEnd"), "TxtD1");
  model.SetDoubleCage(true);
  EXPECT_FALSE(model.IsEnabled("FrmZhuanzipan"));
  EXPECT_FALSE(model.CanTakeFocus("OptZhuanyx"));
  EXPECT_EQ(model.NextInOrder("Txtbs"), "CheYouXiao2");
  model.SetDoubleCage(false);
  EXPECT_EQ(model.NextInOrder("Txtbs"), "OptZhuanyx");
}

TEST(LaminationDesign, RecommendedDimensionsPerShape) {
  struct Case {
    std::string_view what;
    StatorSlotShape stator;
    RotorSlotShape rotor;
    Boxes expected;
  };
  const Case cases[] = {
      {"pear stator", StatorSlotShape::Pear, RotorSlotShape::Pear, kPearStator},
      {"pear rotor", StatorSlotShape::Pear, RotorSlotShape::Pear, kPearRotor},
      {"flat stator", StatorSlotShape::FlatBottom, RotorSlotShape::Pear,
       {{"Txtbs1", "0.24"}, {"Txths2", "0.64"}, {"Txtbs2", "0.35"}, {"Txtb01", "0.28"}}},
      {"open stator", StatorSlotShape::OpenSlot, RotorSlotShape::Pear,
       {{"Txtbs", "0.35"}, {"Txtb01", "0.35"}, {"Txtb02", "0.12"}, {"Txthr0", "0.13"}}},
      {"oblique stator", StatorSlotShape::ObliqueOpening, RotorSlotShape::Pear,
       {{"Txtbs", "0.35"}, {"Txtb01", "0.22"}, {"Txtr1", "0.08"}, {"Txtr2", "0.05"}}},
      {"flat rotor", StatorSlotShape::Pear, RotorSlotShape::FlatBottom,
       {{"Txthr1", "0.17"}, {"Txthr2", "0.38"}, {"Txtbr1", "0.19"}, {"Txtbr2", "0.09"},
        {"Txtb02", "0.12"}, {"Txthr0", "0.13"}, {"Txtr1", ""}}},
      {"T rotor", StatorSlotShape::Pear, RotorSlotShape::TShape,
       {{"Txthr1", "0.17"}, {"Txthr2", "0.13"}, {"Txthr3", "0.28"}, {"Txtbr1", "0.28"},
        {"Txtbr2", "0.35"}, {"Txtbr3", "0.21"}, {"Txtbr4", "0.13"}}},
      {"oblique rotor", StatorSlotShape::Pear, RotorSlotShape::ObliqueOpening,
       {{"Txthr1", "0.17"}, {"Txthr2", "0.38"}, {"Txtbr1", "0.09"}, {"Txtr2", "0.18"}}},
      {"round rotor", StatorSlotShape::Pear, RotorSlotShape::Round,
       {{"Txtr2", "0.08"}, {"Txtb02", "0.12"}, {"Txthr0", "0.13"}, {"Txthr1", ""}}},
  };
  for (const Case& c : cases) {
    LaminationWindowModel model;
    Fill(model, kMotor);
    model.SelectStatorShape(c.stator);
    model.SelectRotorShape(c.rotor);
    EXPECT_FALSE(model.Recommend().has_value()) << c.what;
    ExpectBoxes(model, c.expected, c.what);
    // A stator shape writes only its own boxes; no double-cage box is touched.
    if (c.stator != StatorSlotShape::Pear) {
      EXPECT_EQ(model.Text("Txtrs"), "") << c.what;
    }
    EXPECT_EQ(model.Text("Txtr0s"), "") << c.what;
  }
}

TEST(LaminationDesign, DoubleCageLeavesTheSingleCageBoxes) {
  struct Case {
    DoubleCageShape shape;
    Boxes expected;
  };
  const Case cases[] = {
      {DoubleCageShape::PearSingleDouble,
       {{"Txtb02s", "0.12"}, {"Txtr0s", "0.16"}, {"Txth0s", "0.21"}, {"Txth1s", "0.59"},
        {"Txtr1s", "0.32"}, {"Txtr2s", "0.16"}, {"Txthr2s", "1.1"}}},
      {DoubleCageShape::RoundSingleDouble,
       {{"Txth1s", "0.63"}, {"Txtr2s", "0.24"}, {"Txtr1s", "keep"}, {"Txthr2s", "keep"}}},
  };
  for (const Case& c : cases) {
    LaminationWindowModel model;
    Fill(model, kMotor);
    Fill(model, {{"Txtr1s", "keep"}, {"Txthr2s", "keep"}, {"Txtr2", "mine"}});
    model.SetDoubleCage(true);
    model.SelectDoubleCageShape(c.shape);
    EXPECT_FALSE(model.Recommend().has_value());
    ExpectBoxes(model, c.expected, "double cage");
    ExpectBoxes(model, {{"Txtb02", ""}, {"Txthr0", ""}, {"Txtr2", "mine"}, {"Txtrs", "0.16"}},
                "single cage untouched");
  }
}

TEST(LaminationDesign, StatorOpeningEdges) {
  struct Case {
    std::string_view q1, di1, d1, di2;  // outer diameter and rotor bore to match the bore
    Boxes expected;
  };
  const Case cases[] = {
      {"48", "6", "10", "3", {{"Txtb01", "0.22"}, {"Txths0", "0.08"}, {"Txths1", "0.1"}}},
      // 0.35/2.5 lies just under 0.14 in double precision.
      {"24", "16", "26", "10", {{"Txtb01", "0.35"}, {"Txths0", "0.13"}, {"Txths1", "0.15"}}},
  };
  for (const Case& c : cases) {
    LaminationWindowModel model;
    Fill(model, kMotor);
    Fill(model, {{"TxtS1", c.q1}, {"TxtDi1", c.di1}, {"TxtD1", c.d1}, {"TxtDi2", c.di2}});
    EXPECT_FALSE(model.Recommend().has_value());
    ExpectBoxes(model, c.expected, c.q1);
  }
}

// The rules of thumb give impossible slots for some motors. The stator and
// the rotor slot are judged apart: the one with a dimension that is not
// positive is refused, naming that dimension, with the focus on the main
// quantity that gives its slot room, and the boxes it would have written are
// emptied; the other is written.
TEST(LaminationDesign, RecommendationNotPositiveIsRefused) {
  using Names = std::vector<std::string_view>;
  const Names pearStator{"Txtb01", "Txths0", "Txths1", "Txtrs", "Txths2", "Txtbs1"};
  const Names flatStator{"Txtb01", "Txths0", "Txths1", "Txtbs1", "Txths2", "Txtbs2"};
  const Names pearRotor{"Txtb02", "Txthr0", "Txtr1", "Txthr1", "Txthr2", "Txtr2"};
  const Names flatRotor{"Txtb02", "Txthr0", "Txthr1", "Txthr2", "Txtbr1", "Txtbr2"};
  struct Case {
    std::string_view what;
    Boxes change;
    std::vector<std::string_view> options;
    std::string message;
    std::string_view focus;
    Names emptied, written;
  };
  const Case cases[] = {
      // A 4-pole 5.5 kW motor with 36/32 slots: r2 would be -0.1; its stator
      // does not depend on the rotor bore.
      {"rotor radius", {{"TxtDi2", "4.8"}}, {"OptZhuanlx"},
       NotPositive("转子槽形尺寸r2") + kStatorWritten, "TxtDi2", pearRotor, pearStator},
      // Too small an outer diameter leaves the stator slot no room; the
      // rotor does not depend on it.
      {"stator radius", {{"TxtD1", "16"}}, {"OptDinglx"}, NotPositive("定子槽形尺寸rs"), "TxtD1",
       pearStator, pearRotor},
      {"stator depth", {{"TxtD1", "16"}}, {"OptDingpd"}, NotPositive("定子槽形尺寸hs2"), "TxtD1",
       flatStator, pearRotor},
      {"rotor bore inside the rotor", {{"TxtDi1", "6"}, {"TxtS1", "48"}}, {"OptZhuanpd"},
       NotPositive("转子槽形尺寸hr2") + kStatorWritten, "TxtDi2", flatRotor, pearStator},
      // Six poles on a 26 cm bore: the rule's tooth is wider than the slot
      // pitch; the double cage is made from the rotor slot pitch alone.
      {"tooth fills the pitch",
       {{"TxtD1", "36.8"}, {"TxtDi1", "26"}, {"Txtg", "0.05"}, {"TxtDi2", "8.5"}, {"TxtS1", "54"},
        {"TxtS2", "44"}, {"Txtp", "6"}},
       {"OptDingpd", "CheYouXiao2"}, ToothFillsThePitch("2.46", "1.51"), "TxtDi1", flatStator,
       {"Txtb02s", "Txtr0s", "Txth0s", "Txth1s", "Txtr1s", "Txtr2s", "Txthr2s"}},
      // Both refused: the stator's message comes first, both parts emptied.
      {"both", {{"TxtDi1", "16"}, {"TxtS1", "24"}}, {"OptDinglx"}, NotPositive("定子槽形尺寸rs"), "TxtD1",
       {"Txtb01", "Txths0", "Txths1", "Txtrs", "Txths2", "Txtbs1", "Txtb02", "Txthr0", "Txtr1",
        "Txthr1", "Txthr2", "Txtr2"},
       {}},
  };
  for (const Case& c : cases) {
    LaminationWindowModel model;
    Fill(model, kMotor);
    Fill(model, c.change);
    for (auto option : c.options) {
      if (option == kLaminationDoubleCageTick) {
        model.SetDoubleCage(true);
      } else {
        ASSERT_TRUE(model.SelectOption(option));
      }
    }
    for (const ToolBoxInfo& box : LaminationWindowModel::BoxTable()) {
      if (box.page >= 0) model.SetText(box.control, "typed");
    }
    auto refusal = model.Recommend();
    ASSERT_TRUE(refusal.has_value()) << c.what;
    EXPECT_EQ(refusal->kind, ToolMessageKind::Error);
    EXPECT_EQ(refusal->text, c.message) << c.what;
    EXPECT_EQ(refusal->focusBox, c.focus) << c.what;
    auto among = [](const Names& names, std::string_view box) {
      return std::find(names.begin(), names.end(), box) != names.end();
    };
    for (const ToolBoxInfo& box : LaminationWindowModel::BoxTable()) {
      if (box.page < 0) continue;
      const std::string& text = model.Text(box.control);
      if (among(c.emptied, box.control)) {
        EXPECT_EQ(text, "") << c.what << " " << box.control;
      } else if (among(c.written, box.control)) {
        EXPECT_GT(ReadLeadingNumber(text), 0.0) << c.what << " " << box.control << " " << text;
      } else {
        EXPECT_EQ(text, "typed") << c.what << " " << box.control;
      }
    }
  }
  // The 36/32 motor: its stator as with the larger bore.
  LaminationWindowModel small;
  Fill(small, kMotor);
  small.SetText("TxtDi2", "4.8");
  ASSERT_TRUE(small.Recommend().has_value());
  ExpectBoxes(small, kPearStator, "stator of the smaller bore");
  // The same motor with a larger rotor bore is recommended in full.
  LaminationWindowModel model;
  Fill(model, kMotor);
  EXPECT_FALSE(model.Recommend().has_value());
  EXPECT_EQ(model.Text("Txtr2"), "0.05");
}

// Each refusable dimension of each shape puts the focus on a main quantity
// its formula depends on, and changing that quantity alone makes the whole
// recommendation sound: the designer following the cursor does not meet the
// same refusal again. The widths at the stator's air gap depend on the bore,
// not on D1; those at the rotor's opening on the bore, not on Di2.
TEST(LaminationDesign, RefusalFocusesAQuantityThatCuresIt) {
  struct Case {
    std::vector<std::string_view> options;  // the tick turns to the double cage
    Boxes change;
    std::string message;
    std::string_view focus, cure;
  };
  // Six poles on a 12.4 cm bore: the stator tooth just fits its pitch, but
  // the rotor teeth fill the circle at the rotor's opening.
  const Boxes crowded{{"TxtDi1", "12.4"}, {"Txtp", "6"}, {"TxtDi2", "7"}};
  // Six poles on the 13.6 cm bore: the rule's tooth is wider than the pitch.
  const std::string sixPoles = ToothFillsThePitch("1.25", "1.19");
  const Boxes sixPolesShallow{{"TxtD1", "17.5"}, {"TxtDi1", "11.2"}, {"Txtg", "0.041"}, {"TxtDi2", "5.6"},
                              {"TxtS1", "36"},   {"TxtS2", "33"},    {"Txtp", "6"}};
  auto rotor = [&](std::string_view dimension) { return NotPositive(dimension) + kStatorWritten; };
  const Case cases[] = {
      {{"OptDinglx"}, {{"TxtD1", "16"}}, NotPositive("定子槽形尺寸rs"), "TxtD1", "21"},
      {{"OptDinglx"}, {{"TxtD1", "18"}}, NotPositive("定子槽形尺寸hs2"), "TxtD1", "21"},
      {{"OptDinglx"}, {{"Txtp", "6"}}, sixPoles, "TxtDi1", "11"},
      {{"OptDingpd"}, {{"Txtp", "6"}}, sixPoles, "TxtDi1", "11"},
      {{"OptDingpd"}, {{"TxtD1", "16"}}, NotPositive("定子槽形尺寸hs2"), "TxtD1", "21"},
      {{"OptDingPK"}, {{"Txtp", "6"}}, sixPoles, "TxtDi1", "11"},
      // The open slot's opening b01 is its bottom width bs1 + 2·hs2·tan α,
      // judged before hs2: the focus goes where that of bs1 or hs2 goes.
      {{"OptDingPK"}, {{"TxtD1", "16"}}, NotPositive("定子槽形尺寸b01"), "TxtD1", "21"},
      {{"OptDingPK"}, {{"TxtD1", "16"}, {"Txtp", "6"}}, sixPoles, "TxtDi1", "11"},
      {{"OptDingXK"}, {{"Txtp", "6"}}, sixPoles, "TxtDi1", "11"},
      {{"OptDingXK"}, {{"TxtD1", "16"}}, NotPositive("定子槽形尺寸hs2"), "TxtD1", "21"},
      {{"OptZhuanlx"}, crowded, rotor("转子槽形尺寸r1"), "TxtDi1", "10"},
      {{"OptZhuanlx"}, {{"TxtDi1", "12"}}, rotor("转子槽形尺寸hr2"), "TxtDi2", "7"},
      {{"OptZhuanlx"}, {{"TxtDi2", "6"}}, rotor("转子槽形尺寸r2"), "TxtDi2", "8"},
      {{"OptZhuanyx"}, crowded, rotor("转子槽形尺寸r2"), "TxtDi1", "10"},
      {{"OptZhuanpd"}, {{"TxtDi1", "12"}}, rotor("转子槽形尺寸hr2"), "TxtDi2", "7"},
      {{"OptZhuanpd"}, crowded, rotor("转子槽形尺寸br1"), "TxtDi1", "10"},
      {{"OptZhuanpd"}, {{"TxtDi2", "7"}}, rotor("转子槽形尺寸br2"), "TxtDi2", "8"},
      {{"OptZhuanTx"}, {{"TxtDi1", "12.2"}}, rotor("转子槽形尺寸hr2"), "TxtDi2", "7"},
      {{"OptZhuanTx"}, crowded, rotor("转子槽形尺寸br3"), "TxtDi1", "10"},
      {{"OptZhuanTx"}, {{"TxtDi2", "7"}}, rotor("转子槽形尺寸br4"), "TxtDi2", "8"},
      {{"OptZhuanXK"}, {{"TxtDi1", "12"}}, rotor("转子槽形尺寸hr2"), "TxtDi2", "7"},
      {{"OptZhuanXK"}, crowded, rotor("转子槽形尺寸br1"), "TxtDi1", "10"},
      {{"OptZhuanXK"}, {{"TxtDi2", "4.8"}}, rotor("转子槽形尺寸r2"), "TxtDi2", "8"},
      // Six poles on an 11.2 cm bore: the rotor's bottom has room only
      // above a bore of 8 cm, and its body only below it; no rotor bore
      // gives both, a smaller bore does.
      {{"OptZhuanTx"}, sixPolesShallow, rotor("转子槽形尺寸br4"), "TxtDi1", "8"},
      {{"OptZhuanpd"}, sixPolesShallow, rotor("转子槽形尺寸br2"), "TxtDi1", "8"},
      {{"OptZhuanlx"}, sixPolesShallow, rotor("转子槽形尺寸r2"), "TxtDi1", "8"},
      // The double cage is made from an eighth of the rotor slot pitch.
      {{"CheYouXiao2", "OptShuanDanli"}, {{"TxtS2", "1000"}}, rotor("转子槽形尺寸r0"), "TxtS2", "32"},
      {{"CheYouXiao2", "OptShuanDanli"}, {{"TxtS2", "300"}}, rotor("转子槽形尺寸r1"), "TxtS2", "32"},
      {{"CheYouXiao2", "OptShuanDanYuan"}, {{"TxtS2", "1000"}}, rotor("转子槽形尺寸r0"), "TxtS2", "32"},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.options.back()) + " " + c.message;
    LaminationWindowModel model;
    Fill(model, kMotor);
    Fill(model, c.change);
    for (auto option : c.options) {
      if (option == kLaminationDoubleCageTick) {
        model.SetDoubleCage(true);
      } else {
        ASSERT_TRUE(model.SelectOption(option)) << what;
      }
    }
    auto refusal = model.Recommend();
    ASSERT_TRUE(refusal.has_value()) << what;
    EXPECT_EQ(refusal->text, c.message) << what;
    EXPECT_EQ(refusal->focusBox, c.focus) << what;
    model.SetText(refusal->focusBox, std::string(c.cure));
    EXPECT_FALSE(model.Recommend().has_value()) << what << " with " << c.focus << " " << c.cure;
  }
}

// The rule's stator tooth (0.085·p + 0.83 + (0.0195·p + 0.0276)·Di1)·Di1/Q1
// outgrows the slot pitch π·Di1/Q1 above a bore that falls with the pole
// count (32.2, 18.7, 12.5 and 8.9 cm for 2 to 8 poles), whatever Q1 and D1:
// there no stator slot of any shape exists, and the message says so with
// both widths, the cursor in the bore.
TEST(LaminationDesign, StatorToothNotNarrowerThanThePitch) {
  struct Case {
    std::string_view what;
    Boxes motor;
    std::string message;  // empty: not refused for the tooth
  };
  const Case cases[] = {
      {"30 kW, 6 poles",
       {{"TxtD1", "36.8"}, {"TxtDi1", "26"}, {"Txtg", "0.05"}, {"TxtDi2", "8.5"}, {"TxtS1", "54"},
        {"TxtS2", "44"}, {"Txtp", "6"}},
       ToothFillsThePitch("2.46", "1.51")},
      {"8 poles",
       {{"TxtD1", "16.8"}, {"TxtDi1", "12.33"}, {"Txtg", "0.037"}, {"TxtDi2", "4.4"}, {"TxtS1", "48"},
        {"TxtS2", "44"}, {"Txtp", "8"}},
       ToothFillsThePitch("0.97", "0.81")},
      {"4 poles", {{"TxtD1", "32.7"}, {"TxtDi1", "21"}, {"TxtS1", "48"}, {"TxtS2", "44"}},
       ToothFillsThePitch("1.48", "1.37")},
      // Just above and just below the bore where the tooth fills the pitch
      // (12.46 cm with 6 poles); below it a pear slot 0.03 wide was written.
      {"6 poles at 12.5", {{"TxtDi1", "12.5"}, {"Txtp", "6"}, {"TxtDi2", "7"}},
       ToothFillsThePitch("1.09", "1.09")},
      {"6 poles at 12.4", {{"TxtDi1", "12.4"}, {"Txtp", "6"}, {"TxtDi2", "7"}}, ""},
  };
  for (const Case& c : cases) {
    for (const auto& option : LaminationWindowModel::StatorOptions()) {
      const std::string what = std::string(c.what) + " " + std::string(option.optionControl);
      LaminationWindowModel model;
      Fill(model, kMotor);
      Fill(model, c.motor);
      ASSERT_TRUE(model.SelectOption(option.optionControl));
      model.SetText("Txths0", "typed");
      auto refusal = model.Recommend();
      if (c.message.empty()) {
        EXPECT_TRUE(!refusal || !refusal->text.starts_with("定子")) << what;
        EXPECT_NE(model.Text("Txths0"), "") << what;
        continue;
      }
      ASSERT_TRUE(refusal.has_value()) << what;
      EXPECT_EQ(refusal->text, c.message) << what;
      EXPECT_EQ(refusal->focusBox, "TxtDi1") << what;
      EXPECT_EQ(model.Text("Txths0"), "") << what << ": the stator part emptied";
    }
  }
}

// Main quantities of plausible laminations: for each pole count the bore
// ratio Di1/D1 and the slot combinations of ordinary motors, over the outer
// diameters of the frame sizes, a gap growing with the diameter (wider for
// two poles) and two shaft bores; combinations whose slot pitches no motor
// has are left out.
struct Lamination {
  static constexpr std::array<std::string_view, 7> kNames{"TxtD1", "TxtDi1", "Txtg", "TxtDi2",
                                                          "TxtS1", "TxtS2",  "Txtp"};
  std::array<std::string, 7> texts;  // in the order of kNames

  Boxes boxes() const {
    Boxes out;
    for (size_t i = 0; i < texts.size(); ++i) out.emplace_back(kNames[i], texts[i]);
    return out;
  }
};

std::vector<Lamination> PlausibleLaminations() {
  struct Poles {
    int p;
    double boreRatios[2];
    std::vector<std::pair<int, int>> slots;  // Q1, Q2
  };
  const Poles poles[] = {
      {2, {0.52, 0.57}, {{24, 20}, {30, 26}, {36, 28}}},
      {4, {0.6, 0.66}, {{24, 22}, {36, 28}, {36, 32}, {48, 44}}},
      {6, {0.64, 0.7}, {{36, 33}, {54, 44}, {72, 58}}},
      {8, {0.66, 0.72}, {{48, 44}, {54, 58}, {72, 58}}},
  };
  const double outer[] = {12, 13, 15.5, 17.5, 21, 26, 29, 32.7, 36.8, 40, 44.5, 52};
  const double shaftRatios[] = {0.24, 0.32};
  auto text = [](double value, double step) { return WriteBackDouble(std::round(value / step) * step); };
  std::vector<Lamination> out;
  for (const Poles& pole : poles) {
    for (double d1 : outer) {
      for (double boreRatio : pole.boreRatios) {
        for (auto [q1, q2] : pole.slots) {
          for (double shaftRatio : shaftRatios) {
            const double di1 = std::round(d1 * boreRatio * 10) / 10;
            const double g = std::round((0.015 + 0.0015 * d1 * (pole.p == 2 ? 1.6 : 1)) * 1000) / 1000;
            const double pitch1 = 3.14159265359 * di1 / q1, pitch2 = 3.14159265359 * (di1 - 2 * g) / q2;
            if (pitch1 < 0.8 || pitch1 > 2.6 || pitch2 < 0.7 || pitch2 > 3) continue;
            out.push_back({{WriteBackDouble(d1), text(di1, 0.1), text(g, 0.001), text(d1 * shaftRatio, 0.1),
                            std::to_string(q1), std::to_string(q2), std::to_string(pole.p)}});
          }
        }
      }
    }
  }
  return out;
}

// What a designer may type into a main quantity's box without leaving the
// proportions of motors: the bore 0.45 to 0.8 of the outer diameter, the
// shaft bore 0.1 to 0.45 of it, slot counts within 40 % of the ones there.
std::vector<std::string> PlausibleValues(std::string_view box, const Lamination& lamination) {
  const double d1 = ReadLeadingNumber(lamination.texts[0]), di1 = ReadLeadingNumber(lamination.texts[1]);
  std::vector<std::string> out;
  // To the half millimetre.
  auto range = [&](double from, double to) {
    for (double v = std::ceil(from * 20) / 20; v <= to; v += 0.05) out.push_back(WriteBackDouble(std::round(v * 20) / 20));
  };
  auto counts = [&](double q) {
    for (long n = std::lround(q * 0.6); n <= std::lround(q * 1.4); ++n) out.push_back(std::to_string(n));
  };
  if (box == "TxtD1") range(di1 / 0.8, di1 / 0.45);
  if (box == "TxtDi1") range(0.45 * d1, 0.8 * d1);
  if (box == "TxtDi2") range(0.1 * d1, 0.45 * d1);
  if (box == "TxtS1") counts(ReadLeadingNumber(lamination.texts[4]));
  if (box == "TxtS2") counts(ReadLeadingNumber(lamination.texts[5]));
  return out;
}

// What a refusal says it refuses: its message up to the dimension's verdict,
// or the whole first clause of the tooth's message.
std::string RefusedCause(const std::string& message) {
  const size_t end = message.find("，");
  return message.substr(0, end);
}

// Over a grid of plausible laminations of 2, 4, 6 and 8 poles with every
// stator and rotor shape, every refusal names its cause and sends the cursor
// to a box where typing a value that keeps the motor's proportions gets past
// it without the same part sending the cursor back there; where the rule's
// tooth fills the slot pitch at the bore, only a bore below the one where it
// does so gets past, and the message says that with both widths.
TEST(LaminationDesign, RefusalsOverPlausibleLaminations) {
  const std::vector<Lamination> grid = PlausibleLaminations();
  ASSERT_GT(grid.size(), 200u);
  const auto& main = Lamination::kNames;
  std::map<std::string, int> seen;  // refusals by kind
  for (const Lamination& lamination : grid) {
    const double di1 = static_cast<float>(ReadLeadingNumber(lamination.texts[1]));
    const double q1 = static_cast<float>(ReadLeadingNumber(lamination.texts[4]));
    const double p = static_cast<float>(ReadLeadingNumber(lamination.texts[6]));
    const double a = 0.085 * p + 0.83, b = 0.0195 * p + 0.0276;
    const double tooth = (a + b * di1) * di1 / q1, pitch = 3.14159265359 * di1 / q1;
    auto cm = [](double width) { return WriteBackDouble(std::floor(width * 100 + 0.5) / 100); };
    for (const auto& stator : LaminationWindowModel::StatorOptions()) {
      std::vector<std::string_view> rotors;
      for (const auto& r : LaminationWindowModel::RotorOptions()) rotors.push_back(r.optionControl);
      for (const auto& c : LaminationWindowModel::DoubleCageOptions()) rotors.push_back(c.optionControl);
      for (std::string_view rotor : rotors) {
        const bool doubleCage = rotor.starts_with("OptShuan");
        const std::string what = std::string(lamination.texts[0]) + "/" + lamination.texts[1] + "/" +
                                 lamination.texts[2] + "/" + lamination.texts[3] + " " + lamination.texts[4] +
                                 "/" + lamination.texts[5] + " p" + lamination.texts[6] + " " +
                                 std::string(stator.optionControl) + " " + std::string(rotor);
        auto made = [&] {
          auto model = std::make_unique<LaminationWindowModel>();
          Fill(*model, lamination.boxes());
          EXPECT_TRUE(model->SelectOption(stator.optionControl));
          model->SetDoubleCage(doubleCage);
          EXPECT_TRUE(model->SelectOption(rotor));
          return model;
        };
        auto model = made();
        const auto refusal = model->Recommend();
        if (!refusal) continue;
        ASSERT_NE(std::find(main.begin(), main.end(), refusal->focusBox), main.end()) << what;
        if (tooth >= pitch) {
          ++seen["tooth"];
          EXPECT_EQ(refusal->text, ToothFillsThePitch(cm(tooth), cm(pitch))) << what;
          EXPECT_EQ(refusal->focusBox, "TxtDi1") << what;
          EXPECT_EQ(model->Text("Txths0"), "") << what;
          // A bore a little below the one where the tooth fills the pitch.
          const std::string cure = WriteBackDouble(std::floor((3.14159265359 - a) / b * 10 - 1) / 10);
          model->SetText("TxtDi1", cure);
          const auto after = model->Recommend();
          EXPECT_TRUE(!after || RefusedCause(after->text) != RefusedCause(refusal->text))
              << what << " with bore " << cure;
          continue;
        }
        const bool rotorRefused = refusal->text.starts_with("转子");
        ++seen[rotorRefused ? "rotor" : "stator"];
        const std::string cause = RefusedCause(refusal->text);
        EXPECT_TRUE(cause.ends_with("计算值不大于零") || cause.ends_with("无法计算")) << what << " " << cause;
        // The rotor's message says the stator was written, and it was.
        EXPECT_EQ(refusal->text.ends_with(kStatorWritten), rotorRefused) << what;
        if (rotorRefused) {
          for (auto box : {"Txths0", "Txtb01", "Txths1", "Txtbs1", "Txths2"})
            EXPECT_GT(ReadLeadingNumber(model->Text(box)), 0.0) << what << " " << box;
        }
        // The designer types values that keep the motor's proportions.
        const std::string& focus = refusal->focusBox;
        std::string cure;
        for (const std::string& typed : PlausibleValues(focus, lamination)) {
          auto tried = made();
          tried->SetText(focus, typed);
          // Past the refusal, and not sent back to the same box by the part
          // it refused.
          const auto after = tried->Recommend();
          if (!after || (RefusedCause(after->text) != cause &&
                         (after->focusBox != focus || after->text.starts_with("转子") != rotorRefused))) {
            cure = typed;
            break;
          }
        }
        EXPECT_FALSE(cure.empty()) << what << ": no plausible " << focus << " gets past " << refusal->text;
      }
    }
  }
  // The grid meets every kind of refusal.
  EXPECT_GT(seen["tooth"], 0);
  EXPECT_GT(seen["stator"], 0);
  EXPECT_GT(seen["rotor"], 0);
}

TEST(LaminationDesign, MainQuantitiesRefusedInOrder) {
  struct Case {
    std::string_view box, text, message;
  };
  const Case cases[] = {
      {"TxtD1", "", "定子直径D1输入错误或没有输入,请重新输入"},
      {"TxtDi1", "0", "定子内径Di1输入错误或没有输入，请重新输入"},
      {"Txtg", "0.51", "气隙尺寸g输入错误或没有输入，请重新输入"},
      {"Txtg", "", "气隙尺寸g输入错误或没有输入，请重新输入"},
      {"TxtDi2", "-1", "转子内径Di2输入错误或没有输入，请重新输入"},
      {"TxtS1", "abc", "定子槽数Q1输入错误或没有输入，请重新输入"},
      {"TxtS2", "0", "转子槽数Q2输入错误或没有输入，请重新输入"},
      {"Txtp", "5", "极数p输入错误或没有输入,应输入偶数,请重新输入"},
      {"Txtp", "", "极数p输入错误或没有输入,应输入偶数,请重新输入"},
      {"TxtD1", "1e39", "定子直径D1输入错误或没有输入,请重新输入"},
  };
  for (const Case& c : cases) {
    LaminationWindowModel model;
    Fill(model, kMotor);
    model.SetText(c.box, std::string(c.text));
    model.SetText("Txtb01", "typed");
    auto refusal = model.Recommend();
    ASSERT_TRUE(refusal.has_value()) << c.box << " " << c.text;
    EXPECT_EQ(refusal->kind, ToolMessageKind::Error);
    EXPECT_EQ(refusal->text, c.message);
    EXPECT_EQ(refusal->focusBox, c.box);
    EXPECT_EQ(model.Text("Txtb01"), "typed") << "nothing written";
  }
  // An empty window stops at the first box.
  LaminationWindowModel empty;
  EXPECT_EQ(empty.Recommend()->focusBox, "TxtD1");
  // Bounds that pass: g = 0.5, p = 6, on motors whose round rotor slots
  // the rules of thumb can still give.
  for (const Boxes& change : {Boxes{{"Txtg", "0.5"}},
                              Boxes{{"Txtp", "6"}, {"TxtD1", "14"}, {"TxtDi1", "8"}, {"TxtDi2", "3"}}}) {
    LaminationWindowModel model;
    Fill(model, kMotor);
    Fill(model, change);
    model.SelectRotorShape(RotorSlotShape::Round);
    EXPECT_FALSE(model.Recommend().has_value()) << change[0].first;
  }
}

TEST(LaminationDesign, ClearEmptiesOnlyTheMainBoxes) {
  LaminationWindowModel model;
  Fill(model, kMotor);
  model.SelectStatorShape(StatorSlotShape::FlatBottom);
  ASSERT_FALSE(model.Recommend().has_value());
  std::vector<std::string_view> changed;
  model.SetListener([&](const ToolChangeEvent& e) { changed.push_back(e.control); });
  model.Clear();
  EXPECT_EQ(changed, (std::vector<std::string_view>{"TxtD1", "TxtDi1", "Txtg", "TxtDi2", "Txtp",
                                                    "TxtS1", "TxtS2"}));
  EXPECT_EQ(model.Text("Txtbs2"), "0.35");
  EXPECT_TRUE(model.IsSelected("OptDingpd"));
}

TEST(LaminationDesign, KeysFollowTheFocusOrder) {
  LaminationWindowModel model;
  auto key = [&model](std::string_view box, int typed) {
    return DecideKey(model.FindBox(box)->keys, model.Text(box), typed);
  };
  model.SetText("Txtp", "4");
  EXPECT_TRUE(key("Txtp", kKeyEnter).moveOn);
  EXPECT_EQ(model.NextInOrder("Txtp"), "CmdOK");
  EXPECT_FALSE(key("TxtD1", kKeyEnter).moveOn) << "empty box stays";
  EXPECT_FALSE(key("TxtS1", '.').accept) << "integer box";
  EXPECT_TRUE(key("TxtD1", '.').accept);
  model.SetText("TxtD1", "2.1");
  EXPECT_FALSE(key("TxtD1", '.').accept) << "second point";
  // Grey boxes are skipped: pear stator, so bs2 and bs are passed over, on
  // to the rotor page's selected option.
  model.SetText("Txtrs", "0.2");
  EXPECT_TRUE(key("Txtrs", kKeyEnter).moveOn);
  EXPECT_EQ(model.NextInOrder("Txtrs"), "OptZhuanlx");
}

}  // namespace
}  // namespace merivant
