#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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
    std::string_view message, focus;
    Names emptied, written;
  };
  const Case cases[] = {
      // A 4-pole 5.5 kW motor with 36/32 slots: r2 would be -0.1; its stator
      // does not depend on the rotor bore.
      {"rotor radius", {{"TxtDi2", "4.8"}}, {"OptZhuanlx"},
       "转子槽形尺寸r2计算值不大于零，请检查“输入参数”的数据，请重新输入", "TxtDi2", pearRotor,
       pearStator},
      // Too small an outer diameter leaves the stator slot no room; the
      // rotor does not depend on it.
      {"stator radius", {{"TxtD1", "16"}}, {"OptDinglx"},
       "定子槽形尺寸rs计算值不大于零，请检查“输入参数”的数据，请重新输入", "TxtD1", pearStator,
       pearRotor},
      {"stator depth", {{"TxtD1", "16"}}, {"OptDingpd"},
       "定子槽形尺寸hs2计算值不大于零，请检查“输入参数”的数据，请重新输入", "TxtD1", flatStator,
       pearRotor},
      {"rotor bore inside the rotor", {{"TxtDi1", "6"}, {"TxtS1", "48"}}, {"OptZhuanpd"},
       "转子槽形尺寸hr2计算值不大于零，请检查“输入参数”的数据，请重新输入", "TxtDi2", flatRotor,
       pearStator},
      // Both refused: the stator's message comes first, both parts emptied.
      {"both", {{"TxtDi1", "16"}, {"TxtS1", "24"}}, {"OptDinglx"},
       "定子槽形尺寸rs计算值不大于零，请检查“输入参数”的数据，请重新输入", "TxtD1",
       {"Txtb01", "Txths0", "Txths1", "Txtrs", "Txths2", "Txtbs1", "Txtb02", "Txthr0", "Txtr1",
        "Txthr1", "Txthr2", "Txtr2"},
       {}},
  };
  for (const Case& c : cases) {
    LaminationWindowModel model;
    Fill(model, kMotor);
    Fill(model, c.change);
    for (auto option : c.options) ASSERT_TRUE(model.SelectOption(option));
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
    std::string_view refused, focus, cure;
  };
  // Six poles on a 12.6 cm bore: the rotor teeth fill the circle at the
  // opening.
  const Boxes crowded{{"TxtDi1", "12.6"}, {"Txtp", "6"}, {"TxtDi2", "7"}};
  const Case cases[] = {
      {{"OptDinglx"}, {{"TxtD1", "16"}}, "定子槽形尺寸rs", "TxtD1", "21"},
      {{"OptDinglx"}, {{"TxtD1", "18"}}, "定子槽形尺寸hs2", "TxtD1", "21"},
      {{"OptDinglx"}, {{"Txtp", "6"}}, "定子槽形尺寸bs1", "TxtDi1", "11"},
      {{"OptDingpd"}, {{"Txtp", "6"}}, "定子槽形尺寸bs1", "TxtDi1", "11"},
      {{"OptDingpd"}, {{"TxtD1", "16"}}, "定子槽形尺寸hs2", "TxtD1", "21"},
      {{"OptDingPK"}, {{"Txtp", "6"}}, "定子槽形尺寸bs1", "TxtDi1", "11"},
      // The open slot's opening b01 is its bottom width bs1 + 2·hs2·tan α,
      // judged before hs2: the focus goes where that of bs1 or hs2 goes.
      {{"OptDingPK"}, {{"TxtD1", "16"}}, "定子槽形尺寸b01", "TxtD1", "21"},
      {{"OptDingPK"}, {{"TxtD1", "16"}, {"Txtp", "6"}}, "定子槽形尺寸b01", "TxtDi1", "11"},
      {{"OptDingXK"}, {{"Txtp", "6"}}, "定子槽形尺寸bs1", "TxtDi1", "11"},
      {{"OptDingXK"}, {{"TxtD1", "16"}}, "定子槽形尺寸hs2", "TxtD1", "21"},
      {{"OptZhuanlx"}, crowded, "转子槽形尺寸r1", "TxtDi1", "10"},
      {{"OptZhuanlx"}, {{"TxtDi1", "12"}}, "转子槽形尺寸hr2", "TxtDi2", "7"},
      {{"OptZhuanlx"}, {{"TxtDi2", "6"}}, "转子槽形尺寸r2", "TxtDi2", "8"},
      {{"OptZhuanyx"}, crowded, "转子槽形尺寸r2", "TxtDi1", "10"},
      {{"OptZhuanpd"}, {{"TxtDi1", "12"}}, "转子槽形尺寸hr2", "TxtDi2", "7"},
      {{"OptZhuanpd"}, crowded, "转子槽形尺寸br1", "TxtDi1", "10"},
      {{"OptZhuanpd"}, {{"TxtDi2", "7"}}, "转子槽形尺寸br2", "TxtDi2", "8"},
      {{"OptZhuanTx"}, {{"TxtDi1", "12.2"}}, "转子槽形尺寸hr2", "TxtDi2", "7"},
      {{"OptZhuanTx"}, crowded, "转子槽形尺寸br3", "TxtDi1", "10"},
      {{"OptZhuanTx"}, {{"TxtDi2", "7"}}, "转子槽形尺寸br4", "TxtDi2", "8"},
      {{"OptZhuanXK"}, {{"TxtDi1", "12"}}, "转子槽形尺寸hr2", "TxtDi2", "7"},
      {{"OptZhuanXK"}, crowded, "转子槽形尺寸br1", "TxtDi1", "10"},
      {{"OptZhuanXK"}, {{"TxtDi2", "4.8"}}, "转子槽形尺寸r2", "TxtDi2", "8"},
      // The double cage is made from an eighth of the rotor slot pitch.
      {{"CheYouXiao2", "OptShuanDanli"}, {{"TxtS2", "1000"}}, "转子槽形尺寸r0", "TxtS2", "32"},
      {{"CheYouXiao2", "OptShuanDanli"}, {{"TxtS2", "300"}}, "转子槽形尺寸r1", "TxtS2", "32"},
      {{"CheYouXiao2", "OptShuanDanYuan"}, {{"TxtS2", "1000"}}, "转子槽形尺寸r0", "TxtS2", "32"},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.options.back()) + " " + std::string(c.refused);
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
    EXPECT_EQ(refusal->text,
              std::string(c.refused) + "计算值不大于零，请检查“输入参数”的数据，请重新输入")
        << what;
    EXPECT_EQ(refusal->focusBox, c.focus) << what;
    model.SetText(refusal->focusBox, std::string(c.cure));
    EXPECT_FALSE(model.Recommend().has_value()) << what << " with " << c.focus << " " << c.cure;
  }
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
