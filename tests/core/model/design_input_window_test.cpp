/*
 * Tests InputWindowModel over a DesignInput it holds by reference. Building the model resets the
 * record and applies the load selections. Each call to SelectOption, SetText, SetDoubleCage or
 * FocusEntered can then rewrite other boxes, change which boxes are enabled, and report every
 * change to a listener. Enabling follows the selected shape options and the double-cage tick.
 * NextInOrder skips grey boxes, options that are not selected, and the rotor frame while the tick
 * is set. KeysPerBox runs DecideKey with each control's KeyRule and then uses the model's walk to
 * find where Enter moves focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/input_window_model.h"
#include "model/key_rules.h"

namespace merivant {
namespace {

class InputWindow : public ::testing::Test {
 protected:
  DesignInput input;
  // model is declared after input, so it is built after input and can take it in its constructor.
  // Tests read their results straight from input.
  InputWindowModel model{input};

  // "W" white, "G" grey for each box, in the order given.
  std::string Colours(std::initializer_list<std::string_view> boxes) const {
    std::string out;
    // One letter per box lets a whole row of colours be compared in a single string.
    for (auto box : boxes) out += model.IsEnabled(box) ? 'W' : 'G';
    return out;
  }
};

TEST_F(InputWindow, CreationResetsTheRecordAndAppliesLoadSelections) {
  // These values are set before a second model is built. Its constructor puts the record back to
  // its initial texts and clears doubleCage.
  input.SetText("TxtD1", "20");
  input.doubleCage = true;
  InputWindowModel fresh(input);
  EXPECT_EQ(input.Text("TxtD1"), "");
  EXPECT_FALSE(input.doubleCage);
  EXPECT_EQ(input.Text("TxtAl"), "4.34");
  EXPECT_EQ(input.grade, "DR490-50");
  EXPECT_TRUE(fresh.IsSelected("OptBClass"));
  EXPECT_TRUE(fresh.IsSelected("OptFan"));
  EXPECT_TRUE(fresh.IsSelected("OptShuanDanli"));
  EXPECT_FALSE(fresh.IsSelected("CheYouXiao2"));
  // TxtALwai stays grey while doubleCage is false, and CmdBack is disabled from the start.
  EXPECT_FALSE(fresh.IsEnabled("TxtALwai"));
  EXPECT_FALSE(fresh.IsEnabled("CmdBack"));
  EXPECT_TRUE(fresh.IsEnabled("FrmZhuanzipan"));
  // The T-family sketch starts at 0 before any T option is selected.
  EXPECT_EQ(fresh.TFamilyPicture(), 0);
}

TEST_F(InputWindow, EnablingPerShape) {
  const std::initializer_list<std::string_view> rotor{
      "Txtb02", "Txthr0", "Txthr1", "Txthr2", "Txthr3", "Txtr1",
      "Txtr2",  "Txtbr1", "Txtbr2", "Txtbr3", "Txtbr4"};
  const std::initializer_list<std::string_view> stator{"Txths0", "Txtb01", "Txths1", "Txtbs1",
                                                       "Txths2", "Txtrs",  "Txtbs2", "Txtbs"};
  const std::initializer_list<std::string_view> cage{"Txtb02s", "Txtr0s", "Txtr2s", "Txth0s",
                                                     "Txth1s",  "Txtr1s", "Txthr2s"};
  const std::initializer_list<std::string_view> ducts{"TxtNvDing", "TxtBvDing", "TxtNvZhuan",
                                                      "TxtBvZhuan"};
  struct Case {
    std::string_view option;
    std::initializer_list<std::string_view> boxes;
    std::string_view colours;
  };
  // Each selection applies on top of the ones before it, but only the boxes of the chosen option's
  // own group are compared.
  const Case cases[] = {
      {"OptZhuanXK", rotor, "WWWWGGWWGGG"},
      {"OptZhuanpd", rotor, "WWWWGGGWWGG"},
      {"OptZhuanTx(0)", rotor, "WWWWWGGWWWW"},
      {"OptZhuanTx(1)", rotor, "WWGWWGGGGWW"},
      {"OptZhuanTx(2)", rotor, "WWWWWGGWWWW"},
      {"OptZhuanyx", rotor, "WWGGGGWGGGG"},
      {"OptZhuanlx", rotor, "WWGWGWWGGGG"},
      {"OptDingpd", stator, "WWWWWGWG"},
      {"OptDingPK", stator, "WWWWWGGW"},
      {"OptDingXK", stator, "WWWWWGGW"},
      {"OptDinglx", stator, "WWWWWWGG"},
      {"OptShuanYuan", cage, "WWWWWGG"},
      {"OptShuanDanYuan", cage, "WWWWWGG"},
      {"OptShuanli", cage, "WWWWWWW"},
      {"OptFengYouB", ducts, "WWWW"},
      {"OptFengWu", ducts, "GGGG"},
      {"OptFengYouJ", ducts, "WWWW"},
  };
  // The starting colours equal the OptZhuanlx and OptDinglx rows and the OptFengWu row, which fits
  // the Pear shapes and NoDucts of the fresh record.
  EXPECT_EQ(Colours(rotor), "WWGWGWWGGGG");
  EXPECT_EQ(Colours(stator), "WWWWWWGG");
  EXPECT_EQ(Colours(ducts), "GGGG");
  for (const Case& c : cases) {
    ASSERT_TRUE(model.SelectOption(c.option)) << c.option;
    EXPECT_EQ(Colours(c.boxes), c.colours) << c.option;
  }
  // OptZhuanlx, the last rotor option selected, leaves the shape at Pear; OptFengYouJ, the last
  // duct option, gives Staggered.
  EXPECT_EQ(input.rotorShape, RotorSlotShape::Pear);
  EXPECT_EQ(input.ducts, DuctLayout::Staggered);
}

TEST_F(InputWindow, TFamilySketchAndDoubleCageTick) {
  // TFamilyPicture follows the index of the last OptZhuanTx option selected: OptZhuanTx(1) gives
  // 1.
  model.SelectOption("OptZhuanTx(1)");
  EXPECT_EQ(model.TFamilyPicture(), 1);
  model.SelectOption("OptZhuanyx");  // not of the T family: sketch stays
  EXPECT_EQ(model.TFamilyPicture(), 1);
  model.SelectOption("OptZhuanTx(2)");
  EXPECT_EQ(model.TFamilyPicture(), 2);

  // The tick disables the rotor frame FrmZhuanzipan but leaves each box's own flag alone. Focus
  // therefore checks both the box and its frame, and it moves to the cage boxes such as Txth0s.
  model.SetDoubleCage(true);
  EXPECT_TRUE(input.doubleCage);
  EXPECT_FALSE(model.IsEnabled("FrmZhuanzipan"));
  EXPECT_TRUE(model.IsEnabled("TxtALwai"));
  EXPECT_TRUE(model.IsEnabled("Txthr0"));  // boxes keep their own colour
  EXPECT_FALSE(model.CanTakeFocus("Txthr0"));
  EXPECT_FALSE(model.CanTakeFocus("OptZhuanTx(2)"));
  EXPECT_TRUE(model.CanTakeFocus("Txth0s"));
  model.SetDoubleCage(false);
  EXPECT_TRUE(model.IsEnabled("FrmZhuanzipan"));
  EXPECT_FALSE(model.IsEnabled("TxtALwai"));
  EXPECT_TRUE(model.CanTakeFocus("Txthr0"));
}

TEST_F(InputWindow, OutputPowerPresets) {
  struct Case {
    std::string_view cooling;
    std::string power;
    std::string_view mechanical;
    std::string_view stray;
  };
  // The stray loss in TxtZahao is 2% of the power in every readable case, e.g. 5500 → 110 and
  // 30001 → 600.02. The mechanical loss depends on cooling: water with 5500 gives 412.5 = 0.075 ×
  // 5500. Empty or unreadable power writes "0" to both boxes.
  const Case cases[] = {
      {"OptFan", "5500", "51.15", "110"},
      {"OptWater", "5500", "412.5", "110"},
      {"OptFan", "4000", "37.19", "80"},       // product just below 3720 floors to 3719
      {"OptFan", "100000", "650.99", "2000"},  // k = 0.7 in single precision
      {"OptFan", "37000", "65.1", "740"},
      {"OptFan", "60000", "279", "1200"},
      {"OptFan", "30000", "279", "600"},
      {"OptFan", "30001", "0", "600.02"},  // k just above 0
      {"OptAutoCool", "", "0", "0"},
      {"OptFan", "abc", "0", "0"},
      {"OptFan", "1e39", "0", "0"},  // beyond a single: cannot be read
  };
  for (const Case& c : cases) {
    model.SelectOption(c.cooling);
    // TxtPfw is set to 7 first to show that the power change overwrites the box rather than
    // filling it only when empty.
    model.SetText("TxtPfw", "7");  // the power change overwrites whatever was typed
    model.SetText("TxtP2n", c.power);
    EXPECT_EQ(input.Text("TxtPfw"), c.mechanical) << c.cooling << " " << c.power;
    EXPECT_EQ(input.Text("TxtZahao"), c.stray) << c.cooling << " " << c.power;
  }
  // A cooling mode chosen afterwards leaves the boxes as they are.
  model.SetText("TxtP2n", "5500");
  // Changing cooling afterwards does not recompute: the box keeps the fan value 51.15 instead of
  // water's 412.5.
  model.SelectOption("OptWater");
  EXPECT_EQ(input.Text("TxtPfw"), "51.15");
}

TEST_F(InputWindow, FocusPresets) {
  model.SelectOption("OptWater");
  model.SetText("TxtP2n", "5500");
  struct Case {
    std::string_view box;
    std::string before;
    std::string_view after;
  };
  // With water cooling and 5500, an empty TxtPfw gets 299.75 = 5500 × 0.0545, and "0.0" counts as
  // unset there too. TxtAl keeps "0", and TxtZahao keeps a typed value; each box is filled only
  // when it is empty.
  const Case cases[] = {
      {"TxtPfw", "", "299.75"},  // the submersible factor of an empty box
      {"TxtPfw", "0.0", "299.75"},
      {"TxtPfw", "-5", "-5"},
      {"TxtPfw", "12", "12"},
      {"TxtZahao", "", "110"},
      {"TxtZahao", "3", "3"},
      {"TxtAl", "", "4.34"},
      {"TxtAl", " ", " "},  // blanks are not empty
      {"TxtAl", "0", "0"},
  };
  for (const Case& c : cases) {
    model.SetText(c.box, c.before);
    model.FocusEntered(c.box);
    EXPECT_EQ(input.Text(c.box), c.after) << c.box << " '" << c.before << "'";
  }

  // With class F, an empty TxtAl gets 4.91 instead of 4.34. TxtALwai gets 5.4 under F and 4.7
  // under E, but only once the double cage enables it.
  model.SelectOption("OptFClass");
  model.SetText("TxtAl", "");
  model.FocusEntered("TxtAl");
  EXPECT_EQ(input.Text("TxtAl"), "4.91");
  model.FocusEntered("TxtALwai");  // grey without the double cage: no focus, no preset
  EXPECT_EQ(input.Text("TxtALwai"), "");
  model.SetDoubleCage(true);
  model.FocusEntered("TxtALwai");
  EXPECT_EQ(input.Text("TxtALwai"), "5.4");
  model.SelectOption("OptEClass");
  model.SetText("TxtALwai", "");
  model.FocusEntered("TxtALwai");
  EXPECT_EQ(input.Text("TxtALwai"), "4.7");
}

TEST_F(InputWindow, RotorConstructionPresetReplacesResistivity) {
  model.SetText("TxtAl", "3.1");
  // Selecting a rotor construction overwrites TxtAl whatever it holds: 3.1 becomes 2.17 for
  // OptTongZhuan and 4.34 for OptAlZhuan.
  model.SelectOption("OptTongZhuan");
  EXPECT_EQ(input.Text("TxtAl"), "2.17");
  model.SelectOption("OptHClass");  // the class alone changes nothing
  EXPECT_EQ(input.Text("TxtAl"), "2.17");
  model.SetText("TxtAl", "3.1");
  model.SelectOption("OptAlZhuan");
  EXPECT_EQ(input.Text("TxtAl"), "4.34");
  // Clicking the selected option again is no new selection: the typed value stays.
  model.SetText("TxtAl", "3.2");
  model.SelectOption("OptAlZhuan");
  EXPECT_EQ(input.Text("TxtAl"), "3.2");
  model.SetText("TxtAl", "4.34");
  model.FocusEntered("TxtAl");  // not empty: class F/H preset does not apply
  EXPECT_EQ(input.Text("TxtAl"), "4.34");
}

TEST_F(InputWindow, SelectionsCopiedFromAnotherWindow) {
  // SelectOption returns false for names outside this window's groups and changes nothing.
  EXPECT_FALSE(model.SelectOption("OptDanLian"));  // a design-data window option
  EXPECT_FALSE(model.SelectOption("OptNothing"));
  // SetOptionValue returns true for a known option. Clearing an option that is not selected leaves
  // its group alone, while clearing the selected one leaves the group empty (nullopt).
  EXPECT_TRUE(model.SetOptionValue("OptEClass", false));  // not selected: nothing
  EXPECT_EQ(input.insulation, InsulationClass::ClassB);
  EXPECT_TRUE(model.SetOptionValue("OptBClass", false));
  EXPECT_EQ(input.insulation, std::nullopt);
  EXPECT_FALSE(model.IsSelected("OptBClass"));

  // CmbCL accepts only an exact grade name, and SetGradeIndex(10) is out of range; both return
  // false and keep the grade. "DW540-50" sits at index 7.
  EXPECT_FALSE(model.SetText("CmbCL", "dr490-50"));  // exact comparison
  EXPECT_FALSE(model.SetGradeIndex(10));
  EXPECT_EQ(input.grade, "DR490-50");
  EXPECT_TRUE(model.SetText("CmbCL", "DW540-50"));
  EXPECT_EQ(input.GradeIndex(), 7);
}

TEST_F(InputWindow, ListenerSeesEveryChange) {
  std::vector<std::pair<InputChange, std::string>> seen;
  // The listener receives events in the order the model makes them. The power change reports its
  // own text first and then the two presets it writes.
  model.SetListener([&](const InputChangeEvent& e) { seen.emplace_back(e.what, e.control); });
  model.SetText("TxtP2n", "5500");
  using C = InputChange;
  EXPECT_EQ(seen, (std::vector<std::pair<C, std::string>>{
                      {C::Text, "TxtP2n"}, {C::Text, "TxtPfw"}, {C::Text, "TxtZahao"}}));
  seen.clear();
  // The selection first unchecks the old OptZhuanlx and then checks OptZhuanXK. Enabled events
  // follow only for boxes whose colour changes: from "WWGWGWWGGGG" to "WWWWGGWWGGG", these are
  // Txthr1, Txtr1 and Txtbr1.
  model.SelectOption("OptZhuanXK");
  EXPECT_EQ(seen, (std::vector<std::pair<C, std::string>>{{C::Checked, "OptZhuanlx"},
                                                           {C::Checked, "OptZhuanXK"},
                                                           {C::Enabled, "Txthr1"},
                                                           {C::Enabled, "Txtr1"},
                                                           {C::Enabled, "Txtbr1"}}));
  seen.clear();
  model.SetDoubleCage(false);  // no change, no action
  model.SetText("TxtD1", "");  // same text
  EXPECT_TRUE(seen.empty());
  // Setting the tick reports the check box first and then the two controls whose enabling it
  // flips.
  model.SetDoubleCage(true);
  EXPECT_EQ(seen, (std::vector<std::pair<C, std::string>>{{C::Checked, "CheYouXiao2"},
                                                           {C::Enabled, "FrmZhuanzipan"},
                                                           {C::Enabled, "TxtALwai"}}));
}

TEST_F(InputWindow, FocusOrder) {
  // There are 87 stops, the same number as the control descriptions checked at the end of the
  // document.
  EXPECT_EQ(InputWindowModel::FocusOrder().size(), 87u);
  struct Case {
    std::string_view from;
    std::string_view next;
  };
  auto check = [&](std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(model.NextInOrder(c.from), c.next) << c.from;
  };
  // Runs in the state right after creation: class B and fan cooling are selected, the ducts are
  // grey, and the double cage is off.
  check({
      {"OptBClass", "OptFan"},       // only the selected option of a group
      {"OptFengWu", "TxtType"},      // grey duct boxes are skipped
      {"TxtCosn", "TxtD1"},
      {"TxtAl", "Txths0"},           // TxtALwai is grey
      {"Txtrs", "Txthr0"},
      {"Txtr2", "Cmdok"},            // after the last white box of page 3
      {"Cmdok", "OptAlZhuan"},
      {"OptAlZhuan", "OptDinglx"},
      {"Command2", "OptZhuanlx"},    // CmdBack is always disabled
      {"OptZhuanlx", "Txth0s"},
      {"OptShuanDanli", "CheYouXiao2"},
      {"CheYouXiao2", "OptBClass"},  // rotor T options not selected; round to the start
  });
  // Shift+Tab walks the same stops backwards.
  EXPECT_EQ(model.NextInOrder("TxtD1", false), "TxtCosn");
  EXPECT_EQ(model.NextInOrder("OptFan", false), "OptBClass");
  EXPECT_EQ(model.NextInOrder("OptBClass", false), "CheYouXiao2");
  // OptDingpd turns the stator row into "WWWWWGWG" and OptFengYouB makes the duct boxes white. The
  // tick greys the rotor frame. Clearing OptBClass leaves the insulation group empty, so its stop
  // becomes its first option, OptEClass, which is also where an unknown name starts.
  model.SelectOption("OptDingpd");
  model.SelectOption("OptFengYouB");
  model.SetDoubleCage(true);
  model.SetOptionValue("OptBClass", false);
  check({
      {"OptFengYouB", "TxtNvDing"},
      {"TxtAl", "TxtALwai"},
      {"Txtbs2", "Txtb01"},       // comes after Txtbs2 in the order
      {"Txtb01", "Txtbs1"},
      {"Txtbs1", "Cmdok"},        // rotor page disabled by the tick
      {"Command2", "Txth0s"},
      {"CheYouXiao2", "OptEClass"},  // group without selection: its first option
      {"Unknown", "OptEClass"},
  });
}

TEST_F(InputWindow, KeysPerBox) {
  struct Case {
    std::string_view box;
    std::string text;
    char32_t key;
    bool accept;
    bool moveOn;
    int page;  // -1: no page turn
    std::string_view next;
  };
  // Integer boxes take digits and Backspace but no point, minus or control characters. Decimal
  // boxes take one point and no exponent or blank. On both, Enter moves on only when the value
  // reads as a nonzero number; "3abc" reads as 3. TxtCosn moves on with 1.2 but turns the page
  // only with 0.85. The Free box TxtALwai accepts Enter without moving, and CmbCL moves on only
  // when a grade is held.
  const Case cases[] = {
      // integer boxes
      {"Txtf", "", U'5', true, false, -1, ""},
      {"Txtf", "", kKeyBackspace, true, false, -1, ""},
      {"Txtf", "", U'.', false, false, -1, ""},
      {"Txtp", "4", U'-', false, false, -1, ""},
      {"Txtp", "4", 3, false, false, -1, ""},  // Ctrl+C
      {"Txtp", "4", kKeyEnter, false, true, -1, "TxtP2n"},
      {"Txtp", "0", kKeyEnter, false, false, -1, ""},
      // decimal boxes
      {"TxtU", "", U'.', true, false, -1, ""},
      {"TxtU", "12", U'.', true, false, -1, ""},
      {"TxtU", "1.5", U'.', false, false, -1, ""},
      {"TxtU", "1.5", U'7', true, false, -1, ""},
      {"TxtU", "1", U'e', false, false, -1, ""},
      {"TxtU", "1", U' ', false, false, -1, ""},
      {"TxtS1", "36", U'.', true, false, -1, ""},  // counts take a decimal point too
      {"TxtU", "380", kKeyEnter, false, true, -1, "Txtf"},
      {"TxtU", "3abc", kKeyEnter, false, true, -1, "Txtf"},
      {"TxtU", "", kKeyEnter, false, false, -1, ""},
      {"TxtU", ".", kKeyEnter, false, false, -1, ""},
      {"TxtU", "0.000", kKeyEnter, false, false, -1, ""},
      {"TxtU", "1e999", kKeyEnter, false, false, -1, ""},
      // page-turning boxes
      {"TxtCosn", "0.85", kKeyEnter, false, true, 1, "TxtD1"},
      {"TxtCosn", "1.2", kKeyEnter, false, true, -1, "TxtD1"},
      {"TxtCosn", "0", kKeyEnter, false, false, -1, ""},
      {"TxtCosn", "", kKeyEnter, false, false, -1, ""},
      {"TxtCosn", "0.8", U'.', false, false, -1, ""},
      {"TxtAl", "4.34", kKeyEnter, false, true, 2, "Txths0"},
      {"TxtAl", "0", kKeyEnter, false, false, -1, ""},
      {"Txtrs", "0.5", kKeyEnter, false, true, 3, "Txthr0"},
      {"Txtbs", "0.5", kKeyEnter, false, true, 3, "Txthr0"},
      // unfiltered boxes
      {"TxtType", "", kKeyEnter, false, true, -1, "TxtU"},
      {"TxtType", "", U'Y', true, false, -1, ""},
      {"TxtALwai", "", U'x', true, false, -1, ""},
      {"TxtALwai", "5", kKeyEnter, true, false, -1, ""},
      {"CmbCL", "DR490-50", kKeyEnter, false, true, -1, "TxtPfw"},
      {"CmbCL", "", kKeyEnter, false, false, -1, ""},
  };
  for (const Case& c : cases) {
    // The text is written straight into the record, bypassing the model's presets and listener.
    input.SetText(c.box, c.text);
    SCOPED_TRACE(std::string(c.box) + " '" + c.text + "' key " + std::to_string(c.key));
    // The window's filter: the rule of the control's kind over what it
    // holds, then the model's walk where Enter moves on.
    const InputControlInfo* info = InputWindowModel::FindControl(c.box);
    ASSERT_NE(info, nullptr);
    // The Grade rule looks at the grade text, text boxes at their own text, and any other kind at
    // an empty string.
    const std::string held = info->keys == KeyRule::Grade ? input.grade
                             : info->kind == InputControlKind::TextBox ? input.Text(c.box)
                                                                       : std::string();
    const KeyDecision out = DecideKey(info->keys, held, static_cast<int>(c.key));
    EXPECT_EQ(out.accept, c.accept);
    EXPECT_EQ(out.moveOn, c.moveOn);
    // The table's turnPage counts only when DecideKey reports a page turn; otherwise the case
    // expects -1.
    EXPECT_EQ(out.turnsPage ? info->turnPage : -1, c.page);
    // The next stop is checked only when Enter moves on, so it follows the model's current
    // enabling, not the key rule.
    EXPECT_EQ(out.moveOn ? model.NextInOrder(c.box) : std::string_view(), c.next);
  }
}

TEST(InputWindowControls, EveryControlOfTheOrderIsDescribedOnItsPage) {
  // Every stop of the focus order must have a description. Pages here run up to 4, and Cmdok has
  // page -1.
  for (auto name : InputWindowModel::FocusOrder()) {
    EXPECT_NE(InputWindowModel::FindControl(name), nullptr) << name;
  }
  EXPECT_EQ(InputWindowModel::Controls().size(), 87u);
  struct Case {
    std::string_view control;
    int page;
    KeyRule keys;
    std::string_view caption;
  };
  for (const Case& c : {Case{"Txtp", 0, KeyRule::Integer, "电机极数"},
                        Case{"OptFengYouJ", 0, KeyRule::None, "有并且交错"},
                        Case{"TxtALwai", 1, KeyRule::Free, "外层导体电阻率"},
                        Case{"CmbCL", 1, KeyRule::Grade, "请选择冲片材料"},
                        Case{"Txtbs2", 2, KeyRule::DecimalTurnPage, "bs2 ="},
                        Case{"OptZhuanTx(1)", 3, KeyRule::None, "转子刀形槽"},
                        Case{"Txthr2s", 4, KeyRule::Decimal, "hr2 ="},
                        Case{"Cmdok", -1, KeyRule::None, "下一步(&N)"}}) {
    const InputControlInfo* info = InputWindowModel::FindControl(c.control);
    ASSERT_NE(info, nullptr) << c.control;
    EXPECT_EQ(info->page, c.page) << c.control;
    EXPECT_EQ(info->keys, c.keys) << c.control;
    EXPECT_EQ(info->caption, c.caption) << c.control;
  }
  // FindControl's result is dereferenced without a check, so Txtp must exist, which the case loop
  // above already asserted.
  EXPECT_EQ(InputWindowModel::FindControl("Txtp")->tooltip, "应输入偶数");
}

}  // namespace
}  // namespace merivant
