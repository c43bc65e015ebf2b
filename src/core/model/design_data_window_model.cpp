/*
 * Describes the design-settings window for its view. The control list is assembled once from
 * kSettingsBoxes joined to the caption table, then one option per row of six enum tables, then the
 * button table. The focus walk asks the settings which controls are enabled and which option of
 * each group is chosen. StopAt turns an index of kFocusOrder into that answer, and CanTakeFocus
 * and NextInOrder hand it to the shared walk helpers.
 */
#include "model/design_data_window_model.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "model/enum_tables.h"

namespace merivant {

namespace {

// Placement and texts of one settings box, joined to its SettingsBox by control name. An empty
// caption gives the box no label of its own.
struct BoxCaption {
  std::string_view control;
  std::string_view frame;
  std::string_view caption;
  std::string_view unit;
  std::string_view tooltip;
};

constexpr std::string_view kDensityTip = "电流密度大，发热量大；但温升是发热与散热平衡的结果。";
constexpr std::string_view kThermalLoadTip = "热负荷大，发热量大；但温升是发热与散热平衡的结果。";

// The price boxes stand beside their option, which is their caption.
constexpr BoxCaption kBoxCaptions[] = {
    {"TxtTmax", "Frame4", "最大转矩大于", "倍", ""},
    {"TxtNn", "Frame4", "额定转速大于", "rpm", ""},
    {"TxtAmmn", "Frame3", "电流密度小于", "A/mm", kDensityTip},
    {"TxtAJ", "Frame3", "热负荷小于", "", kThermalLoadTip},
    {"TxtIst", "FraQ", "起动电流小于", "A", ""},
    {"TxtTst", "FraQ", "起动转矩大于", "倍", ""},
    {"TxtKfe", "Frame7", "铁心叠压系数", "", ""},
    {"TxtL1", "Frame7", "从", "", ""},
    {"TxtL2", "Frame7", "到", "", ""},
    {"TxtJAZhuan", "Frame8", "转子导体", "元/公斤", ""},
    {"TxtJAPianZ", "Frame9", "", "元/公斤", ""},
    {"TxtJAPianP", "Frame9", "", "元/片", ""},
    {"TxtJATongZ", "Frame10", "", "元/公斤", ""},
    {"TxtJATongL", "Frame10", "", "元/米", ""},
    {"TxtZhiLu", "Frame1", "并联支路数", "", ""},
    {"TxtBing", "Frame1", "并绕根数", "", ""},
    {"TxtManlv", "Frame1", "允许槽满率", "%", ""},
    {"TxtTong", "Frame1", "绕组导体电阻率", "E^-6欧*cm", ""},
    {"TxtLsuan", "Frame12", "定转子叠厚", "厘米", ""},
    {"TxtDmsuan", "Frame12", "绕组线径", "", ""},
    {"TxtZasuan", "Frame12", "每槽匝数", "", ""},
    {"TxtKp1", "Frame12", "绕组节距(槽)", "", ""},
    {"TxtKd1", "Frame12", "绕组分布系数", "", ""},
    {"TxtKe", "Frame12", "", "", ""},  // the seeds are never shown
    {"TxtKs", "Frame12", "", "", ""},
};

// page is 0 or 1 as PageOf gives for boxes; -1 is a value PageOf never gives.
struct ButtonCaption {
  std::string_view control;
  int page;
  std::string_view caption;
  std::string_view tooltip;
};

constexpr ButtonCaption kButtons[] = {
    {"CmdST", 0, kSearchStartCaption, ""},
    {"Command6", 1, "清屏(&L)", ""},
    {"Command1", 1, "设计(&S)", ""},
    {"Command3", 1, "校算(&J)", ""},
    {"Command2", 1, kCurvesCaption, "负载特性曲线"},
    {"Command4", 1, "性能(X)", "指定功率点运行性能"},
    {"CmdHelp", -1, "帮助(&H)", ""},
    {"CmdShuJu", -1, "存到数据库(&U)", ""},
    {"CmdBack", -1, "上一步(&B)", ""},
    {"CmdOK", -1, "设计计算单(&D)", ""},
    {"CmdEnd", -1, "打印(&P)", ""},
};

// The option groups' frames take their caption from the enum table, so the group and its frame
// text cannot drift apart.
constexpr DesignDataFrame kFrames[] = {
    {"Frame4", "性能指标要求"},
    {"Frame3", "发热相关"},
    {"FraQ", "起动性能"},
    {"Frame6", "绕组型式"},
    {"Frame2", EnumTable<WindingType>::frame},
    {"Frame5", EnumTable<WindingConnection>::frame},
    {"Frame11", EnumTable<PhaseBelt>::frame},
    {"Frame7", "铁心参数"},
    {"Frame8", "材料价格"},
    {"Frame9", EnumTable<LaminationPriceBasis>::frame},
    {"Frame10", EnumTable<ConductorPriceBasis>::frame},
    {"Frame1", EnumTable<WireKind>::frame},
    {"Frame12", "设定数据"},
};

// StopAt indexes this array, so its order is the Tab order. The length is fixed at 50, so a longer
// list does not compile.
constexpr std::array<std::string_view, 50> kFocusOrder{
    "TxtTmax", "TxtNn", "TxtAmmn", "TxtAJ", "TxtIst", "TxtTst", "TxtKfe", "TxtL1", "TxtL2",
    "TxtJAZhuan", "TxtJAPianZ", "TxtJAPianP", "TxtJATongZ", "TxtJATongL", "TxtZhiLu", "TxtBing",
    "TxtManlv", "TxtTong", "CmdST", kDesignDataTabs,
    //
    "TxtLsuan", "TxtDmsuan", "TxtZasuan", "TxtKp1", "TxtKd1", "Command3", "Command2",
    "Command4", "CmdOK", "CmdBack", "CmdShuJu", "CmdHelp", "Command6", "Command1", "CmdEnd",
    //
    "OptQi", "OptNai", "OptTongL", "OptTongZ", "OptPianP", "OptPianZ", "OptXiangdaiOther",
    "OptXiangdaiSix", "OptStar", "OptSJiao", "OptDanLian", "OptDanTong", "OptDanJiao",
    "OptShuanDie", kDesignDataPicture};

// Seed boxes get KeyRule::None because nothing is typed in them. Every other box is integer or
// decimal by its integerBox flag.
KeyRule KeysOf(const SettingsBox& box) {
  if (box.group == SettingsGroup::IterationSeeds) return KeyRule::None;  // never typed in
  return box.integerBox ? KeyRule::Integer : KeyRule::Decimal;
}

// Manual design values and seeds sit on page 1; every other group sits on page 0.
int PageOf(const SettingsBox& box) {
  return box.group == SettingsGroup::ManualDesignValues || box.group == SettingsGroup::IterationSeeds
             ? 1
             : 0;
}

// One option per enum row, in table order, all on page 0 with no unit, tooltip or key rule. The
// frame names passed below are controls of kFrames.
template <class E>
void AddOptions(std::vector<DesignDataControlInfo>& out, std::string_view frame) {
  for (const auto& row : EnumTable<E>::rows)
    out.push_back({row.optionControl, InputControlKind::Option, 0, frame, row.caption, "", "",
                   KeyRule::None});
}

// Result order: boxes in kSettingsBoxes order, then the six option groups, then the buttons.
// FindControl returns the first entry of a name, so this order settles any duplicate.
std::vector<DesignDataControlInfo> BuildControls() {
  std::vector<DesignDataControlInfo> out;
  for (const SettingsBox& box : kSettingsBoxes) {
    const auto* caption = std::find_if(std::begin(kBoxCaptions), std::end(kBoxCaptions),
                                       [&](const BoxCaption& c) { return c.control == box.control; });
    // A settings box without a caption entry is left out of the window's controls.
    if (caption == std::end(kBoxCaptions)) continue;
    out.push_back({box.control, InputControlKind::TextBox, PageOf(box), caption->frame,
                   caption->caption, caption->unit, caption->tooltip, KeysOf(box)});
  }
  AddOptions<WindingType>(out, "Frame2");
  AddOptions<WindingConnection>(out, "Frame5");
  AddOptions<PhaseBelt>(out, "Frame11");
  AddOptions<LaminationPriceBasis>(out, "Frame9");
  AddOptions<ConductorPriceBasis>(out, "Frame10");
  AddOptions<WireKind>(out, "Frame1");
  for (const ButtonCaption& b : kButtons)
    out.push_back({b.control, InputControlKind::Button, b.page, "", b.caption, "", b.tooltip,
                   KeyRule::None});
  return out;
}

// The settings' choice of the option's group; nullopt for no option of this window.
template <class E>
std::optional<bool> ChosenIn(const DesignSettings& s, E value) {
  // Each branch compares the settings field that holds that group's choice. An enum of another
  // window falls to nullopt, which IsChosen reads as not chosen.
  if constexpr (std::is_same_v<E, WindingType>) return s.windingType == value;
  else if constexpr (std::is_same_v<E, WindingConnection>) return s.connection == value;
  else if constexpr (std::is_same_v<E, PhaseBelt>) return s.phaseBelt == value;
  else if constexpr (std::is_same_v<E, WireKind>) return s.wireKind == value;
  else if constexpr (std::is_same_v<E, LaminationPriceBasis>) return s.laminationPrice == value;
  else if constexpr (std::is_same_v<E, ConductorPriceBasis>) return s.conductorPrice == value;
  else return std::nullopt;
}

}  // namespace

std::span<const DesignDataControlInfo> DesignDataWindowModel::Controls() {
  // Built on the first call only. A function-local static is initialized once, even across
  // threads, so the span and FindControl's pointers stay valid for the rest of the program.
  static const std::vector<DesignDataControlInfo> controls = BuildControls();
  return controls;
}

const DesignDataControlInfo* DesignDataWindowModel::FindControl(std::string_view control) {
  for (const auto& info : Controls())
    if (info.control == control) return &info;
  return nullptr;
}

std::span<const DesignDataFrame> DesignDataWindowModel::Frames() { return kFrames; }

// An unknown frame gives an empty view, the same as a frame with an empty caption.
std::string_view DesignDataWindowModel::FrameCaption(std::string_view frame) {
  for (const DesignDataFrame& f : kFrames)
    if (f.control == frame) return f.caption;
  return {};
}

std::span<const std::string_view> DesignDataWindowModel::FocusOrder() { return kFocusOrder; }

bool DesignDataWindowModel::IsChosen(const DesignSettings& settings, std::string_view option) {
  // nullopt for a control that is not an option, such as a box name, so it is never chosen.
  const auto value = EnumeratorOfOptionControl(option);
  if (!value) return false;
  return std::visit([&](auto v) { return ChosenIn(settings, v).value_or(false); }, *value);
}

FocusStop DesignDataWindowModel::StopAt(const DesignSettings& settings, int index) {
  // index must lie in 0..49; it is not range checked.
  const std::string_view control = kFocusOrder[size_t(index)];
  FocusStop stop;
  stop.canTake = settings.Enabled(control);
  const DesignDataControlInfo* info = FindControl(control);
  // Only options get a group: the index of their enum type within the variant, so options of one
  // enum share a group. Other controls keep FocusStop's defaults for group and selected.
  if (info && info->kind == InputControlKind::Option) {
    if (const auto value = EnumeratorOfOptionControl(control)) {
      stop.group = static_cast<int>(value->index());
      stop.selected = IsChosen(settings, control);
    }
  }
  return stop;
}

bool DesignDataWindowModel::CanTakeFocus(const DesignSettings& settings, std::string_view control) {
  return TakesNamedFocusTurn(kFocusOrder, control, [&](int i) { return StopAt(settings, i); });
}

std::string_view DesignDataWindowModel::NextInOrder(const DesignSettings& settings,
                                                    std::string_view from, bool forward) {
  return NextInNamedOrder(kFocusOrder, from, forward, [&](int i) { return StopAt(settings, i); });
}

}  // namespace merivant
