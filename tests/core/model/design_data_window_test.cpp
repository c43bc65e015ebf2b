// The design-data window's rules without widgets: the caption, unit, tab,
// frame and keys of each control, the frames, the options of each group in
// the order of their enumerators, and the focus order with its walk over the
// settings.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/design_data_window_model.h"
#include "model/enum_tables.h"

namespace merivant {
namespace {

// Checks the design-data window model's static tables and its focus walk without building any
// widgets. ControlsOfKind filters DesignDataWindowModel::Controls() by kind and keeps table order,
// so counts and option order can be compared with fixed lists. A case table checks each control's
// page, frame, caption, unit and key rule through FindControl. The frame list and the window texts
// are compared word for word. A fixture holds a DesignSettings whose enumerators and enabled flags
// steer NextInOrder, CanTakeFocus and IsChosen, so each of those checks sees the settings as they
// stand at that point of the test.
std::vector<std::string_view> ControlsOfKind(InputControlKind kind) {
  std::vector<std::string_view> out;
  for (const DesignDataControlInfo& info : DesignDataWindowModel::Controls())
    if (info.kind == kind) out.push_back(info.control);
  return out;
}

TEST(DesignDataWindowControls, CaptionsUnitsTabsFramesAndKeys) {
  struct Case {
    std::string_view control;
    int page;
    std::string_view frame;
    std::string_view caption;
    std::string_view unit;
    KeyRule keys;
  };
  using K = KeyRule;
  // Page 0 and 1 are the two tabs named by DesignDataWindowTexts::pages; the five buttons from
  // CmdHelp to CmdEnd carry page -1 and an empty frame. TxtKe and TxtKs have neither caption nor
  // unit and take no keys, while TxtZasuan holds whole numbers yet uses the Decimal rule.
  for (const Case& c : {
           Case{"TxtTmax", 0, "Frame4", "最大转矩大于", "倍", K::Decimal},
           Case{"TxtNn", 0, "Frame4", "额定转速大于", "rpm", K::Decimal},
           Case{"TxtAmmn", 0, "Frame3", "电流密度小于", "A/mm", K::Decimal},
           Case{"TxtAJ", 0, "Frame3", "热负荷小于", "", K::Decimal},
           Case{"TxtIst", 0, "FraQ", "起动电流小于", "A", K::Decimal},
           Case{"TxtTst", 0, "FraQ", "起动转矩大于", "倍", K::Decimal},
           Case{"TxtKfe", 0, "Frame7", "铁心叠压系数", "", K::Decimal},
           Case{"TxtL1", 0, "Frame7", "从", "", K::Decimal},
           Case{"TxtL2", 0, "Frame7", "到", "", K::Decimal},
           Case{"TxtJAZhuan", 0, "Frame8", "转子导体", "元/公斤", K::Decimal},
           Case{"TxtJAPianZ", 0, "Frame9", "", "元/公斤", K::Decimal},
           Case{"TxtJAPianP", 0, "Frame9", "", "元/片", K::Decimal},
           Case{"TxtJATongZ", 0, "Frame10", "", "元/公斤", K::Decimal},
           Case{"TxtJATongL", 0, "Frame10", "", "元/米", K::Decimal},
           Case{"TxtZhiLu", 0, "Frame1", "并联支路数", "", K::Integer},
           Case{"TxtBing", 0, "Frame1", "并绕根数", "", K::Integer},
           Case{"TxtManlv", 0, "Frame1", "允许槽满率", "%", K::Decimal},
           Case{"TxtTong", 0, "Frame1", "绕组导体电阻率", "E^-6欧*cm", K::Decimal},
           Case{"TxtLsuan", 1, "Frame12", "定转子叠厚", "厘米", K::Decimal},
           Case{"TxtDmsuan", 1, "Frame12", "绕组线径", "", K::Decimal},
           Case{"TxtZasuan", 1, "Frame12", "每槽匝数", "", K::Decimal},  // whole numbers, decimal keys
           Case{"TxtKp1", 1, "Frame12", "绕组节距(槽)", "", K::Decimal},
           Case{"TxtKd1", 1, "Frame12", "绕组分布系数", "", K::Decimal},
           Case{"TxtKe", 1, "Frame12", "", "", K::None},  // hidden seeds take no keys
           Case{"TxtKs", 1, "Frame12", "", "", K::None},
           Case{"OptDanLian", 0, "Frame2", "单层链式绕组", "", K::None},
           Case{"OptDanJiao", 0, "Frame2", "单层交叉绕组", "", K::None},
           Case{"OptDanTong", 0, "Frame2", "单层同心绕组", "", K::None},
           Case{"OptShuanDie", 0, "Frame2", "双层叠绕组", "", K::None},
           Case{"OptStar", 0, "Frame5", "星形(Y)连接", "", K::None},
           Case{"OptSJiao", 0, "Frame5", "三角形连接", "", K::None},
           Case{"OptXiangdaiSix", 0, "Frame11", "60度相带", "", K::None},
           Case{"OptXiangdaiOther", 0, "Frame11", "其他相带", "", K::None},
           Case{"OptPianZ", 0, "Frame9", "按重量", "", K::None},
           Case{"OptPianP", 0, "Frame9", "按片数", "", K::None},
           Case{"OptTongZ", 0, "Frame10", "按重量", "", K::None},
           Case{"OptTongL", 0, "Frame10", "按长度", "", K::None},
           Case{"OptQi", 0, "Frame1", "漆包线", "", K::None},
           Case{"OptNai", 0, "Frame1", "耐水线", "", K::None},
           Case{"CmdST", 0, "", "开始计算(&S)", "", K::None},
           Case{"Command6", 1, "", "清屏(&L)", "", K::None},
           Case{"Command1", 1, "", "设计(&S)", "", K::None},
           Case{"Command3", 1, "", "校算(&J)", "", K::None},
           Case{"Command2", 1, "", "曲线(Q)", "", K::None},
           Case{"Command4", 1, "", "性能(X)", "", K::None},
           Case{"CmdHelp", -1, "", "帮助(&H)", "", K::None},
           Case{"CmdShuJu", -1, "", "存到数据库(&U)", "", K::None},
           Case{"CmdBack", -1, "", "上一步(&B)", "", K::None},
           Case{"CmdOK", -1, "", "设计计算单(&D)", "", K::None},
           Case{"CmdEnd", -1, "", "打印(&P)", "", K::None},
       }) {
    // FindControl gives nullptr for a name outside the table, so ASSERT ends this case before the
    // field reads below dereference it.
    const DesignDataControlInfo* info = DesignDataWindowModel::FindControl(c.control);
    ASSERT_NE(info, nullptr) << c.control;
    EXPECT_EQ(info->page, c.page) << c.control;
    EXPECT_EQ(info->frame, c.frame) << c.control;
    EXPECT_EQ(info->caption, c.caption) << c.control;
    EXPECT_EQ(info->unit, c.unit) << c.control;
    EXPECT_EQ(info->keys, c.keys) << c.control;
  }
  // The text-box count must equal kSettingsBoxes, so a box added to the table without a settings
  // slot fails here. The 14 options are the six groups listed above (4 + 2 + 2 + 2 + 2 + 2), and
  // the 11 buttons are CmdST, the five Command buttons and the five page -1 buttons.
  EXPECT_EQ(ControlsOfKind(InputControlKind::TextBox).size(), kSettingsBoxes.size());
  EXPECT_EQ(ControlsOfKind(InputControlKind::Option).size(), 14u);
  EXPECT_EQ(ControlsOfKind(InputControlKind::Button).size(), 11u);
  // OptEClass belongs to the input window's table; the design-data lookup must miss rather than
  // reach the other window's entries.
  EXPECT_EQ(DesignDataWindowModel::FindControl("OptEClass"), nullptr);  // the input window's

  struct Tip {
    std::string_view control;
    std::string_view tooltip;
  };
  // The result of FindControl is dereferenced here without a check, so each name must be in the
  // table. TxtTmax shows that a control without a tip gives an empty string, not a missing entry.
  for (const Tip& t : {Tip{"TxtAmmn", "电流密度大，发热量大；但温升是发热与散热平衡的结果。"},
                       Tip{"TxtAJ", "热负荷大，发热量大；但温升是发热与散热平衡的结果。"},
                       Tip{"Command2", "负载特性曲线"},
                       Tip{"Command4", "指定功率点运行性能"},
                       Tip{"TxtTmax", ""}})
    EXPECT_EQ(DesignDataWindowModel::FindControl(t.control)->tooltip, t.tooltip) << t.control;
}

TEST(DesignDataWindowControls, FramesAndFixedTexts) {
  std::vector<std::pair<std::string_view, std::string_view>> frames;
  // The whole sequence is compared, so the pairs must match the table's order exactly and not only
  // as a set. Frame6 is listed although no control in the case table above names it.
  for (const DesignDataFrame& f : DesignDataWindowModel::Frames()) frames.emplace_back(f.control, f.caption);
  EXPECT_EQ(frames, (std::vector<std::pair<std::string_view, std::string_view>>{
                        {"Frame4", "性能指标要求"},
                        {"Frame3", "发热相关"},
                        {"FraQ", "起动性能"},
                        {"Frame6", "绕组型式"},
                        {"Frame2", "分布型式"},
                        {"Frame5", "连接型式"},
                        {"Frame11", "相带型式"},
                        {"Frame7", "铁心参数"},
                        {"Frame8", "材料价格"},
                        {"Frame9", "冲片"},
                        {"Frame10", "绕组导体"},
                        {"Frame1", "绕组参数"},
                        {"Frame12", "设定数据"}}));
  // FrameCaption gives "" for any name that is not a frame, as the control name TxtTmax shows. The
  // loop below relies on that empty result to catch a control whose frame is missing from
  // Frames().
  EXPECT_EQ(DesignDataWindowModel::FrameCaption("Frame2"), "分布型式");
  EXPECT_EQ(DesignDataWindowModel::FrameCaption("TxtTmax"), "");
  // Every control stands in a frame the table names.
  for (const DesignDataControlInfo& info : DesignDataWindowModel::Controls()) {
    // Buttons have an empty frame and are skipped, since an empty name would look up nothing.
    if (!info.frame.empty()) {
      EXPECT_FALSE(DesignDataWindowModel::FrameCaption(info.frame).empty()) << info.control;
    }
  }

  // These texts are compared verbatim, including the leading blanks of settingsNote.
  EXPECT_EQ(DesignDataWindowTexts::caption, "绕组设计-[设计数据]");
  EXPECT_EQ(DesignDataWindowTexts::pages[0], "参数设置 及 自动设计");
  EXPECT_EQ(DesignDataWindowTexts::pages[1], "模拟手工设计 及 校算性能");
  EXPECT_EQ(DesignDataWindowTexts::settingsNote,
            "    即使不进行自动设计，右边的参数和选项也要正确设置。您也可以全部采用默认值。");
  EXPECT_EQ(DesignDataWindowTexts::limitsNote, "改效率、功因请到上一步");
  EXPECT_EQ(DesignDataWindowTexts::stackRange, "定转子叠厚范围(厘米)");
  EXPECT_EQ(DesignDataWindowTexts::progress, "计算进度");
  EXPECT_EQ(DesignDataWindowTexts::statusHint,
            "大约需要1~2分钟每厘米，如果进度指示停止了很久很久,可能计算机已失去反应,建议重新启动。");
}

// Each group's options stand on the window top to bottom in the order of
// their enumerators, which the settings hold.
TEST(DesignDataWindowControls, OptionsOfAGroupFollowTheirEnumerators) {
  // ControlsOfKind keeps table order, so this list is the order of the options on screen. The
  // first four are the winding-type group and the last two the wire-kind group.
  std::vector<std::string_view> options = ControlsOfKind(InputControlKind::Option);
  EXPECT_EQ(options, (std::vector<std::string_view>{
                         "OptDanLian", "OptDanJiao", "OptDanTong", "OptShuanDie", "OptStar",
                         "OptSJiao", "OptXiangdaiSix", "OptXiangdaiOther", "OptPianZ", "OptPianP",
                         "OptTongZ", "OptTongL", "OptQi", "OptNai"}));
  // OptionControlOf maps an enumerator held in the settings back to its option's name; this is the
  // link that IsChosen and the focus walk below depend on.
  EXPECT_EQ(OptionControlOf(WindingType::DoubleLayerLap), "OptShuanDie");
  EXPECT_EQ(OptionControlOf(ConductorPriceBasis::ByLength), "OptTongL");
}

// settings starts default-constructed, a state in which the tab test treats no option group as
// chosen. Choose() then picks one option per group.
class DesignDataWindow : public ::testing::Test {
 protected:
  DesignSettings settings;

  // Sets one enumerator for each of the six option groups and greys the two price boxes TxtJAPianP
  // and TxtJATongL. The enabled flags are set explicitly next to the enumerators, and the walk
  // reads both.
  void Choose() {
    settings.windingType = WindingType::SingleLayerCrossed;
    settings.connection = WindingConnection::Delta;
    settings.phaseBelt = PhaseBelt::SixtyDegreeBelt;
    settings.wireKind = WireKind::Enamelled;
    settings.laminationPrice = LaminationPriceBasis::ByWeight;
    settings.conductorPrice = ConductorPriceBasis::ByWeight;
    settings.SetEnabled("TxtJAPianP", false);
    settings.SetEnabled("TxtJATongL", false);
  }
};

TEST_F(DesignDataWindow, FocusOrder) {
  // Unlike the control table, the focus order puts the options after all the buttons and in
  // another order: OptTongL comes before OptTongZ and OptDanTong before OptDanJiao. So the walk
  // cannot be derived from Controls().
  const auto order = DesignDataWindowModel::FocusOrder();
  EXPECT_EQ(std::vector<std::string_view>(order.begin(), order.end()),
            (std::vector<std::string_view>{
                "TxtTmax", "TxtNn", "TxtAmmn", "TxtAJ", "TxtIst", "TxtTst", "TxtKfe", "TxtL1",
                "TxtL2", "TxtJAZhuan", "TxtJAPianZ", "TxtJAPianP", "TxtJATongZ", "TxtJATongL",
                "TxtZhiLu", "TxtBing", "TxtManlv", "TxtTong", "CmdST", "SSTab1", "TxtLsuan",
                "TxtDmsuan", "TxtZasuan", "TxtKp1", "TxtKd1", "Command3", "Command2", "Command4",
                "CmdOK", "CmdBack", "CmdShuJu", "CmdHelp", "Command6", "Command1", "CmdEnd",
                "OptQi", "OptNai", "OptTongL", "OptTongZ", "OptPianP", "OptPianZ",
                "OptXiangdaiOther", "OptXiangdaiSix", "OptStar", "OptSJiao", "OptDanLian",
                "OptDanTong", "OptDanJiao", "OptShuanDie", "Picture1"}));
  // Every stop but the tab control and the picture is a control of the tables.
  for (std::string_view name : order) {
    // SSTab1 and Picture1 are the only stops that have no entry in the control table.
    if (name != kDesignDataTabs && name != kDesignDataPicture) {
      EXPECT_NE(DesignDataWindowModel::FindControl(name), nullptr) << name;
    }
  }
}

TEST_F(DesignDataWindow, TabWalksTheSettingsTheChosenOptionsAndPassesGreyBoxes) {
  struct Case {
    std::string_view from;
    std::string_view next;
    std::string_view previous;
  };
  // Each case is checked both ways: NextInOrder with its default direction must give next, and
  // with false it must give previous. Both results read the fixture's settings as they are when
  // check runs.
  auto check = [&](std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      // Before Choose, the walk from OptQi lands on OptTongL, the first of its group in focus
      // order, although OptTongZ comes first in the table. After Choose, ByWeight makes OptTongZ
      // the only stop of that group.
      EXPECT_EQ(DesignDataWindowModel::NextInOrder(settings, c.from), c.next) << c.from;
      EXPECT_EQ(DesignDataWindowModel::NextInOrder(settings, c.from, false), c.previous) << c.from;
    }
  };
  // Nothing chosen yet: each group's turn is on its first option of the order.
  check({
      {"TxtTong", "CmdST", "TxtManlv"},
      {"CmdST", "SSTab1", "TxtTong"},
      {"SSTab1", "TxtLsuan", "CmdST"},
      {"TxtKd1", "Command3", "TxtKp1"},
      {"CmdEnd", "OptQi", "Command1"},
      {"OptQi", "OptTongL", "CmdEnd"},
      {"OptDanLian", "Picture1", "OptStar"},
      {"Picture1", "TxtTmax", "OptDanLian"},  // round past the ends
  });
  // After this, only the chosen option of each group is a stop. Greying TxtKp1 and TxtKd1 removes
  // them from the walk, so TxtZasuan leads straight to Command3.
  Choose();
  settings.SetEnabled("TxtKp1", false);
  settings.SetEnabled("TxtKd1", false);
  // An unknown name walks as if it stood before the first stop, so its next stop is TxtTmax and
  // its previous stop is Picture1, the last one. The option chain from OptQi to Picture1 visits
  // only the enumerators that Choose set.
  check({
      {"TxtJAPianZ", "TxtJATongZ", "TxtJAZhuan"},  // the price per sheet is grey
      {"TxtJATongZ", "TxtZhiLu", "TxtJAPianZ"},
      {"TxtZasuan", "Command3", "TxtDmsuan"},      // single-layer winding: no pitch, no factor
      {"CmdEnd", "OptQi", "Command1"},
      {"OptQi", "OptTongZ", "CmdEnd"},
      {"OptTongZ", "OptPianZ", "OptQi"},
      {"OptPianZ", "OptXiangdaiSix", "OptTongZ"},
      {"OptXiangdaiSix", "OptSJiao", "OptPianZ"},
      {"OptSJiao", "OptDanJiao", "OptXiangdaiSix"},
      {"OptDanJiao", "Picture1", "OptSJiao"},
      {"Unknown", "TxtTmax", "Picture1"},
  });
  // CanTakeFocus is false both for an option that is not chosen (OptDanLian) and for a greyed box
  // (TxtJAPianP).
  EXPECT_TRUE(DesignDataWindowModel::CanTakeFocus(settings, "OptDanJiao"));
  EXPECT_FALSE(DesignDataWindowModel::CanTakeFocus(settings, "OptDanLian"));
  EXPECT_FALSE(DesignDataWindowModel::CanTakeFocus(settings, "TxtJAPianP"));
  EXPECT_TRUE(DesignDataWindowModel::IsChosen(settings, "OptSJiao"));
  EXPECT_FALSE(DesignDataWindowModel::IsChosen(settings, "OptStar"));
  // A name outside this window's option groups gives false rather than an error.
  EXPECT_FALSE(DesignDataWindowModel::IsChosen(settings, "OptBClass"));  // no option here
}

}  // namespace
}  // namespace merivant
