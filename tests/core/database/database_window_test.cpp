// The database window's rules without widgets: what each box takes from the
// keyboard, its caption, the texts shown while no record set exists, the
// options the load selects, the focus order and its walk, the coded groups
// and the codes a new record is stored with; and the query window's order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/database_window_model.h"
#include "database/query_condition.h"
#include "model/design_data_window_model.h"

namespace merivant {
namespace {

std::vector<std::string_view> ControlsOfKind(InputControlKind kind) {
  std::vector<std::string_view> out;
  for (std::string_view name : DatabaseWindowModel::FocusOrder())
    if (DatabaseWindowModel::FindControl(name)->kind == kind) out.push_back(name);
  return out;
}

TEST(DatabaseWindowControls, KeysOfEveryBox) {
  const std::vector<std::string_view> integer{"Txtp",     "TxtS1",     "TxtS2", "TxtZhiLu",
                                              "TxtBing",  "TxtZasuan", "TxtKp1"};
  const std::vector<std::string_view> free{"TxtNvDing", "TxtBvDing", "TxtNvZhuan", "TxtBvZhuan",
                                           "Text1",     "TxtCailiao", "TxtALwai",  "TxtQDan"};
  std::vector<std::string_view> seenInteger, seenFree, seenMoveOn;
  int decimal = 0;
  for (std::string_view name : ControlsOfKind(InputControlKind::TextBox)) {
    switch (DatabaseWindowModel::FindControl(name)->keys) {
      case KeyRule::Integer: seenInteger.push_back(name); break;
      case KeyRule::Free: seenFree.push_back(name); break;
      case KeyRule::AnyMoveOn: seenMoveOn.push_back(name); break;
      case KeyRule::Decimal: ++decimal; break;
      default: ADD_FAILURE() << name;
    }
  }
  EXPECT_EQ(seenInteger, integer);
  EXPECT_EQ(seenFree, free);
  EXPECT_EQ(seenMoveOn, std::vector<std::string_view>{"TxtType"});
  EXPECT_EQ(decimal, 63);  // the record number among them
  EXPECT_EQ(DatabaseWindowModel::FindControl("TxtNo")->keys, KeyRule::Decimal);
  for (std::string_view name : DatabaseWindowModel::FocusOrder()) {
    const auto* info = DatabaseWindowModel::FindControl(name);
    if (info->kind != InputControlKind::TextBox) {
      EXPECT_EQ(info->keys, KeyRule::None) << name;
    }
  }
}

TEST(DatabaseWindowControls, CaptionsUnitsAndPages) {
  struct Case {
    std::string_view control;
    int page;
    std::string_view caption;
    std::string_view unit;
  };
  for (const Case& c : {Case{"TxtU", 0, "线电压", "V"},
                        Case{"Txtf", 0, "电源频率", "Hz"},
                        Case{"TxtP2n", 0, "输出功率", "W"},
                        Case{"TxtEffn", 0, "规定效率", "%"},
                        Case{"TxtNo", 0, "用户编号", ""},
                        Case{"OptFengYouJ", 0, "有并且交错", ""},
                        Case{"TxtDi1", 1, "定子内径 Di1 =", "厘米(cm)"},
                        Case{"TxtS2", 1, "转子槽数  Q2 =", "槽"},
                        Case{"TxtZahao", 1, "杂耗", "瓦特（W）"},
                        Case{"TxtAl", 1, "转子导体电阻率", ""},
                        Case{"TxtALwai", 1, "外层导体电阻率", ""},
                        Case{"Txtbs2", 2, "bs2 =", ""},
                        Case{"OptZhuanTx(1)", 3, "转子刀形槽", ""},
                        Case{"Txthr2s", 4, "hr2 =", ""},
                        Case{"TxtNn", 5, "额定转速大于", "rpm"},
                        Case{"TxtManlv", 5, "允许槽满率", "%"},
                        Case{"TxtJAPianP", 5, "", "元/片"},
                        Case{"TxtKp1", 6, "绕组节距(槽)", ""},
                        Case{"Cmd1(6)", -1, "按条件查询(&O)", ""},
                        Case{"Command2", -1, "关闭(&C)", ""}}) {
    const DatabaseControlInfo* info = DatabaseWindowModel::FindControl(c.control);
    ASSERT_NE(info, nullptr) << c.control;
    EXPECT_EQ(info->page, c.page) << c.control;
    EXPECT_EQ(info->caption, c.caption) << c.control;
    EXPECT_EQ(info->unit, c.unit) << c.control;
  }
  EXPECT_EQ(DatabaseWindowModel::FindControl("CheYouXiao2")->kind, InputControlKind::CheckBox);
  EXPECT_EQ(DatabaseWindowModel::FindControl("CmbCL"), nullptr);  // a free box here
}

// The settings pages take their labels, units and option captions from the
// design-data window; only the resistivity goes without its unit here.
TEST(DatabaseWindowControls, SettingsReadAsOnTheDesignDataWindow) {
  std::vector<std::string_view> missing;
  for (const DesignDataControlInfo& setting : DesignDataWindowModel::Controls()) {
    if (setting.kind == InputControlKind::Button) continue;
    const DatabaseControlInfo* info = DatabaseWindowModel::FindControl(setting.control);
    if (!info) {
      missing.push_back(setting.control);
      continue;
    }
    EXPECT_EQ(info->kind, setting.kind) << setting.control;
    EXPECT_EQ(info->caption, setting.caption) << setting.control;
    EXPECT_EQ(info->unit, setting.control == "TxtTong" ? "" : setting.unit) << setting.control;
  }
  EXPECT_EQ(missing, (std::vector<std::string_view>{"TxtKe", "TxtKs"}));  // the seeds are not stored
  EXPECT_EQ(DatabaseWindowModel::FindControl("TxtCailiao")->caption, "请选择冲片材料");
}

TEST(DatabaseWindowControls, DesignTexts) {
  std::vector<std::pair<std::string_view, std::string_view>> texts;
  for (const DesignText& t : DatabaseWindowModel::DesignTexts()) texts.emplace_back(t.box, t.text);
  EXPECT_EQ(texts, (std::vector<std::pair<std::string_view, std::string_view>>{
                       {"TxtU", "380"},
                       {"TxtPfw", "默认"},
                       {"TxtZahao", "默认"},
                       {"TxtAl", "4.34"},
                       {"TxtALwai", "7"},
                       {"TxtManlv", "82"},
                       {"TxtBing", "1"},
                       {"TxtZhiLu", "1"},
                       {"TxtTong", "2.17"},
                       {"TxtJATongZ", "19"},
                       {"TxtJAPianZ", "3.6"},
                       {"TxtJAZhuan", "8"},
                       {"TxtKfe", "0.95"}}));
}

// The boxes keep their own order; options, the tick and the buttons take
// their turns between them, page by page.
TEST(DatabaseWindowControls, FocusOrder) {
  EXPECT_EQ(ControlsOfKind(InputControlKind::TextBox),
            (std::vector<std::string_view>{
                "TxtNvDing", "TxtBvDing", "TxtNvZhuan", "TxtBvZhuan", "TxtType", "TxtU", "Txtf",
                "Txtp", "TxtP2n", "TxtEffn", "TxtCosn", "TxtNo", "Text1",
                "TxtD1", "TxtDi1", "Txtg", "TxtDi2", "TxtS1", "TxtS2", "TxtCailiao", "TxtPfw",
                "TxtZahao", "TxtDri", "TxtDre", "Txtlr", "Txthr", "TxtSK", "TxtAl", "TxtALwai",
                "Txths0", "Txths1", "Txths2", "Txtbs2", "Txtb01", "Txtbs1", "Txtrs", "Txtbs",
                "Txthr0", "Txthr1", "Txthr2", "Txtb02", "Txtr1", "Txtr2", "Txtbr1", "Txtbr2",
                "Txtbr3", "Txtbr4", "Txthr3",
                "Txtb02s", "Txtr0s", "Txtr1s", "Txtr2s", "Txth0s", "Txth1s", "Txthr2s",
                "TxtTmax", "TxtNn", "TxtAmmn", "TxtAJ", "TxtIst", "TxtTst", "TxtKfe", "TxtL1",
                "TxtL2", "TxtJAZhuan", "TxtJAPianZ", "TxtJAPianP", "TxtJATongZ", "TxtJATongL",
                "TxtZhiLu", "TxtBing", "TxtManlv", "TxtTong",
                "TxtLsuan", "TxtDmsuan", "TxtZasuan", "TxtKp1", "TxtKd1", "TxtQDan"}));
  EXPECT_EQ(ControlsOfKind(InputControlKind::Button),
            (std::vector<std::string_view>{"Cmd1(0)", "Cmd1(1)", "Cmd1(2)", "Cmd1(3)", "Cmd1(6)",
                                           "Cmd1(4)", "Cmd1(5)", "Command3", "Command1",
                                           "Command7", "Command2"}));
  // Every option of every coded group has its turn, on the page of its group.
  size_t options = 0;
  for (const CodedGroupInfo& group : DatabaseWindowModel::Groups()) {
    for (std::string_view name : group.options) {
      ASSERT_NE(DatabaseWindowModel::FindControl(name), nullptr) << name;
      EXPECT_EQ(DatabaseWindowModel::FindControl(name)->kind, InputControlKind::Option);
      ++options;
    }
  }
  EXPECT_EQ(ControlsOfKind(InputControlKind::Option).size(), options);
  EXPECT_EQ(DatabaseWindowModel::FocusOrder().size(), 79u + options + 1u + 11u);
}

// The query window: row by row, each tick before its text, then the find
// buttons and the close button, round past the ends.
TEST(QueryWindowControls, TabWalksTicksTextsAndButtons) {
  struct Case {
    std::string_view from;
    std::string_view next;
    std::string_view previous;
  };
  for (const Case& c : {Case{"Check1(0)", "Text1(0)", "Command1"},
                        Case{"Text1(0)", "Check1(1)", "Check1(0)"},
                        Case{"Text1(6)", "Cmd1(0)", "Check1(6)"},
                        Case{"Cmd1(3)", "Command1", "Cmd1(2)"},
                        Case{"Command1", "Check1(0)", "Cmd1(3)"},
                        Case{"Unknown", "Check1(0)", "Command1"}}) {
    EXPECT_EQ(NextInQueryOrder(c.from), c.next) << c.from;
    EXPECT_EQ(NextInQueryOrder(c.from, false), c.previous) << c.from;
  }
  EXPECT_EQ(kQueryFocusOrder.size(), 2 * kQueryRows.size() + kQueryFindButtons.size() + 1);
}

class DatabaseWindow : public ::testing::Test {
 protected:
  DatabaseWindowModel model;

  static int Group(std::string_view column) {
    const auto groups = DatabaseWindowModel::Groups();
    for (size_t g = 0; g < groups.size(); ++g)
      if (groups[g].column == column) return int(g);
    return -1;
  }
  std::string Codes() const {
    std::string out;
    for (size_t g = 0; g < DatabaseWindowModel::Groups().size(); ++g) {
      const std::string_view code = model.SelectedCode(int(g));
      out += code.empty() ? std::string_view("-") : code;
    }
    return out;
  }
};

TEST_F(DatabaseWindow, LoadSelectsTheDefaultOptions) {
  EXPECT_EQ(DatabaseWindowModel::DefaultOptions().size(), 13u);
  for (std::string_view option : DatabaseWindowModel::DefaultOptions())
    EXPECT_TRUE(model.IsSelected(option)) << option;
  // Groups in the order class, cooling, ducts, construction, stator, rotor,
  // double cage, winding type, connection, belt, wire, lamination price,
  // conductor price.
  EXPECT_EQ(Codes(), "2311111111111");
  EXPECT_FALSE(model.IsEnabled("TxtNvDing"));  // no ducts
  EXPECT_FALSE(model.IsEnabled("Txtbs2"));     // pear stator slot
  EXPECT_FALSE(model.IsEnabled("TxtJAPianP")); // lamination priced by weight
  EXPECT_TRUE(model.IsEnabled("TxtALwai"));    // open here whatever the cage
  EXPECT_EQ(model.RotorConstructionPreset(), "4.34");
}

TEST_F(DatabaseWindow, StoredCodesSelectTheirOptions) {
  model.ApplyCode(Group("转子槽形"), "6");
  EXPECT_TRUE(model.IsSelected("OptZhuanTx(1)"));
  EXPECT_EQ(model.TFamilyPicture(), 1);
  EXPECT_FALSE(model.IsEnabled("Txtr1"));
  EXPECT_TRUE(model.IsEnabled("Txtbr3"));
  // An empty code clears class, cooling, ducts and double cage; the other
  // groups keep their choice, and a code that is none of the group's too.
  for (const auto& group : DatabaseWindowModel::Groups()) model.ApplyCode(Group(group.column), "");
  EXPECT_EQ(Codes(), "---116-111111");
  model.ApplyCode(Group("绝缘等级"), "9");
  EXPECT_EQ(model.Selected(Group("绝缘等级")), -1);
  model.ApplyCode(Group("有无通风"), "2");
  EXPECT_TRUE(model.IsEnabled("TxtNvDing"));
  EXPECT_FALSE(model.SelectOption("OptFengYouB"));  // already chosen: nothing runs
  EXPECT_TRUE(model.SelectOption("OptTongZhuan"));
  EXPECT_EQ(model.RotorConstructionPreset(), "2.17");
}

TEST_F(DatabaseWindow, NewRecordTakesTheShownChoicesForItsEmptyCodes) {
  MotorDesignRecord record;
  record.SetValue("定子槽形", "3");
  model.ApplyCode(Group("绝缘等级"), "");
  const auto codes = model.NewRecordCodes(record);
  EXPECT_EQ(codes, (std::vector<std::pair<std::string_view, std::string_view>>{
                       {"冷却方式", "3"},
                       {"有无通风", "1"},
                       {"转子形式", "1"},
                       {"转子槽形", "1"},
                       {"双层槽", "1"},
                       {"绕组分布", "1"},
                       {"绕组连接", "1"},
                       {"绕组相带", "1"},
                       {"漆包线否", "1"},
                       {"冲片价按", "1"},
                       {"绕组价按", "1"}}));
}

TEST_F(DatabaseWindow, ButtonsAndStatusByTheRecordCount) {
  const std::vector<std::string_view> needRecord{"Cmd1(0)", "Cmd1(1)", "Cmd1(2)", "Cmd1(3)",
                                                 "Cmd1(5)", "Cmd1(6)", "Command1"};
  for (auto name : ControlsOfKind(InputControlKind::Button)) EXPECT_TRUE(model.IsEnabled(name));
  model.ShowRecordCount(0);
  for (auto name : ControlsOfKind(InputControlKind::Button)) {
    const bool needs = std::find(needRecord.begin(), needRecord.end(), name) != needRecord.end();
    EXPECT_EQ(model.IsEnabled(name), !needs) << name;
  }
  model.ShowRecordCount(2);
  model.StartAdding();
  EXPECT_FALSE(model.IsEnabled("Cmd1(5)"));
  EXPECT_TRUE(model.IsEnabled("Cmd1(0)"));
  EXPECT_EQ(RecordStatusTexts(0, -1),
            (std::pair<std::string, std::string>{"记录总数为：0", "现在为第0笔记录"}));
  EXPECT_EQ(RecordStatusTexts(12, 2),
            (std::pair<std::string, std::string>{"记录总数为：12", "现在为第3笔记录"}));
}

TEST_F(DatabaseWindow, TabWalksBoxesOptionsTickAndButtons) {
  struct Case {
    std::string_view from;
    std::string_view next;
    std::string_view previous;
  };
  auto check = [&](std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      EXPECT_EQ(model.NextInOrder(c.from), c.next) << c.from;
      EXPECT_EQ(model.NextInOrder(c.from, false), c.previous) << c.from;
    }
  };
  check({
      {"OptBClass", "OptFan", "Command2"},     // one turn per group, round past the ends
      {"OptFengWu", "TxtType", "OptFan"},      // grey duct boxes are passed over
      {"Text1", "TxtD1", "TxtNo"},
      {"TxtD1", "TxtDi1", "Text1"},
      {"TxtALwai", "OptAlZhuan", "TxtAl"},
      {"OptAlZhuan", "OptDinglx", "TxtALwai"},
      {"Txtbs1", "Txtrs", "Txtb01"},           // bs2 and bs are grey for the pear slot
      {"Txtrs", "OptZhuanlx", "Txtbs1"},
      {"Txtr2", "CheYouXiao2", "Txtr1"},       // br1 to br4 and hr3 grey for the pear slot
      {"Txthr2s", "TxtTmax", "Txth1s"},
      {"TxtTst", "OptDanLian", "TxtIst"},
      {"OptXiangdaiSix", "TxtKfe", "OptStar"},
      {"TxtJAZhuan", "OptPianZ", "TxtL2"},
      {"OptPianZ", "TxtJAPianZ", "TxtJAZhuan"},
      {"TxtJAPianZ", "OptTongZ", "OptPianZ"},  // the price per sheet is grey
      {"TxtManlv", "OptQi", "TxtBing"},
      {"TxtQDan", "Cmd1(0)", "TxtKd1"},
      {"Command2", "OptBClass", "Command7"},
  });
  model.ApplyCode(Group("绝缘等级"), "");
  model.SelectOption("OptFengYouJ");
  model.SelectOption("OptPianP");
  model.SetDoubleCage(true);
  model.ShowRecordCount(0);
  check({
      {"Command2", "OptEClass", "Command7"},  // a group without a choice: its first option
      {"OptEClass", "OptFan", "Command2"},
      {"OptFengYouJ", "TxtNvDing", "OptFan"},
      {"OptAlZhuan", "OptDinglx", "TxtALwai"},
      {"Txtbs", "CheYouXiao2", "Txtrs"},      // the single-cage page is disabled
      {"OptPianP", "TxtJAPianP", "TxtJAZhuan"},
      {"TxtQDan", "Cmd1(4)", "TxtKd1"},       // only the buttons an empty table allows
      {"Cmd1(4)", "Command3", "TxtQDan"},
      {"Unknown", "OptEClass", "Command2"},
  });
  EXPECT_TRUE(model.CanTakeFocus("OptEClass"));
  EXPECT_FALSE(model.CanTakeFocus("OptBClass"));
  EXPECT_FALSE(model.CanTakeFocus("Txthr0"));
}

}  // namespace
}  // namespace merivant
