/*
 * Models the design input window as state over a DesignInput record: selected options, white or
 * grey boxes, presets and focus turns, reporting each actual change to one listener as an event
 * naming the control. Option selections go through SelectOption, which stores the choice and then
 * runs the group's reaction from the enabling tables; text goes through SetText and WriteText, and
 * a power change also runs the loss presets. The constructor resets the record and replays the
 * load selections, and DiffersFromNewWindow compares against a record loaded that way.
 */
#include "model/input_window_model.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/checked.h"
#include "model/focus_walk.h"
#include "model/lamination_grades.h"
#include "model/number_text.h"

namespace merivant {

namespace {

// The Tab order; StopAt indexes into it, and a name here with no entry in Controls never takes the
// focus.
constexpr std::array<std::string_view, 87> kFocusOrder{
    "OptEClass", "OptBClass", "OptFClass", "OptHClass", "OptWater", "OptFan", "OptAutoCool",
    "OptHighTem", "OptFengWu", "OptFengYouB", "OptFengYouJ",
    //
    "TxtNvDing", "TxtBvDing", "TxtNvZhuan", "TxtBvZhuan", "TxtType", "TxtU", "Txtf", "Txtp",
    "TxtP2n", "TxtEffn", "TxtCosn",
    //
    "TxtD1", "TxtDi1", "Txtg", "TxtDi2", "TxtS1", "TxtS2", "CmbCL", "TxtPfw", "TxtZahao",
    "TxtDri", "TxtDre", "Txtlr", "Txthr", "TxtSK", "TxtAl", "TxtALwai",
    //
    "Txths0", "Txths1", "Txths2", "Txtbs2", "Txtb01", "Txtbs1", "Txtrs", "Txtbs",
    //
    "Txthr0", "Txthr1", "Txthr2", "Txtb02", "Txtr1", "Txtr2", "Txtbr1", "Txtbr2", "Txtbr3",
    "Txthr3", "Txtbr4",
    //
    "Cmdok", "OptAlZhuan", "OptTongZhuan", "OptDinglx", "OptDingpd", "OptDingPK", "OptDingXK",
    "Command1", "Cmdend", "Command2", "CmdBack", "OptZhuanpd", "OptZhuanyx", "OptZhuanlx",
    "OptZhuanXK",
    //
    "Txth0s", "Txth1s", "Txthr2s", "Txtb02s", "Txtr1s", "Txtr2s", "Txtr0s", "OptShuanYuan",
    "OptShuanDanYuan", "OptShuanli", "OptShuanDanli", "CheYouXiao2", "OptZhuanTx(0)",
    "OptZhuanTx(1)", "OptZhuanTx(2)"};

constexpr std::string_view kTick =
    "本页有效（如果打钩，槽形1中的设置不起作用。如果没有打钩，本页不起作用）";

// The end-ring fields share page 1 with the key dimensions.
int PageOfGroup(InputGroup group) {
  switch (group) {
    case InputGroup::RatedData: return 0;
    case InputGroup::KeyDimensions:
    case InputGroup::EndRing: return 1;
    case InputGroup::StatorSlot: return 2;
    case InputGroup::RotorSlot: return 3;
    case InputGroup::DoubleCageSlot: return 4;
  }
  return 0;
}

// Key handling of the boxes that are not plain decimal boxes.
struct KeyRuleRow {
  std::string_view control;
  KeyRule keys;
  int turnPage;
};

// Rows overriding the default Decimal rule and no page turn; turnPage is the page an accepted
// Enter turns to.
constexpr std::array<KeyRuleRow, 10> kSpecialKeys{{
    {"Txtf", KeyRule::Integer, -1},
    {"Txtp", KeyRule::Integer, -1},
    {"TxtCosn", KeyRule::FractionTurnPage, 1},
    {"TxtAl", KeyRule::DecimalTurnPage, 2},
    {"Txtrs", KeyRule::DecimalTurnPage, 3},
    {"Txtbs2", KeyRule::DecimalTurnPage, 3},
    {"Txtbs", KeyRule::DecimalTurnPage, 3},
    {"TxtType", KeyRule::AnyMoveOn, -1},
    {"CmbCL", KeyRule::Grade, -1},
    {"TxtALwai", KeyRule::Free, -1},
}};

template <class E>
void AddOptions(std::vector<InputControlInfo>& out, int page) {
  for (const auto& row : EnumTable<E>::rows) {
    out.push_back({row.optionControl, InputControlKind::Option, page, row.caption, "", "",
                   KeyRule::None, -1});
  }
}

std::vector<InputControlInfo> BuildControls() {
  std::vector<InputControlInfo> out;
  for (const auto& field : DesignInput::Fields()) {
    InputControlInfo info{field.control,   InputControlKind::TextBox, PageOfGroup(field.group),
                          field.label,     field.unit,                field.tooltip,
                          KeyRule::Decimal, -1};
    // The whole table is scanned, so a control listed twice would take its last row.
    for (const auto& special : kSpecialKeys) {
      if (special.control == field.control) {
        info.keys = special.keys;
        info.turnPage = special.turnPage;
      }
    }
    // Only the grade list has the Grade rule, so it is the one field shown as a combo box.
    if (info.keys == KeyRule::Grade) info.kind = InputControlKind::ComboBox;
    out.push_back(info);
  }
  AddOptions<InsulationClass>(out, 0);
  AddOptions<CoolingMode>(out, 0);
  AddOptions<DuctLayout>(out, 0);
  AddOptions<RotorConstruction>(out, 1);
  AddOptions<StatorSlotShape>(out, 2);
  AddOptions<RotorSlotShape>(out, 3);
  AddOptions<DoubleCageShape>(out, 4);
  // The double-cage tick sits on page 4 with the double-cage slot fields.
  out.push_back({kDoubleCageTick, InputControlKind::CheckBox, 4, kTick, "", "", KeyRule::None, -1});
  for (auto [name, caption] : {std::pair<std::string_view, std::string_view>{"Command1", "帮助(&H)"},
                               {"Command2", "打开数据库(&O)"},
                               {"CmdBack", "上一步(&B)"},
                               {"Cmdok", "下一步(&N)"},
                               {"Cmdend", "打印(&P)"}}) {
    out.push_back({name, InputControlKind::Button, -1, caption, "", "", KeyRule::None, -1});
  }
  return out;
}

// Leading number of a box; nullopt when it overflows a double.
std::optional<double> TryLeadingNumber(std::string_view text) {
  try {
    return ReadLeadingNumber(text);
  } catch (const StepFailure&) {
    return std::nullopt;
  }
}

// The output power as the presets read it: single precision, and text that
// cannot be held as a single counts as 0.
float PresetPower(std::string_view text) {
  auto value = TryLeadingNumber(text);
  // A number too large for a single reads as 0 and so gives presets of zero.
  if (!value || std::fabs(*value) > FLT_MAX) return 0.0f;
  return static_cast<float>(*value);
}

// Scale of the mechanical-loss preset for large motors: 1 up to 30000 W.
float LossScaleFactor(float power) {
  if (power == 0.0f) return 1.0f;
  // k = 1 - 30000 / power: 30000 W or less gives k ≤ 0 and so 1, while 60000 W gives 1 - 0.5 =
  // 0.5.
  double k = 1.0 - 3.0 / (static_cast<double>(power) / 10000.0);
  // k above the range of a single comes from a negative power only.
  if (k <= 0.0 || k > FLT_MAX) return 1.0f;
  return static_cast<float>(k);
}

// Int(x * 100) / 100 of an already formed product.
std::string Hundredths(double productTimes100) {
  // Floors rather than rounds: 5115.7 becomes 5115 and is written as 51.15.
  return WriteBackDouble(IntFloor(productTimes100) / 100.0);
}

// Mechanical and windage loss preset; submersible motors take their own
// factor, which differs between a power change and an empty box's focus.
std::string MechanicalPreset(const DesignInput& input, double p, double submersibleFactor) {
  // Submersible motors skip the large-motor scale and use the caller's factor alone.
  if (input.cooling == CoolingMode::Submersible) return Hundredths(submersibleFactor * p * 100.0);
  double k = LossScaleFactor(static_cast<float>(p));
  return Hundredths(0.0093 * p * k * 100.0);
}

// For 5500 W: 0.02 × 5500 × 100 = 11000, written back as 110.
std::string StrayPreset(double p) { return Hundredths(0.02 * p * 100.0); }

bool ClassFOrH(const DesignInput& input) {
  return input.insulation == InsulationClass::ClassF || input.insulation == InsulationClass::ClassH;
}

// White (true) or grey boxes of the single-cage rotor shapes.
constexpr std::array<std::string_view, 11> kRotorBoxes{
    "Txtb02", "Txthr0", "Txthr1", "Txthr2", "Txthr3", "Txtr1",
    "Txtr2",  "Txtbr1", "Txtbr2", "Txtbr3", "Txtbr4"};

struct RotorEnabling {
  RotorSlotShape shape;
  // Flags align by index with kRotorBoxes: true leaves the box white, false greys it.
  std::array<bool, 11> white;
};

constexpr bool W = true;
constexpr bool G = false;

// One row per rotor slot shape, so WhiteOf finds any chosen shape; T-shape and half-T grey the
// same boxes.
constexpr std::array<RotorEnabling, 7> kRotorEnabling{{
    {RotorSlotShape::Pear, {W, W, G, W, G, W, W, G, G, G, G}},
    {RotorSlotShape::ObliqueOpening, {W, W, W, W, G, G, W, W, G, G, G}},
    {RotorSlotShape::FlatBottom, {W, W, W, W, G, G, G, W, W, G, G}},
    {RotorSlotShape::TShape, {W, W, W, W, W, G, G, W, W, W, W}},
    {RotorSlotShape::HalfT, {W, W, W, W, W, G, G, W, W, W, W}},
    {RotorSlotShape::Knife, {W, W, G, W, W, G, G, G, G, W, W}},
    {RotorSlotShape::Round, {W, W, G, G, G, G, W, G, G, G, G}},
}};

// Aligned by index with each stator row's flags; open slot and oblique opening share one pattern.
constexpr std::array<std::string_view, 3> kStatorBoxes{"Txtrs", "Txtbs2", "Txtbs"};

struct StatorEnabling {
  StatorSlotShape shape;
  std::array<bool, 3> white;
};

constexpr std::array<StatorEnabling, 4> kStatorEnabling{{
    {StatorSlotShape::Pear, {W, G, G}},
    {StatorSlotShape::FlatBottom, {G, W, G}},
    {StatorSlotShape::OpenSlot, {G, G, W}},
    {StatorSlotShape::ObliqueOpening, {G, G, W}},
}};

constexpr std::array<std::string_view, 4> kDuctBoxes{"TxtNvDing", "TxtBvDing", "TxtNvZhuan",
                                                     "TxtBvZhuan"};

template <class Table, class Shape>
const auto& WhiteOf(const Table& table, Shape shape) {
  // Every shape of both enumerations has a row in its table, so the search finds the chosen
  // shape's row.
  return std::find_if(table.begin(), table.end(), [&](const auto& row) { return row.shape == shape; })
      ->white;
}

// The record's member holding the selection of a group of the input window.
template <class E, class In>
auto& GroupOf(In& input) {
  // Returns the optional member itself, so callers can store, compare or clear the group's
  // selection.
  if constexpr (std::is_same_v<E, InsulationClass>) return input.insulation;
  else if constexpr (std::is_same_v<E, CoolingMode>) return input.cooling;
  else if constexpr (std::is_same_v<E, DuctLayout>) return input.ducts;
  else if constexpr (std::is_same_v<E, RotorConstruction>) return input.rotorConstruction;
  else if constexpr (std::is_same_v<E, StatorSlotShape>) return input.statorShape;
  else if constexpr (std::is_same_v<E, RotorSlotShape>) return input.rotorShape;
  else return input.doubleCageShape;
}

// True for the groups the input window holds; the others belong to the
// design-data window.
template <class E>
constexpr bool kOnInputWindow =
    std::is_same_v<E, InsulationClass> || std::is_same_v<E, CoolingMode> ||
    std::is_same_v<E, DuctLayout> || std::is_same_v<E, RotorConstruction> ||
    std::is_same_v<E, StatorSlotShape> || std::is_same_v<E, RotorSlotShape> ||
    std::is_same_v<E, DoubleCageShape>;

}  // namespace

bool RotorSlotUsesBox(RotorSlotShape shape, std::string_view box) {
  auto it = std::find(kRotorBoxes.begin(), kRotorBoxes.end(), box);
  // The box's index in kRotorBoxes picks the shape's flag; a box outside that list counts as used.
  return it == kRotorBoxes.end() || WhiteOf(kRotorEnabling, shape)[it - kRotorBoxes.begin()];
}

bool DoubleCageUsesBox(DoubleCageShape shape, std::string_view box) {
  // The round kinds have neither r1 nor hr2.
  const bool round = shape == DoubleCageShape::RoundSingleDouble || shape == DoubleCageShape::RoundDouble;
  // Every other double-cage box is used by all four shapes.
  return !(round && (box == "Txtr1s" || box == "Txthr2s"));
}

InputWindowModel::InputWindowModel(DesignInput& input) : input_(input) {
  // Assigning a fresh record discards whatever the caller's record held before.
  input_ = DesignInput();
  // Field boxes start white without events; no listener is set yet.
  for (const auto& field : DesignInput::Fields()) enabled_[std::string(field.control)] = true;
  enabled_[std::string(kSingleCageFrame)] = true;
  enabled_["CmdBack"] = false;
  // The load selections, in the order the window makes them; they run their
  // actions although the fresh record already holds them.
  loading_ = true;
  // These reactions write 4.34 into TxtAl and set the white boxes of the pear shapes, so a new
  // window starts with them.
  Select(InsulationClass::ClassB);
  Select(CoolingMode::FanCooled);
  Select(StatorSlotShape::Pear);
  Select(RotorSlotShape::Pear);
  Select(DuctLayout::NoDucts);
  Select(RotorConstruction::CastAluminium);
  Select(DoubleCageShape::PearSingleDouble);
  loading_ = false;
  // The tick starts clear, so TxtALwai starts grey, as SetDoubleCage(false) would leave it.
  SetEnabled("TxtALwai", false);
  // The third grade of the list is the initial grade.
  SetGradeIndex(2);
}

void InputWindowModel::Notify(InputChange what, std::string_view control) const {
  if (listener_) listener_({what, control});
}

template <class E>
void InputWindowModel::ApplySelection(E value) {
  auto& member = GroupOf<E>(input_);
  // Keeps the earlier selection so both the option that lost it and the one that gained it are
  // reported.
  std::optional<E> old = member;
  member = value;
  // Reselecting the same value reports nothing.
  if (old != value) {
    if (old) Notify(InputChange::Checked, OptionControlOf(*old));
    Notify(InputChange::Checked, OptionControlOf(value));
  }
}

void InputWindowModel::ApplyReaction(const AnyEnumerator& any) {
  if (auto* shape = std::get_if<StatorSlotShape>(&any)) {
    const auto& white = WhiteOf(kStatorEnabling, *shape);
    for (size_t i = 0; i < kStatorBoxes.size(); ++i) SetEnabled(kStatorBoxes[i], white[i]);
  } else if (auto* rotor = std::get_if<RotorSlotShape>(&any)) {
    const auto& white = WhiteOf(kRotorEnabling, *rotor);
    for (size_t i = 0; i < kRotorBoxes.size(); ++i) SetEnabled(kRotorBoxes[i], white[i]);
    // Only the T-family shapes change the sketch; other shapes leave the last one, and an
    // unchanged sketch sends no event.
    int picture = *rotor == RotorSlotShape::TShape ? 0
                  : *rotor == RotorSlotShape::Knife ? 1
                  : *rotor == RotorSlotShape::HalfT ? 2
                                                    : -1;
    if (picture >= 0 && picture != tFamilyPicture_) {
      tFamilyPicture_ = picture;
      Notify(InputChange::Picture, kTFamilyPicture);
    }
  } else if (auto* cage = std::get_if<DoubleCageShape>(&any)) {
    // The round shapes grey Txtr1s and Txthr2s; all seven boxes are set again on each selection.
    for (auto box : {"Txtb02s", "Txtr0s", "Txtr2s", "Txth0s", "Txth1s", "Txtr1s", "Txthr2s"})
      SetEnabled(box, DoubleCageUsesBox(*cage, box));
  } else if (auto* ducts = std::get_if<DuctLayout>(&any)) {
    // No ducts greys all four duct boxes; any layout with ducts makes them white.
    for (auto box : kDuctBoxes) SetEnabled(box, *ducts != DuctLayout::NoDucts);
  } else if (auto* construction = std::get_if<RotorConstruction>(&any)) {
    // This overwrites TxtAl, which is why a repeated click on the selected option must not run it.
    WriteText("TxtAl", *construction == RotorConstruction::CastAluminium ? "4.34" : "2.17");
  }
  // Insulation and cooling change no box: the presets read them when they run.
}

bool InputWindowModel::SelectOption(std::string_view control) {
  // Names that are not option controls return false with nothing changed.
  auto any = EnumeratorOfOptionControl(control);
  if (!any) return false;
  // Only an option that becomes selected runs its action: clicking the
  // selected one again must not overwrite the designer's boxes.
  if (!loading_ && IsSelected(control)) return true;
  // Options of the design-data window's groups are left alone and reported as false.
  bool handled = std::visit(
      [this](auto value) {
        using E = decltype(value);
        if constexpr (kOnInputWindow<E>) {
          ApplySelection(value);
          return true;
        } else {
          return false;
        }
      },
      *any);
  // The reaction runs only after the record holds the new value.
  if (handled) ApplyReaction(*any);
  return handled;
}

bool InputWindowModel::SetOptionValue(std::string_view control, bool selected) {
  if (selected) return SelectOption(control);
  // Clearing runs no reaction, so the boxes keep their white or grey state.
  auto any = EnumeratorOfOptionControl(control);
  if (!any) return false;
  return std::visit(
      [this, control](auto value) {
        using E = decltype(value);
        if constexpr (kOnInputWindow<E>) {
          auto& member = GroupOf<E>(input_);
          // Only the selected option clears its group; clearing another changes nothing yet still
          // returns true.
          if (member == value) {
            member.reset();
            Notify(InputChange::Checked, control);
          }
          return true;
        } else {
          return false;
        }
      },
      *any);
}

void InputWindowModel::SetDoubleCage(bool ticked) {
  // An unchanged tick sends nothing and leaves the boxes as they are.
  if (input_.doubleCage == ticked) return;
  input_.doubleCage = ticked;
  Notify(InputChange::Checked, kDoubleCageTick);
  // The single-cage page is ignored while the double cage is ticked.
  SetEnabled(kSingleCageFrame, !ticked);
  // While ticked, page 3's controls lose their focus turns through StopAt, and TxtALwai turns
  // white.
  SetEnabled("TxtALwai", ticked);
}

bool InputWindowModel::SetGrade(std::string_view text) {
  // Texts outside the grade list are refused and the record keeps its grade.
  if (!LaminationGradeIndex(text)) return false;
  if (input_.grade != text) {
    input_.grade = std::string(text);
    Notify(InputChange::Text, "CmbCL");
  }
  return true;
}

bool InputWindowModel::SetGradeIndex(int index) {
  // An out-of-range index returns false before the list is read.
  if (index < 0 || index >= static_cast<int>(kLaminationGrades.size())) return false;
  return SetGrade(kLaminationGrades[index].text);
}

bool InputWindowModel::SetText(std::string_view control, std::string text) {
  // The grade list is not a text box, so its text goes through the grade check.
  if (control == "CmbCL") return SetGrade(text);
  WriteText(control, std::move(text));
  // The presets run on every write of TxtP2n, even one that leaves its text unchanged, and
  // overwrite TxtPfw and TxtZahao.
  if (control == "TxtP2n") ApplyPowerPresets();
  return true;
}

void InputWindowModel::WriteText(std::string_view control, std::string text) {
  // Equal text sends no event.
  if (input_.Text(control) == text) return;
  input_.SetText(control, std::move(text));
  Notify(InputChange::Text, control);
}

void InputWindowModel::SetEnabled(std::string_view control, bool enabled) {
  auto it = enabled_.find(control);
  // A control seen for the first time is stored and reported whatever its state.
  if (it == enabled_.end()) {
    enabled_.emplace(std::string(control), enabled);
  } else if (it->second == enabled) {
    return;
  } else {
    it->second = enabled;
  }
  Notify(InputChange::Enabled, control);
}

// On a power change the submersible mechanical factor is 0.075.
void InputWindowModel::ApplyPowerPresets() {
  double p = PresetPower(input_.Text("TxtP2n"));
  WriteText("TxtPfw", MechanicalPreset(input_, p, 0.075));
  WriteText("TxtZahao", StrayPreset(p));
}

void InputWindowModel::FocusEntered(std::string_view control) {
  // Controls without a focus turn, grey or outside the order, get no preset.
  if (!CanTakeFocus(control)) return;
  if (control == "TxtAl") {
    // Class F or H take the higher value; only an empty box is filled.
    if (input_.Text(control).empty()) WriteText(control, ClassFOrH(input_) ? "4.91" : "4.34");
  } else if (control == "TxtALwai") {
    if (input_.Text(control).empty()) WriteText(control, ClassFOrH(input_) ? "5.4" : "4.7");
  } else if (control == "TxtPfw" || control == "TxtZahao") {
    // Only an empty or zero box gets the preset; an unreadable (overflowing)
    // text is the designer's own and stays.
    auto current = TryLeadingNumber(input_.Text(control));
    if (!current || *current != 0.0) return;
    double p = PresetPower(input_.Text("TxtP2n"));
    // On focus a submersible motor's mechanical preset uses 0.0545 rather than the 0.075 of a
    // power change.
    WriteText(control, control == "TxtZahao" ? StrayPreset(p) : MechanicalPreset(input_, p, 0.0545));
  }
}

bool InputWindowModel::IsSelected(std::string_view control) const {
  // The tick belongs to no option group, so the record answers it first.
  if (control == kDoubleCageTick) return input_.doubleCage;
  auto any = EnumeratorOfOptionControl(control);
  if (!any) return false;
  return std::visit(
      [this](auto value) {
        using E = decltype(value);
        if constexpr (kOnInputWindow<E>) {
          return GroupOf<E>(input_) == value;
        } else {
          return false;
        }
      },
      *any);
}

bool InputWindowModel::IsEnabled(std::string_view control) const {
  auto it = enabled_.find(control);
  // A control never stored counts as white.
  return it == enabled_.end() || it->second;
}

FocusStop InputWindowModel::StopAt(int index) const {
  const std::string_view control = kFocusOrder[size_t(index)];
  const InputControlInfo* info = FindControl(control);
  FocusStop stop;
  // A page-3 control cannot take the focus while the single-cage frame is grey, even when its own
  // box is white.
  stop.canTake = info && IsEnabled(control) && !(info->page == 3 && !IsEnabled(kSingleCageFrame));
  if (info && info->kind == InputControlKind::Option) {
    if (auto any = EnumeratorOfOptionControl(control)) {
      // The group number is the variant index of the option's enumeration, so each enumeration
      // forms one group.
      stop.group = static_cast<int>(any->index());
      stop.selected = IsSelected(control);
    }
  }
  return stop;
}

bool InputWindowModel::CanTakeFocus(std::string_view control) const {
  // Names outside the focus order never take a turn.
  return TakesNamedFocusTurn(kFocusOrder, control, [this](int i) { return StopAt(i); });
}

std::string_view InputWindowModel::NextInOrder(std::string_view from, bool forward) const {
  return NextInNamedOrder(kFocusOrder, from, forward, [this](int i) { return StopAt(i); });
}

std::span<const std::string_view> InputWindowModel::FocusOrder() { return kFocusOrder; }

std::span<const InputControlInfo> InputWindowModel::Controls() {
  // Built once on first use; the static vector keeps the pointers FindControl returns valid for
  // the program's life.
  static const std::vector<InputControlInfo> controls = BuildControls();
  return controls;
}

const InputControlInfo* InputWindowModel::FindControl(std::string_view control) {
  for (const auto& info : Controls()) {
    if (info.control == control) return &info;
  }
  return nullptr;
}

bool DiffersFromNewWindow(const DesignInput& input) {
  // Constructing a model over the fresh record resets it and runs the load selections, so the
  // comparison is with the loaded window, TxtAl and grade included.
  DesignInput fresh;
  const InputWindowModel loaded(fresh);
  return !(input == fresh);
}

}  // namespace merivant
