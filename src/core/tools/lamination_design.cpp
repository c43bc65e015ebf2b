#include "tools/lamination_design.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "model/checked.h"
#include "model/enum_tables.h"
#include "model/input_window_model.h"
#include "model/number_text.h"

namespace merivant {

namespace {

constexpr KeyRule D = KeyRule::Decimal;
constexpr KeyRule I = KeyRule::Integer;

constexpr std::array<ToolBoxInfo, 33> kBoxes{{
    {"TxtD1", "定子外径 D1=", "厘米(cm)", "", D},
    {"TxtDi1", "定子内径Di1=", "厘米(cm)", "", D},
    {"Txtg", "气隙宽度 g =", "厘米(cm)", "", D},
    {"TxtDi2", "转子内径Di2=", "厘米(cm)", "", D},
    {"TxtS1", "定子槽数Q1=", "槽", "", I},
    {"TxtS2", "转子槽数Q2=", "槽", "", I},
    {"Txtp", "电机极数 p=", "", "", I, -1, "应输入偶数"},
    //
    {"Txths0", "hs0 =", "", "", D, 0},
    {"Txtb01", "b01 =", "", "", D, 0},
    {"Txths1", "hs1 =", "", "", D, 0},
    {"Txtbs1", "bs1 =", "", "", D, 0},
    {"Txths2", "hs2 =", "", "", D, 0},
    {"Txtrs", "rs =", "", "", D, 0},
    {"Txtbs2", "bs2 =", "", "", D, 0},
    {"Txtbs", "bs =", "", "", D, 0},
    //
    {"Txthr0", "hr0 =", "", "", D, 1},
    {"Txthr1", "hr1 =", "", "", D, 1},
    {"Txthr2", "hr2 =", "", "", D, 1},
    {"Txtb02", "b02 =", "", "", D, 1},
    {"Txtr1", "r1 =", "", "", D, 1},
    {"Txtr2", "r2 =", "", "", D, 1},
    {"Txtbr1", "br1 =", "", "", D, 1},
    {"Txtbr2", "br2 =", "", "", D, 1},
    {"Txtbr3", "br3 =", "", "", D, 1},
    {"Txtbr4", "br4 =", "", "", D, 1},
    {"Txthr3", "hr3 =", "", "", D, 1},
    //
    {"Txtb02s", "b02 =", "", "", D, 2},
    {"Txtr0s", "r0 =", "", "", D, 2},
    {"Txtr1s", "r1 =", "", "", D, 2},
    {"Txtr2s", "r2 =", "", "", D, 2},
    {"Txth0s", "h0 =", "", "", D, 2},
    {"Txth1s", "h1 =", "", "", D, 2},
    {"Txthr2s", "hr2 =", "", "", D, 2},
}};

// Each page's option group comes before its boxes; of a group only the
// selected option takes the focus, and the arrows choose another.
constexpr std::array<std::string_view, 52> kFocusOrder{
    "TxtD1",      "TxtDi1",     "Txtg",       "TxtDi2",        "TxtS1",        "TxtS2",
    "Txtp",       "CmdOK",      "CmdCls",     "OptDinglx",     "OptDingpd",    "OptDingPK",
    "OptDingXK",  "Txths0",     "Txtb01",     "Txths1",        "Txtbs1",       "Txths2",
    "Txtrs",      "Txtbs2",     "Txtbs",      "OptZhuanlx",    "OptZhuanXK",   "OptZhuanpd",
    "OptZhuanTx", "OptZhuanyx", "Txthr0",     "Txthr1",        "Txthr2",       "Txtb02",
    "Txtr1",      "Txtr2",      "Txtbr1",     "Txtbr2",        "Txtbr3",       "Txtbr4",
    "Txthr3",     "CheYouXiao2", "OptShuanDanli", "OptShuanli", "OptShuanDanYuan", "OptShuanYuan",
    "Txtb02s",    "Txtr0s",     "Txtr1s",     "Txtr2s",        "Txth0s",       "Txth1s",
    "Txthr2s",    "Command1",   "CmdShiSuan", "CmdEnd"};

constexpr auto& kStatorOptions = EnumTable<StatorSlotShape>::rows;
constexpr auto& kCageOptions = EnumTable<DoubleCageShape>::rows;
constexpr std::array<EnumRow<RotorSlotShape>, 5> kRotorOptions{{
    {RotorSlotShape::Pear, "转子梨形槽", "OptZhuanlx", "1"},
    {RotorSlotShape::ObliqueOpening, "转子斜口槽", "OptZhuanXK", "2"},
    {RotorSlotShape::FlatBottom, "转子平底槽", "OptZhuanpd", "3"},
    {RotorSlotShape::TShape, "转子凸（刀）形槽", "OptZhuanTx", "4"},
    {RotorSlotShape::Round, "转子圆形槽", "OptZhuanyx", "5"},
}};

// White (true) boxes of each shape; the others of the page turn grey.
constexpr std::array<std::string_view, 3> kStatorShapeBoxes{"Txtrs", "Txtbs2", "Txtbs"};
constexpr std::array<std::string_view, 11> kRotorShapeBoxes{
    "Txtb02", "Txthr0", "Txthr1", "Txthr2", "Txtr1", "Txtr2",
    "Txtbr1", "Txtbr2", "Txtbr3", "Txtbr4", "Txthr3"};

template <class E, size_t N>
struct Enabling {
  E shape;
  std::array<bool, N> white;
};

constexpr bool W = true;
constexpr bool G = false;

constexpr std::array<Enabling<StatorSlotShape, 3>, 4> kStatorEnabling{{
    {StatorSlotShape::Pear, {W, G, G}},
    {StatorSlotShape::FlatBottom, {G, W, G}},
    {StatorSlotShape::OpenSlot, {G, G, W}},
    {StatorSlotShape::ObliqueOpening, {G, G, W}},
}};

constexpr std::array<Enabling<RotorSlotShape, 11>, 5> kRotorEnabling{{
    {RotorSlotShape::Pear, {W, W, W, W, W, W, G, G, G, G, G}},
    {RotorSlotShape::ObliqueOpening, {W, W, W, W, G, W, W, G, G, G, G}},
    {RotorSlotShape::FlatBottom, {W, W, W, W, G, G, W, W, G, G, G}},
    {RotorSlotShape::TShape, {W, W, W, W, G, G, W, W, W, W, W}},
    {RotorSlotShape::Round, {W, W, G, G, G, W, G, G, G, G, G}},
}};

template <class E>
struct Description {
  E shape;
  std::array<std::string_view, 4> lines;
};

constexpr std::array<Description<StatorSlotShape>, 4> kStatorDescriptions{{
    {StatorSlotShape::Pear,
     {"    常用于散嵌绕组。特点:", "1.半闭口槽，槽口小，槽口对气隙磁场的影响小；",
      "2.一般为平行齿，齿部磁密分布均匀；", "3.槽利用率高，槽绝缘不易损伤，冲模寿命长。"}},
    {StatorSlotShape::FlatBottom,
     {"    常用于极数较多的散嵌绕组。特点：", "1.半闭口槽，槽口小，槽口对气隙磁场的影响小；",
      "2.一般为平行齿，齿部磁密分布均匀；", "3.槽利用率比定子梨形槽差。"}},
    {StatorSlotShape::OpenSlot,
     {"    常用于电压为3000V及以上整只嵌成型绕组。特点：",
      "1.开口槽，槽口大，槽口对气隙磁场的影响大，空载杂散损耗大；采用磁性槽楔，可降低空载杂散损耗，但槽漏抗增大；",
      "2.平行槽，齿根部分磁密高；", "3.嵌线方便，绝缘可靠性高。"}},
    {StatorSlotShape::ObliqueOpening,
     {"    常用于电压为500V及以下分片嵌成型绕组。特点：",
      "1.半开口槽，槽口较大，槽口对气隙磁场的影响较大，空载杂散损耗较大；采用磁性槽楔，可降低空载杂散损耗，但槽漏抗增大；",
      "2.平行槽，齿根部分磁密高；", "3.采用扁导线，导线在槽内排列整齐，槽利用率高。"}},
}};

constexpr std::array<Description<RotorSlotShape>, 5> kRotorDescriptions{{
    {RotorSlotShape::Pear,
     {"    用于小型电机笼型铸铝转子。特点：", "1.平行齿，齿部磁密分布均匀，槽面积较大，齿根也较大；",
      "2.挤流效应较小。"}},
    {RotorSlotShape::FlatBottom,
     {"    用于小型电机笼型铸铝转子,或小型散嵌绕组的绕线转子。特点：",
      "1.平行齿，齿部磁密分布均匀，槽面积较大，齿根也较大；", "2.挤流效应较小。"}},
    {RotorSlotShape::TShape,
     {"    用于较大功率的中小型电机笼型铸铝转子。特点：",
      "1.齿根受磁密和机械强度限制，槽面积较梨形槽小；",
      "2.挤流效应显著，调整槽上部尺寸能抑制起动电流，改善起动性能。"}},
    {RotorSlotShape::ObliqueOpening,
     {"    用于较大功率的中小型电机笼型铸铝转子。特点：",
      "1.齿根受磁密和机械强度限制，槽面积较梨形槽小；", "2.挤流效应较梨形槽大。"}},
    {RotorSlotShape::Round,
     {"    用于铜笼转子。特点：", "1.工艺简单；槽面积较小，材料利用率不高；", "2.挤流效应小。"}},
}};

constexpr std::string_view kCageSecondLine =
    "2.挤流效应显著，起动时上笼电流大，减小上笼截面积,提高上笼电流密度,或上笼采用电阻率较高的材料，能提高起动转矩，改善起动性能。";

constexpr std::array<Description<DoubleCageShape>, 4> kCageDescriptions{{
    {DoubleCageShape::PearSingleDouble,
     {"    用于起动要求较高的电机，及大中型电机笼型铸铝转子。特点：",
      "1.单双笼，运行时槽漏抗大，起动较平稳；", kCageSecondLine}},
    {DoubleCageShape::PearDouble,
     {"    用于起动要求较高的电机，及大中型电机笼型铸铝转子。特点：", "1.双笼，运行时槽漏抗大；",
      kCageSecondLine}},
    {DoubleCageShape::RoundSingleDouble,
     {"    用于起动要求较高的电机，及大中型电机铜笼转子。特点：",
      "1.单双笼，运行时槽漏抗大，起动较平稳；", kCageSecondLine}},
    {DoubleCageShape::RoundDouble,
     {"    用于起动要求较高的电机，及大中型电机铜笼转子。特点：", "1.双笼，运行时槽漏抗大；",
      kCageSecondLine}},
}};

constexpr std::array<std::string_view, 15> kNotes{
    "冲片设计要点：",
    "    1.各部分磁密分布均匀，齿部与轭部的磁密之比(Bt/Bc)通常为0.9~1.25之间。对散热条件好，运行时负载率较高的电机取小值，能显著缩小体积，大大降低成本，但效率略低。可试算、调整。",
    "    2.有足够的槽面积，使槽内导体电密在允许的范围内。槽内导体电密允许的范围与温升允许值及散热条件有关。",
    "    3.满足工艺要求，保证机械强度，便于生产制造。",
    "",
    "开口槽与闭口槽：",
    "    1.在同等条件下，转子闭口槽杂散损耗比开口槽小，开口槽起动比闭口槽好。",
    "    2.采用嵌线工艺的定子为开口槽，槽口的宽度要大于线径的2.5~5倍。",
    "    3.电机内部通过水或油冷却的电机，功率大采用穿线工艺时，定子宜为闭口槽，减少损耗。",
    "",
    "双层槽形:",
    "    1.双层槽形通常外层由电阻率较高的材料制成，其导体截面积小;内层的导体由电阻率较低的材料制成，且导体的截面积大。",
    "    2.在电动机起动的瞬间，转子中的感应电流频率很高，转子绕组中挤流效应显著,因此提高了转子的功率因数，使电动机的起动电流小而起动转矩大。随着电动机转速的逐渐增加，转子中的感应电流频率也逐渐下降，当电动机的转速增加到额定值时，转子绕组中的电流则大部分在内层导体中流过。所以外层称起动绕组，内层称为运行绕组。",
    "    3.双层槽形用于起动要求较高的电机，及大中型电机笼型转子。",
    "    4.单双层槽形除有上述特性外，起动比纯双层槽形平稳，运行时功率因数略低。",
};

// Lines of a description label; the window joins them with a carriage return
// alone, the notes page with CR LF.
template <class E, size_t N>
std::string JoinedDescription(const std::array<Description<E>, N>& table, E shape) {
  std::string out;
  for (const auto& row : table) {
    if (row.shape != shape) continue;
    for (auto line : row.lines) {
      if (line.empty()) break;
      if (!out.empty()) out += '\r';
      out += line;
    }
  }
  return out;
}

std::string JoinedNotes() {
  std::string out;
  for (size_t i = 0; i < kNotes.size(); ++i) {
    if (i > 0) out += "\r\n";
    out += kNotes[i];
  }
  return out;
}

template <class E, size_t N>
const auto& WhiteOf(const std::array<E, N>& table, decltype(E::shape) shape) {
  for (const auto& row : table) {
    if (row.shape == shape) return row.white;
  }
  return table.front().white;
}

template <class E, size_t N>
std::optional<E> ShapeOfOption(const std::array<EnumRow<E>, N>& options, std::string_view control) {
  for (const auto& option : options) {
    if (option.optionControl == control) return option.value;
  }
  return std::nullopt;
}

template <class E, size_t N>
std::string_view OptionIn(const std::array<EnumRow<E>, N>& options, E shape) {
  for (const auto& option : options) {
    if (option.value == shape) return option.optionControl;
  }
  return {};
}

// A value that a failed step leaves behind: it makes every later use fail too.
constexpr double kFailed = std::numeric_limits<double>::quiet_NaN();

// Evaluates one step; a failing operation gives kFailed.
double Step(const std::function<double()>& f) {
  try {
    return CheckedFinite(f());
  } catch (const StepFailure&) {
    return kFailed;
  }
}

// ⌊k·x⌋/100 of an already formed product k·x.
double Hundredths(double product) {
  return Step([product] { return IntFloor(CheckedFinite(product)) / 100.0; });
}

// cut(x): truncation to a multiple of 0.01.
double Cut(double x) { return Hundredths(100.0 * x); }

struct MainCheck {
  std::string_view box;
  std::string_view message;
  bool (*refused)(float);
};

constexpr std::array<MainCheck, 7> kMainChecks{{
    {"TxtD1", "定子直径D1输入错误或没有输入,请重新输入", [](float v) { return v <= 0.0f; }},
    {"TxtDi1", "定子内径Di1输入错误或没有输入，请重新输入", [](float v) { return v <= 0.0f; }},
    {"Txtg", "气隙尺寸g输入错误或没有输入，请重新输入",
     [](float v) { return v == 0.0f || v > 0.5f || v < 0.0f; }},
    {"TxtDi2", "转子内径Di2输入错误或没有输入，请重新输入", [](float v) { return v <= 0.0f; }},
    {"TxtS1", "定子槽数Q1输入错误或没有输入，请重新输入", [](float v) { return v <= 0.0f; }},
    {"TxtS2", "转子槽数Q2输入错误或没有输入，请重新输入", [](float v) { return v <= 0.0f; }},
    {"Txtp", "极数p输入错误或没有输入,应输入偶数,请重新输入",
     [](float v) {
       const float half = v / 2.0f;
       return v <= 0.0f || half != std::floor(half);
     }},
}};

// The name a recommended dimension goes by in a message.
struct Quantity {
  std::string_view box, name;
};

constexpr std::array<Quantity, 26> kQuantities{{
    {"Txths0", "定子槽形尺寸hs0"},    {"Txtb01", "定子槽形尺寸b01"},
    {"Txths1", "定子槽形尺寸hs1"},    {"Txtbs1", "定子槽形尺寸bs1"},
    {"Txths2", "定子槽形尺寸hs2"},    {"Txtrs", "定子槽形尺寸rs"},
    {"Txtbs2", "定子槽形尺寸bs2"},    {"Txtbs", "定子槽形尺寸bs"},
    {"Txthr0", "转子槽形尺寸hr0"},    {"Txthr1", "转子槽形尺寸hr1"},
    {"Txthr2", "转子槽形尺寸hr2"},    {"Txtb02", "转子槽形尺寸b02"},
    {"Txtr1", "转子槽形尺寸r1"},      {"Txtr2", "转子槽形尺寸r2"},
    {"Txtbr1", "转子槽形尺寸br1"},    {"Txtbr2", "转子槽形尺寸br2"},
    {"Txtbr3", "转子槽形尺寸br3"},    {"Txtbr4", "转子槽形尺寸br4"},
    {"Txthr3", "转子槽形尺寸hr3"},    {"Txtb02s", "转子槽形尺寸b02"},
    {"Txtr0s", "转子槽形尺寸r0"},     {"Txtr1s", "转子槽形尺寸r1"},
    {"Txtr2s", "转子槽形尺寸r2"},     {"Txth0s", "转子槽形尺寸h0"},
    {"Txth1s", "转子槽形尺寸h1"},     {"Txthr2s", "转子槽形尺寸hr2"},
}};

// The main quantity a refused dimension sends the focus to is one its formula
// leans on, so that changing it can make that dimension positive.
// The outer diameter gives the stator slot its depth.
constexpr std::string_view kOuterDiameter = "TxtD1";
// The bore sets the slot pitch at the air gap against the teeth, whose widths
// grow with its square: the widths there do not depend on D1 or Di2.
constexpr std::string_view kBore = "TxtDi1";
// The rotor bore gives the rotor slot its depth and its bottom width.
constexpr std::string_view kRotorBore = "TxtDi2";
// The stator slot count lowers the opening b01 and what is made from it.
constexpr std::string_view kStatorSlots = "TxtS1";
// The double cage is made from an eighth of the rotor slot pitch.
constexpr std::string_view kRotorSlots = "TxtS2";

// A width in a message: to the hundredth of a centimetre the boxes show.
std::string Centimetres(double width) {
  return WriteBackDouble(HalfUpToHundredths(width));
}

// The rule's stator tooth grows with the square of the bore, the slot pitch
// only with the bore: above a bore that falls with the pole count the tooth
// fills the pitch, no stator slot of any shape is left, and no outer
// diameter helps. Only a smaller bore or slots of the designer's own do.
std::optional<ToolMessage> ToothFillsThePitch(double tooth, double pitch) {
  if (!std::isfinite(tooth) || !std::isfinite(pitch) || tooth < pitch) return std::nullopt;
  std::string text = "按经验公式计算的定子齿宽" + Centimetres(tooth) + "厘米不小于定子内径处的槽距" +
                     Centimetres(pitch) + "厘米，无法推荐定子槽形尺寸，可在数据输入窗口中直接输入槽形尺寸";
  return ToolMessage{ToolMessageKind::Error, std::move(text), std::string(kBore)};
}

// Said after a refused rotor slot when the stator slot was written.
constexpr std::string_view kStatorWritten = "（定子槽形尺寸已填入“定子槽形”页）";

}  // namespace

LaminationWindowModel::LaminationWindowModel() : ToolWindowModel(kBoxes, kFocusOrder) {
  notesLabel_ = JoinedNotes();
  // The load chooses the pear shapes, which runs their click actions.
  SelectStatorShape(StatorSlotShape::Pear);
  SelectRotorShape(RotorSlotShape::Pear);
  SelectDoubleCageShape(DoubleCageShape::PearSingleDouble);
}

std::span<const ToolBoxInfo> LaminationWindowModel::BoxTable() { return kBoxes; }
std::span<const EnumRow<StatorSlotShape>> LaminationWindowModel::StatorOptions() {
  return kStatorOptions;
}
std::span<const EnumRow<RotorSlotShape>> LaminationWindowModel::RotorOptions() {
  return kRotorOptions;
}
std::span<const EnumRow<DoubleCageShape>> LaminationWindowModel::DoubleCageOptions() {
  return kCageOptions;
}

std::string_view LaminationWindowModel::OptionOf(StatorSlotShape shape) {
  return OptionIn(kStatorOptions, shape);
}
std::string_view LaminationWindowModel::OptionOf(RotorSlotShape shape) {
  return OptionIn(kRotorOptions, shape);
}
std::string_view LaminationWindowModel::OptionOf(DoubleCageShape shape) {
  return OptionIn(kCageOptions, shape);
}

void LaminationWindowModel::SetLabel(std::string_view name, std::string text) {
  std::string& label = name == kLaminationStatorLabel ? statorLabel_
                       : name == kLaminationRotorLabel ? rotorLabel_
                                                       : cageLabel_;
  if (label == text) return;
  label = std::move(text);
  Notify(ToolChange::Label, name);
}

const std::string& LaminationWindowModel::Label(std::string_view name) const {
  if (name == kLaminationStatorLabel) return statorLabel_;
  if (name == kLaminationRotorLabel) return rotorLabel_;
  if (name == kLaminationDoubleCageLabel) return cageLabel_;
  if (name == kLaminationNotesLabel) return notesLabel_;
  throw std::invalid_argument("no label named " + std::string(name));
}

void LaminationWindowModel::SelectStatorShape(StatorSlotShape shape) {
  Choose(stator_, shape, [](auto s) { return OptionOf(s); });
  const auto& white = WhiteOf(kStatorEnabling, shape);
  for (size_t i = 0; i < kStatorShapeBoxes.size(); ++i) SetEnabled(kStatorShapeBoxes[i], white[i]);
  SetLabel(kLaminationStatorLabel, JoinedDescription(kStatorDescriptions, shape));
}

bool LaminationWindowModel::SelectRotorShape(RotorSlotShape shape) {
  if (OptionOf(shape).empty()) return false;
  Choose(rotor_, shape, [](auto s) { return OptionOf(s); });
  const auto& white = WhiteOf(kRotorEnabling, shape);
  for (size_t i = 0; i < kRotorShapeBoxes.size(); ++i) SetEnabled(kRotorShapeBoxes[i], white[i]);
  SetLabel(kLaminationRotorLabel, JoinedDescription(kRotorDescriptions, shape));
  return true;
}

void LaminationWindowModel::SelectDoubleCageShape(DoubleCageShape shape) {
  Choose(cage_, shape, [](auto s) { return OptionOf(s); });
  // The double-cage page greys as on the design input window.
  for (auto box : {"Txtr1s", "Txthr2s"}) SetEnabled(box, DoubleCageUsesBox(shape, box));
  SetLabel(kLaminationDoubleCageLabel, JoinedDescription(kCageDescriptions, shape));
}

bool LaminationWindowModel::SelectOption(std::string_view control) {
  if (auto s = ShapeOfOption(kStatorOptions, control)) {
    SelectStatorShape(*s);
  } else if (auto r = ShapeOfOption(kRotorOptions, control)) {
    SelectRotorShape(*r);
  } else if (auto c = ShapeOfOption(kCageOptions, control)) {
    SelectDoubleCageShape(*c);
  } else {
    return false;
  }
  return true;
}

bool LaminationWindowModel::IsSelected(std::string_view control) const {
  if (control == kLaminationDoubleCageTick) return doubleCage_;
  return control == OptionOf(stator_) || control == OptionOf(rotor_) || control == OptionOf(cage_);
}

void LaminationWindowModel::SetDoubleCage(bool ticked) {
  if (doubleCage_ != ticked) {
    doubleCage_ = ticked;
    Notify(ToolChange::Checked, kLaminationDoubleCageTick);
  }
  SetEnabled(kLaminationSingleCageFrame, !ticked);
}

bool LaminationWindowModel::CanTakeFocus(std::string_view control) const {
  if (!IsEnabled(control)) return false;
  const ToolBoxInfo* box = FindBox(control);
  const bool singleCagePage = (box && box->page == 1) || ShapeOfOption(kRotorOptions, control);
  if (singleCagePage && !IsEnabled(kLaminationSingleCageFrame)) return false;
  const bool option = ShapeOfOption(kStatorOptions, control) || ShapeOfOption(kRotorOptions, control) ||
                      ShapeOfOption(kCageOptions, control);
  return !option || IsSelected(control);
}

void LaminationWindowModel::Clear() {
  for (auto box : {"TxtD1", "TxtDi1", "Txtg", "TxtDi2", "Txtp", "TxtS1", "TxtS2"}) SetText(box, "");
}

void LaminationWindowModel::Write(std::string_view control, double value, std::string_view focus) {
  for (Pending& held : pending_) {
    if (held.box == control) {
      held = {control, value, focus};
      return;
    }
  }
  pending_.push_back({control, value, focus});
}

double LaminationWindowModel::Written(std::string_view control) const {
  for (const Pending& held : pending_) {
    // The number as its box would show it.
    if (held.box == control) {
      return std::isfinite(held.value) ? ReadLeadingNumber(WriteBackDouble(held.value)) : kFailed;
    }
  }
  return Number(control).value_or(kFailed);
}

std::optional<ToolMessage> LaminationWindowModel::CheckWritten(
    const std::function<bool(std::string_view)>& inPart) const {
  for (const auto& [box, value, focus] : pending_) {
    if (!inPart(box) || (std::isfinite(value) && value > 0)) continue;
    const auto it = std::find_if(kQuantities.begin(), kQuantities.end(),
                                 [box](const Quantity& q) { return q.box == box; });
    std::string text(it == kQuantities.end() ? box : it->name);
    text += std::isfinite(value) ? "计算值不大于零" : "无法计算";
    text += "，请检查“输入参数”的数据，请重新输入";
    return ToolMessage{ToolMessageKind::Error, std::move(text), std::string(focus)};
  }
  return std::nullopt;
}

// The seven main quantities enter as their single-precision values; the
// derived ones are double. A failed step leaves kFailed behind.
struct LaminationWindowModel::Quantities {
  double d1, di1, g, di2, q1, q2, p;
  double b01, hs0, hs1, bt1, hc1, alpha;
  double d2, b02, hr0, bt2, hz2;
};

std::optional<ToolMessage> LaminationWindowModel::Recommend() {
  std::array<float, 7> main{};
  for (size_t i = 0; i < kMainChecks.size(); ++i) {
    const MainCheck& check = kMainChecks[i];
    // A number beyond a Single is no usable quantity either.
    auto value = SingleNumber(check.box);
    if (!value || check.refused(*value)) {
      return ToolMessage{ToolMessageKind::Error, std::string(check.message),
                         std::string(check.box)};
    }
    main[i] = *value;
  }
  pending_.clear();
  Quantities q{};
  q.d1 = main[0];
  q.di1 = main[1];
  q.g = main[2];
  q.di2 = main[3];
  q.q1 = main[4];
  q.q2 = main[5];
  q.p = main[6];

  q.b01 = Step([&] {
    double v = CheckedFinite(Hundredths(100.0 * (0.131 - 0.0023 * q.q1 + 0.0175 * q.di1)));
    return v < 0.22 ? 0.22 : v;
  });
  Write("Txtb01", q.b01, kStatorSlots);
  q.hs0 = q.b01 / 2.5;
  q.hs1 = q.b01 / 2.2;
  Write("Txths0", Cut(q.hs0), kStatorSlots);
  Write("Txths1", Cut(q.hs1), kStatorSlots);
  q.bt1 = Step([&] {
    return CheckedDiv((0.085 * q.p + 0.83 + (0.0195 * q.p + 0.0276) * q.di1) * q.di1, q.q1);
  });
  q.hc1 = Step([&] { return CheckedDiv(CheckedDiv(q.bt1 * q.q1, q.p), kPi); });
  q.alpha = Step([&] { return CheckedDiv(kPi, q.q1); });
  const double pitch = Step([&] { return CheckedDiv(kPi * q.di1, q.q1); });  // at the bore
  RecommendStator(q);

  q.d2 = Step([&] { return static_cast<double>(StoreSingle(q.di1 - 2 * q.g)); });
  q.b02 = q.b01 / 2.3;
  q.hr0 = q.b01 / 2.1;
  q.bt2 = Step([&] { return CheckedDiv(q.bt1 * q.q1, q.q2); });
  q.hz2 = (q.d2 - q.di2) / 2 - 0.75 * q.hc1;
  if (doubleCage_) {
    RecommendDoubleCage(q);
  } else {
    RecommendSingleCage(q);
  }
  // The stator and the rotor stand or fall apart: a sound stator slot is
  // written even where the rotor's bore leaves its slot no room. A refused
  // part empties the boxes it would have written, so that nothing computed
  // for other main quantities stays to be handed over.
  std::optional<ToolMessage> refusal;
  for (const bool stator : {true, false}) {
    auto inPart = [&](std::string_view box) { return (FindBox(box)->page == 0) == stator; };
    auto partRefusal = stator ? ToothFillsThePitch(q.bt1, pitch) : std::nullopt;
    if (!partRefusal) partRefusal = CheckWritten(inPart);
    for (const Pending& held : pending_) {
      if (!inPart(held.box)) continue;
      SetText(held.box, partRefusal ? std::string() : WriteBackDouble(held.value));
    }
    // The designer who follows the rotor's message knows the stator stands.
    if (!stator && partRefusal && !refusal) partRefusal->text += kStatorWritten;
    if (!refusal) refusal = std::move(partRefusal);
  }
  pending_.clear();
  return refusal;
}

void LaminationWindowModel::RecommendStator(const Quantities& q) {
  const double sinA = std::sin(q.alpha), cosA = std::cos(q.alpha), tanA = std::tan(q.alpha);
  const double head = q.hs1 + q.hs0;  // opening and wedge part above the body
  // Body width at the wedge and body depth of the parallel-tooth slots.
  auto bodyWidth = [&] {
    return Cut(Step([&] { return CheckedDiv(kPi * (q.di1 + 2 * head), q.q1); }) - q.bt1);
  };
  auto bodyDepth = [&] { return Cut((q.d1 - q.di1) / 2 - (q.hc1 + head)); };
  // The bottom width bs1 + 2·hs2·tan α (tan α >= 0 from two slots on) is not
  // positive only where bs1 or hs2 is not: it sends the focus where the first
  // of them would. The open slot's b01 takes it and is judged in b01's place,
  // before hs2.
  auto bottomFocus = [](double bs1) { return bs1 > 0 ? kOuterDiameter : kBore; };

  switch (stator_) {
    case StatorSlotShape::FlatBottom: {
      const double bs1 = bodyWidth();
      Write("Txtbs1", bs1, kBore);
      const double hs2 = bodyDepth();
      Write("Txths2", hs2, kOuterDiameter);
      Write("Txtbs2", Cut(bs1 + 2 * hs2 * tanA), bottomFocus(bs1));
      break;
    }
    case StatorSlotShape::Pear: {
      const double hz1 = (q.d1 - q.di1) / 2 - q.hc1;
      const double w = (q.di1 * sinA - q.bt1) / 2;
      const double rs = Cut(Step([&] { return CheckedDiv(hz1 * sinA + w, 1 + 0.8 * sinA); }));
      Write("Txtrs", rs, kOuterDiameter);
      const double hs2 =
          Cut(Step([&] { return CheckedDiv(0.2 * w + (1 + sinA) * hz1, 1 + 0.8 * sinA); }) -
              (rs + head));
      Write("Txths2", hs2, kOuterDiameter);
      // rs - hs2·sin α comes to w + head·sin α: the outer diameter drops out.
      Write("Txtbs1", Cut(Step([&] { return CheckedDiv(2 * (rs - hs2 * sinA), cosA); })), kBore);
      break;
    }
    case StatorSlotShape::OpenSlot:
    case StatorSlotShape::ObliqueOpening: {
      const double bs1 = bodyWidth();
      Write("Txtbs1", bs1, kBore);
      const double hs2 = bodyDepth();
      Write("Txths2", hs2, kOuterDiameter);
      const double bs = Cut(bs1 + 2 * hs2 * tanA);
      Write("Txtbs", bs, bottomFocus(bs1));
      if (stator_ == StatorSlotShape::OpenSlot) {
        Write("Txtb01", bs, bottomFocus(bs1));  // the opening as wide as the slot
      } else {
        Write("Txtb01", Cut(bs / 4), bottomFocus(bs1));
        if (Written("Txtb01") < 0.22) Write("Txtb01", 0.22, bottomFocus(bs1));
      }
      break;
    }
  }
}

void LaminationWindowModel::RecommendDoubleCage(const Quantities& q) {
  // Each dimension works from the number just written into its box.
  auto written = [this](std::string_view box) { return Written(box); };
  Write("Txtb02s", Cut(q.b02), kStatorSlots);
  // An eighth of the rotor slot pitch.
  Write("Txtr0s",
        Hundredths(100 * Step([&] { return CheckedDiv(CheckedDiv(q.d2 * kPi, q.q2), 8); })),
        kRotorSlots);
  const double r0 = written("Txtr0s");
  Write("Txth0s", Hundredths(135 * r0), kRotorSlots);
  const double h0 = written("Txth0s");
  if (cage_ == DoubleCageShape::PearSingleDouble || cage_ == DoubleCageShape::PearDouble) {
    Write("Txth1s", Hundredths(285 * h0), kRotorSlots);
    const double h1 = written("Txth1s");
    Write("Txtr1s", Hundredths(75 * (h1 - r0)), kRotorSlots);
    const double r1 = written("Txtr1s");
    Write("Txtr2s", Hundredths(50 * r1), kRotorSlots);
    const double r2 = written("Txtr2s");
    Write("Txthr2s", Hundredths(230 * (r1 + r2)), kRotorSlots);
  } else {
    Write("Txth1s", Hundredths(300 * h0), kRotorSlots);
    Write("Txtr2s", Hundredths(150 * r0), kRotorSlots);
  }
}

void LaminationWindowModel::RecommendSingleCage(const Quantities& q) {
  Write("Txtb02", Cut(q.b02), kStatorSlots);
  Write("Txthr0", Cut(q.hr0), kStatorSlots);
  const double hr0 = q.hr0, bt2 = q.bt2;
  // Slot pitch under the opening and under the body of depth hr2. Against
  // the teeth Q2·bt2 = Q1·bt1 the pitch under the opening leaves a width whose
  // sign neither Di2 nor Q2 changes (D2 = Di1 - 2g); under the body it widens
  // with Di2.
  auto topPitch = [&] { return Step([&] { return CheckedDiv(kPi * (q.d2 - 2 * hr0), q.q2); }); };
  auto bottomPitch = [&](double hr2) {
    return Step([&] { return CheckedDiv(kPi * (q.d2 - 2 * (hr2 + 2 * hr0)), q.q2); });
  };
  // A larger rotor bore widens the slot's bottom and a smaller one deepens
  // it. Where the bottom is narrower than the least dimension the hand-over
  // takes already when the body is no deeper than that, the teeth fill the
  // rotor near its surface and no rotor bore gives the slot both: the
  // refusal of either then goes to the bore, whose teeth shrink faster than
  // their circle.
  constexpr double kLeast = 0.05;
  auto bodyFocus = [](double bottomAtLeastDepth) {
    return bottomAtLeastDepth >= kLeast ? kRotorBore : kBore;
  };
  switch (rotor_) {
    case RotorSlotShape::Round: {
      const double r = Hundredths(Step([&] {
        return CheckedDiv(100 * (kPi * (q.d2 - 2 * hr0) - q.q2 * bt2), 2 * (q.q2 + kPi));
      }));
      // Cut a second time: a first result just under its decimal drops a step.
      Write("Txtr2", Cut(r), kBore);
      break;
    }
    case RotorSlotShape::Pear: {
      const double r1 = Step(
          [&] { return CheckedDiv(kPi * (q.d2 - 2 * hr0) - q.q2 * bt2, 2 * (q.q2 + kPi)); });
      Write("Txtr1", Cut(r1), kBore);
      Write("Txthr1", Cut(r1), kBore);
      const double hr2 = q.hz2 - hr0 - r1;
      // The bottom radius: the pitch at D2 - 2·hr2 - 2·r1 = Di2 + 1.5·hc1 + 2·hr0.
      auto bottom = [&](double depth) {
        return Step([&] { return CheckedDiv(kPi * (q.d2 - 2 * depth - 2 * r1), q.q2); }) - bt2;
      };
      const std::string_view focus = bodyFocus(bottom(kLeast) / 2);
      Write("Txthr2", Cut(hr2), focus);
      Write("Txtr2", Cut(bottom(hr2) / 2), focus);
      break;
    }
    case RotorSlotShape::FlatBottom: {
      Write("Txthr1", Hundredths(64 * q.b01), kStatorSlots);
      const double hr2 = q.hz2 - hr0 - hr0;
      const std::string_view focus = bodyFocus(bottomPitch(kLeast) - bt2);
      Write("Txthr2", Cut(hr2), focus);
      Write("Txtbr1", Cut(topPitch() - bt2), kBore);
      Write("Txtbr2", Cut(bottomPitch(hr2) - bt2), focus);
      break;
    }
    case RotorSlotShape::TShape: {
      Write("Txthr1", Hundredths(64 * q.b01), kStatorSlots);
      const double hr2 = q.hz2 - hr0 - hr0;
      // Its hr2 box holds 0.35 of the body's depth.
      const std::string_view focus = bodyFocus(1.4 * (bottomPitch(kLeast / 0.35) - bt2));
      Write("Txthr2", Hundredths(35 * hr2), focus);
      Write("Txthr3", Hundredths(75 * hr2), focus);
      Write("Txtbr1", Hundredths(230 * q.b02), kStatorSlots);
      Write("Txtbr2", Hundredths(290 * q.b02), kStatorSlots);
      Write("Txtbr3", Hundredths(110 * (topPitch() - bt2)), kBore);
      Write("Txtbr4", Hundredths(140 * (bottomPitch(hr2) - bt2)), focus);
      break;
    }
    case RotorSlotShape::ObliqueOpening: {
      Write("Txthr1", Hundredths(64 * q.b01), kStatorSlots);
      const double hr2 = q.hz2 - hr0 - hr0;
      const std::string_view focus = bodyFocus(0.6 * (bottomPitch(kLeast) - 0.8 * bt2));
      Write("Txthr2", Cut(hr2), focus);
      Write("Txtbr1", Hundredths(50 * (topPitch() - bt2)), kBore);
      Write("Txtr2", Hundredths(60 * (bottomPitch(hr2) - 0.8 * bt2)), focus);
      break;
    }
    case RotorSlotShape::Knife:
    case RotorSlotShape::HalfT:
      break;  // not offered by this window
  }
}

}  // namespace merivant
