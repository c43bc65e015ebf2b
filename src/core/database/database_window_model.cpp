/*
 * Builds, once per program, the description of the database window's controls (kind, page,
 * caption, unit, key rule) from the ordered tables below. Captions come from the option enum
 * tables, the design-data window model or the design input fields. Each instance tracks what the
 * window mirrors: a selected index per coded group, the double-cage tick and an enabled flag per
 * button. Selecting an option runs its action on a private DesignSession and an InputWindowModel
 * over it, whose greying rules then answer IsEnabled. The focus walk reads kOrder through StopAt,
 * so enabling, selection and the double-cage page all meet there.
 */
#include "database/database_window_model.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <variant>

#include "model/design_data_window_model.h"
#include "model/enum_tables.h"
#include "model/focus_walk.h"
#include "model/number_text.h"
#include "winding/design_session.h"
#include "winding/design_settings_rules.h"

namespace merivant {

namespace {

// One stop of the window's order. The page is the tab index 0 to 6, or -1 for a bottom button;
// BuildControls uses -1 to take the caption from kButtons, and StopAt uses page 3 to shut the
// single-cage page while the double cage is ticked.
struct OrderEntry {
  std::string_view control;
  int page;
};

// Page by page as the controls stand, the buttons last, left to right.
constexpr OrderEntry kOrder[] = {
    {"OptEClass", 0}, {"OptBClass", 0}, {"OptFClass", 0}, {"OptHClass", 0},
    {"OptWater", 0}, {"OptFan", 0}, {"OptAutoCool", 0}, {"OptHighTem", 0},
    {"OptFengWu", 0}, {"OptFengYouB", 0}, {"OptFengYouJ", 0},
    {"TxtNvDing", 0}, {"TxtBvDing", 0}, {"TxtNvZhuan", 0}, {"TxtBvZhuan", 0},
    {"TxtType", 0}, {"TxtU", 0}, {"Txtf", 0}, {"Txtp", 0}, {"TxtP2n", 0}, {"TxtEffn", 0},
    {"TxtCosn", 0}, {"TxtNo", 0}, {"Text1", 0},
    //
    {"TxtD1", 1}, {"TxtDi1", 1}, {"Txtg", 1}, {"TxtDi2", 1}, {"TxtS1", 1}, {"TxtS2", 1},
    {"TxtCailiao", 1}, {"TxtPfw", 1}, {"TxtZahao", 1}, {"TxtDri", 1}, {"TxtDre", 1},
    {"Txtlr", 1}, {"Txthr", 1}, {"TxtSK", 1}, {"TxtAl", 1}, {"TxtALwai", 1},
    {"OptAlZhuan", 1}, {"OptTongZhuan", 1},
    //
    {"OptDinglx", 2}, {"OptDingpd", 2}, {"OptDingPK", 2}, {"OptDingXK", 2},
    {"Txths0", 2}, {"Txths1", 2}, {"Txths2", 2}, {"Txtbs2", 2}, {"Txtb01", 2}, {"Txtbs1", 2},
    {"Txtrs", 2}, {"Txtbs", 2},
    //
    {"OptZhuanlx", 3}, {"OptZhuanXK", 3}, {"OptZhuanpd", 3}, {"OptZhuanTx(0)", 3},
    {"OptZhuanTx(1)", 3}, {"OptZhuanTx(2)", 3}, {"OptZhuanyx", 3},
    {"Txthr0", 3}, {"Txthr1", 3}, {"Txthr2", 3}, {"Txtb02", 3}, {"Txtr1", 3}, {"Txtr2", 3},
    {"Txtbr1", 3}, {"Txtbr2", 3}, {"Txtbr3", 3}, {"Txtbr4", 3}, {"Txthr3", 3},
    //
    {"CheYouXiao2", 4},
    {"OptShuanDanli", 4}, {"OptShuanli", 4}, {"OptShuanDanYuan", 4}, {"OptShuanYuan", 4},
    {"Txtb02s", 4}, {"Txtr0s", 4}, {"Txtr1s", 4}, {"Txtr2s", 4}, {"Txth0s", 4}, {"Txth1s", 4},
    {"Txthr2s", 4},
    //
    {"TxtTmax", 5}, {"TxtNn", 5}, {"TxtAmmn", 5}, {"TxtAJ", 5}, {"TxtIst", 5}, {"TxtTst", 5},
    {"OptDanLian", 5}, {"OptDanJiao", 5}, {"OptDanTong", 5}, {"OptShuanDie", 5},
    {"OptStar", 5}, {"OptSJiao", 5}, {"OptXiangdaiSix", 5}, {"OptXiangdaiOther", 5},
    {"TxtKfe", 5}, {"TxtL1", 5}, {"TxtL2", 5}, {"TxtJAZhuan", 5},
    {"OptPianZ", 5}, {"OptPianP", 5}, {"TxtJAPianZ", 5}, {"TxtJAPianP", 5},
    {"OptTongZ", 5}, {"OptTongL", 5}, {"TxtJATongZ", 5}, {"TxtJATongL", 5},
    {"TxtZhiLu", 5}, {"TxtBing", 5}, {"TxtManlv", 5}, {"OptQi", 5}, {"OptNai", 5},
    {"TxtTong", 5},
    //
    {"TxtLsuan", 6}, {"TxtDmsuan", 6}, {"TxtZasuan", 6}, {"TxtKp1", 6}, {"TxtKd1", 6},
    {"TxtQDan", 6},
    //
    {"Cmd1(0)", -1}, {"Cmd1(1)", -1}, {"Cmd1(2)", -1}, {"Cmd1(3)", -1}, {"Cmd1(6)", -1},
    {"Cmd1(4)", -1}, {"Cmd1(5)", -1}, {"Command3", -1}, {"Command1", -1}, {"Command7", -1},
    {"Command2", -1},
};

// Projects kOrder onto its names at compile time, so kFocusOrder[i] always names kOrder[i] and the
// index the focus walk hands to StopAt lines up with the page stored there.
constexpr auto kFocusOrder = [] {
  std::array<std::string_view, std::size(kOrder)> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = kOrder[i].control;
  return out;
}();

struct ButtonCaption {
  std::string_view control;
  std::string_view caption;
};
// BuildControls uses the row it finds here for each page -1 entry of kOrder without checking, so
// every button in kOrder needs a row. The constructor also seeds buttons_ from this table, in this
// order.
constexpr ButtonCaption kButtons[] = {
    {"Cmd1(0)", "第一(&Y)"}, {"Cmd1(1)", "向前(&F)"}, {"Cmd1(2)", "向后(&B)"},
    {"Cmd1(3)", "最后(&E)"}, {"Cmd1(6)", "按条件查询(&O)"}, {"Cmd1(4)", "添加(&T)"},
    {"Cmd1(5)", "删除(&D)"}, {"Command3", "保存(&S)"}, {"Command1", "重算(&N)"},
    {"Command7", "帮助(&H)"}, {"Command2", "关闭(&C)"},
};

// Buttons that need a stored record: disabled while the table is empty.
constexpr std::array<std::string_view, 7> kRecordButtons{
    "Cmd1(0)", "Cmd1(1)", "Cmd1(2)", "Cmd1(3)", "Cmd1(5)", "Cmd1(6)", "Command1"};

// KeysOf takes the first row whose box matches.
struct KeyRow {
  std::string_view box;
  KeyRule keys;
};
// Every box not named here takes decimal numbers.
constexpr KeyRow kKeys[] = {
    {"Txtp", KeyRule::Integer}, {"TxtS1", KeyRule::Integer}, {"TxtS2", KeyRule::Integer},
    {"TxtZhiLu", KeyRule::Integer}, {"TxtBing", KeyRule::Integer},
    {"TxtZasuan", KeyRule::Integer}, {"TxtKp1", KeyRule::Integer},
    {"TxtType", KeyRule::AnyMoveOn},
    {"TxtCailiao", KeyRule::Free}, {"TxtNvDing", KeyRule::Free}, {"TxtBvDing", KeyRule::Free},
    {"TxtNvZhuan", KeyRule::Free}, {"TxtBvZhuan", KeyRule::Free}, {"TxtALwai", KeyRule::Free},
    {"Text1", KeyRule::Free}, {"TxtQDan", KeyRule::Free},
};

// Label of the boxes that no design window shows.
struct BoxCaption {
  std::string_view box;
  std::string_view label;
};
// CaptionOf checks these before anything else, so they win over both the design-data and
// input-field captions and never carry a unit.
constexpr BoxCaption kOwnCaptions[] = {
    {"TxtNo", "用户编号"},
    {"Text1", "简短说明:"},
    {"TxtQDan", "Merivant计算单"},
};

// The free text of the lamination grade stands where the input window has
// its grade list.
constexpr std::string_view kGradeBox = "TxtCailiao";
// Settings boxes shown here without their unit.
constexpr std::string_view kSettingsWithoutUnit[] = {"TxtTong"};

constexpr DesignText kDesignTexts[] = {
    {"TxtU", "380"},     {"TxtPfw", "默认"},   {"TxtZahao", "默认"}, {"TxtAl", "4.34"},
    {"TxtALwai", "7"},   {"TxtManlv", "82"},   {"TxtBing", "1"},     {"TxtZhiLu", "1"},
    {"TxtTong", "2.17"}, {"TxtJATongZ", "19"}, {"TxtJAPianZ", "3.6"}, {"TxtJAZhuan", "8"},
    {"TxtKfe", "0.95"},
};

// The constructor selects these in this order through SelectOption, so each one's action runs on
// the private rule models. If two fall in the same group, the later one ends up selected.
constexpr std::array<std::string_view, 13> kDefaultOptions{
    "OptBClass",  "OptFan",  "OptFengWu",      "OptAlZhuan", "OptDinglx", "OptZhuanlx", "OptDanLian",
    "OptStar",    "OptXiangdaiSix", "OptPianZ", "OptTongZ",  "OptQi",     "OptShuanDanli"};

// Resolves a text box's label and unit by precedence: own captions, then design-data window
// controls, then design input fields. A name found in none of them becomes its own label with no
// unit.
std::pair<std::string_view, std::string_view> CaptionOf(std::string_view box) {
  for (const BoxCaption& c : kOwnCaptions)
    if (c.box == box) return {c.label, {}};
  // The settings pages read as the design-data window.
  if (const DesignDataControlInfo* setting = DesignDataWindowModel::FindControl(box)) {
    // A settings box listed in kSettingsWithoutUnit keeps the design-data caption but drops the
    // unit.
    const bool withoutUnit = std::find(std::begin(kSettingsWithoutUnit), std::end(kSettingsWithoutUnit),
                                       box) != std::end(kSettingsWithoutUnit);
    return {setting->caption, withoutUnit ? std::string_view() : setting->unit};
  }
  // The grade box has no input field of its own, so the CmbCL field stands in for it, and the box
  // takes only that field's label.
  const InputFieldInfo* field = DesignInput::FindField(box == kGradeBox ? "CmbCL" : box);
  if (!field) return {box, {}};
  if (box == kGradeBox) return {field->label, {}};
  std::string_view unit = field->unit;
  // Lengths of this window read in full; the slot counts count slots only.
  if (field->group == InputGroup::KeyDimensions || field->group == InputGroup::EndRing) {
    // Within the KeyDimensions and EndRing groups: the slot boxes get 槽, the two Al boxes lose
    // their unit, and any other unit except 瓦特（W） becomes 厘米(cm). For example, a field of those
    // groups whose unit is 瓦特（W） keeps it.
    if (box == "TxtS1" || box == "TxtS2") unit = "槽";
    else if (box == "TxtAl" || box == "TxtALwai") unit = "";
    else if (unit != "瓦特（W）") unit = "厘米(cm)";
  }
  return {field->label, unit};
}

// Boxes absent from kKeys fall back to KeyRule::Decimal.
KeyRule KeysOf(std::string_view box) {
  for (const KeyRow& row : kKeys)
    if (row.box == box) return row.keys;
  return KeyRule::Decimal;
}

// Copies one enum table into a group. options[i] and codes[i] come from the same row, so one index
// in selected_ names both the option control and the code stored for it.
template <class E>
void AddGroup(std::vector<CodedGroupInfo>& out, bool clearedByEmptyCode) {
  CodedGroupInfo group{EnumTable<E>::column, EnumTable<E>::codeLabel, {}, {}, clearedByEmptyCode};
  for (const auto& row : EnumTable<E>::rows) {
    group.options.push_back(row.optionControl);
    group.codes.push_back(row.code);
  }
  out.push_back(std::move(group));
}

// The call order fixes each group's index, which selected_, GroupOfOption, Selected, ApplyCode and
// NewRecordCodes all use, so reordering these lines renumbers every group. Four groups pass true;
// they are the ones an empty stored code clears.
std::vector<CodedGroupInfo> BuildGroups() {
  std::vector<CodedGroupInfo> out;
  AddGroup<InsulationClass>(out, true);
  AddGroup<CoolingMode>(out, true);
  AddGroup<DuctLayout>(out, true);
  AddGroup<RotorConstruction>(out, false);
  AddGroup<StatorSlotShape>(out, false);
  AddGroup<RotorSlotShape>(out, false);
  AddGroup<DoubleCageShape>(out, true);
  AddGroup<WindingType>(out, false);
  AddGroup<WindingConnection>(out, false);
  AddGroup<PhaseBelt>(out, false);
  AddGroup<WireKind>(out, false);
  AddGroup<LaminationPriceBasis>(out, false);
  AddGroup<ConductorPriceBasis>(out, false);
  return out;
}

// Walks kOrder once, so Controls() lists the controls in focus order. Each entry becomes a button,
// the double-cage check box, an option, or a text box whose caption and keys come from CaptionOf
// and KeysOf.
std::vector<DatabaseControlInfo> BuildControls() {
  std::vector<DatabaseControlInfo> out;
  for (const OrderEntry& entry : kOrder) {
    const std::string_view name = entry.control;
    if (entry.page < 0) {
      auto it = std::find_if(std::begin(kButtons), std::end(kButtons),
                             [&](const ButtonCaption& b) { return b.control == name; });
      out.push_back({name, InputControlKind::Button, -1, it->caption, "", KeyRule::None});
    } else if (name == kDoubleCageTick) {
      // The tick's caption is the input window's caption for the same control; if that control is
      // not found, the name itself is used.
      const InputControlInfo* tick = InputWindowModel::FindControl(kDoubleCageTick);
      out.push_back({name, InputControlKind::CheckBox, entry.page, tick ? tick->caption : name, "",
                     KeyRule::None});
    } else if (auto option = EnumeratorOfOptionControl(name)) {
      // The enumerator's type picks the table to search. If no row holds the value, the control
      // name serves as caption.
      std::string_view caption = std::visit(
          [&](auto value) {
            using E = decltype(value);
            for (const auto& row : EnumTable<E>::rows)
              if (row.value == value) return row.caption;
            return name;
          },
          *option);
      out.push_back({name, InputControlKind::Option, entry.page, caption, "", KeyRule::None});
    } else {
      const auto [label, unit] = CaptionOf(name);
      out.push_back({name, InputControlKind::TextBox, entry.page, label, unit, KeysOf(name)});
    }
  }
  return out;
}

}  // namespace

// Built on the first call and kept afterwards, so the span and the pointers FindControl returns
// stay valid for the program's life.
std::span<const DatabaseControlInfo> DatabaseWindowModel::Controls() {
  static const std::vector<DatabaseControlInfo> controls = BuildControls();
  return controls;
}

const DatabaseControlInfo* DatabaseWindowModel::FindControl(std::string_view control) {
  for (const auto& info : Controls())
    if (info.control == control) return &info;
  return nullptr;
}

std::span<const std::string_view> DatabaseWindowModel::FocusOrder() { return kFocusOrder; }
std::span<const DesignText> DatabaseWindowModel::DesignTexts() { return kDesignTexts; }
std::span<const std::string_view> DatabaseWindowModel::DefaultOptions() { return kDefaultOptions; }

// Built on first call like Controls(). Its size fixes the length of selected_ in every instance.
std::span<const CodedGroupInfo> DatabaseWindowModel::Groups() {
  static const std::vector<CodedGroupInfo> groups = BuildGroups();
  return groups;
}

// Linear search over every group's options; the first group holding the name wins. Buttons, boxes
// and the tick give -1.
int DatabaseWindowModel::GroupOfOption(std::string_view option) {
  const auto groups = Groups();
  for (size_t g = 0; g < groups.size(); ++g)
    for (std::string_view name : groups[g].options)
      if (name == option) return static_cast<int>(g);
  return -1;
}

// selected_ starts at one -1 per group before the defaults are selected, since SelectOption
// compares against it. rulesInput_ is built over rules_->input, so actions forwarded to it act on
// the same session whose settings IsEnabled also reads. Every button starts enabled.
DatabaseWindowModel::DatabaseWindowModel()
    : rules_(std::make_unique<DesignSession>()),
      rulesInput_(std::make_unique<InputWindowModel>(rules_->input)),
      selected_(Groups().size(), -1) {
  for (const ButtonCaption& b : kButtons) buttons_.emplace_back(b.control, true);
  for (std::string_view option : kDefaultOptions) SelectOption(option);
}

DatabaseWindowModel::~DatabaseWindowModel() = default;

// The index is the option's position in its group's options, which is also the position of its
// code. Selecting the current choice again returns false and does not rerun the action.
bool DatabaseWindowModel::SelectOption(std::string_view option) {
  const int group = GroupOfOption(option);
  if (group < 0) return false;
  const auto& options = Groups()[size_t(group)].options;
  const int index = static_cast<int>(std::find(options.begin(), options.end(), option) - options.begin());
  if (selected_[size_t(group)] == index) return false;
  selected_[size_t(group)] = index;
  RunAction(option);
  return true;
}

// Only the price bases reach the session's price rules, and only the five layout, shape and
// construction groups reach the input model. Other enumerators, such as the insulation class,
// change nothing beyond selected_.
void DatabaseWindowModel::RunAction(std::string_view option) {
  const auto value = EnumeratorOfOptionControl(option);
  if (!value) return;
  std::visit(
      [&](auto v) {
        using E = decltype(v);
        if constexpr (std::is_same_v<E, LaminationPriceBasis>) {
          SelectLaminationPrice(*rules_, v);
        } else if constexpr (std::is_same_v<E, ConductorPriceBasis>) {
          SelectConductorPrice(*rules_, v);
        } else if constexpr (std::is_same_v<E, DuctLayout> || std::is_same_v<E, StatorSlotShape> ||
                             std::is_same_v<E, RotorSlotShape> || std::is_same_v<E, DoubleCageShape> ||
                             std::is_same_v<E, RotorConstruction>) {
          rulesInput_->SelectOption(option);
        }
      },
      *value);
}

// Groups outside range are ignored. A non-empty code selects each option whose code equals it,
// through SelectOption, so the action runs. A code matching none changes nothing.
void DatabaseWindowModel::ApplyCode(int group, std::string_view code) {
  if (group < 0 || group >= static_cast<int>(selected_.size())) return;
  const CodedGroupInfo& info = Groups()[size_t(group)];
  if (code.empty()) {
    // Groups without the flag keep their choice on an empty code. A group with nothing selected
    // has nothing to clear.
    if (!info.clearedByEmptyCode || selected_[size_t(group)] < 0) return;
    // The design model's group is cleared too, so that a later choice of the
    // same option runs its action again.
    rulesInput_->SetOptionValue(info.options[size_t(selected_[size_t(group)])], false);
    selected_[size_t(group)] = -1;
    return;
  }
  for (size_t i = 0; i < info.codes.size(); ++i)
    if (info.codes[i] == code) SelectOption(info.options[i]);
}

int DatabaseWindowModel::Selected(int group) const {
  if (group < 0 || group >= static_cast<int>(selected_.size())) return -1;
  return selected_[size_t(group)];
}

// Selected does the range check and returns -1 for any bad group, so the indexing below is reached
// only with a valid group and index.
std::string_view DatabaseWindowModel::SelectedCode(int group) const {
  const int index = Selected(group);
  return index < 0 ? std::string_view() : Groups()[size_t(group)].codes[size_t(index)];
}

// The tick is answered from doubleCage_. An option counts as selected only when its group's
// current index names exactly this control.
bool DatabaseWindowModel::IsSelected(std::string_view control) const {
  if (control == kDoubleCageTick) return doubleCage_;
  const int group = GroupOfOption(control);
  if (group < 0) return false;
  const int index = selected_[size_t(group)];
  return index >= 0 && Groups()[size_t(group)].options[size_t(index)] == control;
}

void DatabaseWindowModel::SetDoubleCage(bool ticked) { doubleCage_ = ticked; }

// Reads TxtAl from the private session, so it shows whatever the selections forwarded to
// rulesInput_ last left there.
std::string DatabaseWindowModel::RotorConstructionPreset() const {
  return rules_->input.Text("TxtAl");
}

int DatabaseWindowModel::TFamilyPicture() const { return rulesInput_->TFamilyPicture(); }

// With any nonzero count, negative included, every button is enabled. With 0 only the seven
// kRecordButtons go off, so Cmd1(4) and Command3 stay enabled. A nonzero count also undoes
// StartAdding.
void DatabaseWindowModel::ShowRecordCount(long long count) {
  for (auto& [name, enabled] : buttons_)
    enabled = count != 0 ||
              std::find(kRecordButtons.begin(), kRecordButtons.end(), name) == kRecordButtons.end();
}

// Only Cmd1(5) is turned off. It comes back on the next ShowRecordCount with a nonzero count.
void DatabaseWindowModel::StartAdding() {
  for (auto& [name, enabled] : buttons_)
    if (name == "Cmd1(5)") enabled = false;
}

// Precedence: the single-cage frame follows the tick, buttons use buttons_, TxtALwai is always
// open, and design input fields ask the private input model. Everything else, unknown names
// included, goes to the session's settings rules.
bool DatabaseWindowModel::IsEnabled(std::string_view control) const {
  if (control == kSingleCageFrame) return !doubleCage_;
  for (const auto& [name, enabled] : buttons_)
    if (name == control) return enabled;
  // The outer-cage resistivity stays open here whatever the record's cage.
  if (control == "TxtALwai") return true;
  if (DesignInput::FindField(control)) return rulesInput_->IsEnabled(control);
  return rules_->settings.Enabled(control);
}

// The index must be a valid position in kOrder. Page-3 controls cannot take focus while the double
// cage is ticked, however enabled they are. group and selected let the walk give an option group
// its turn at the selected option.
FocusStop DatabaseWindowModel::StopAt(int index) const {
  const std::string_view control = kOrder[size_t(index)].control;
  FocusStop stop;
  // The single-cage page goes with its frame.
  stop.canTake = IsEnabled(control) && (kOrder[size_t(index)].page != 3 || !doubleCage_);
  stop.group = GroupOfOption(control);
  stop.selected = stop.group >= 0 && IsSelected(control);
  return stop;
}

// CanTakeFocus and NextInOrder hand the walk helpers the same StopAt callback, so they always
// agree on which stops exist.
bool DatabaseWindowModel::CanTakeFocus(std::string_view control) const {
  return TakesNamedFocusTurn(kFocusOrder, control, [this](int i) { return StopAt(i); });
}

std::string_view DatabaseWindowModel::NextInOrder(std::string_view from, bool forward) const {
  return NextInNamedOrder(kFocusOrder, from, forward, [this](int i) { return StopAt(i); });
}

// Skips groups with no choice and columns the record already fills, so a stored code is never
// overwritten. Pairs come out in group order, as column name and chosen code.
std::vector<std::pair<std::string_view, std::string_view>> DatabaseWindowModel::NewRecordCodes(
    const MotorDesignRecord& record) const {
  std::vector<std::pair<std::string_view, std::string_view>> out;
  const auto groups = Groups();
  for (size_t g = 0; g < groups.size(); ++g) {
    if (selected_[g] < 0 || !record.Value(groups[g].column).empty()) continue;
    out.emplace_back(groups[g].column, groups[g].codes[size_t(selected_[g])]);
  }
  return out;
}

// The position is zero-based, so position 0 shows as record 1. For example, count 5 and position 2
// give 记录总数为：5 and 现在为第3笔记录.
std::pair<std::string, std::string> RecordStatusTexts(long long count, long long position) {
  return {"记录总数为：" + WriteBackInteger(count), "现在为第" + WriteBackInteger(position + 1) + "笔记录"};
}

}  // namespace merivant
