#include "tools/slot_fill.h"

#include "model/checked.h"
#include "model/enum_tables.h"
#include "model/number_text.h"

namespace merivant {

namespace {

constexpr KeyRule D = KeyRule::Decimal;

constexpr std::array<ToolBoxInfo, 11> kBoxes{{
    {"Txths2", "hs2 =", "", "", D},
    {"Txtbs1", "bs1 =", "", "", D},
    {"Txtbs2", "bs2 =", "", "", D},
    {"Txtrs", "rs =", "", "", D},
    {"Txtbs", "bs =", "", "", D},
    {"TxtCaohou", "槽绝缘厚度", "", "0.2", D},
    {"TxtCengHou", "层绝缘厚度", "", "0.2", D},
    {"TxtQieHou", "槽锲厚度", "", "0.9", D},
    {"TxtZa", "槽内线数", "根", "", KeyRule::Integer},
    {"TxtLv", "槽满率", "%", "", D},
    {"TxtDm", "导线外径", "mm", "", D, -1, "包括漆皮厚度"},
}};

// The shape options stand above the boxes; of them only the selected one
// takes the focus, and the arrows choose another.
constexpr std::array<std::string_view, 17> kFocusOrder{
    "OptDinglx", "OptDingpd",  "OptDingPK", "OptDingXK", "Txths2", "Txtbs1",
    "Txtbs2",    "Txtrs",      "Txtbs",     "TxtCaohou", "TxtCengHou", "TxtQieHou",
    "TxtZa",     "TxtLv",      "TxtDm",     "Command1",  "Command2"};

// Boxes that only some shapes use: rs, bs2, bs.
struct ShapeBoxes {
  StatorSlotShape shape;
  bool rs, bs2, bs;
};

constexpr std::array<ShapeBoxes, 4> kShapeBoxes{{
    {StatorSlotShape::Pear, true, false, false},
    {StatorSlotShape::FlatBottom, false, true, false},
    {StatorSlotShape::OpenSlot, false, false, true},
    {StatorSlotShape::ObliqueOpening, false, false, true},
}};

// Shown when the slot leaves no room inside its insulation, or the given
// quantities allow no answer.
constexpr std::string_view kNoNetArea = "槽内净面积为零或负值，请检查槽形尺寸和绝缘厚度。";
constexpr std::string_view kNoSolution = "数据不合理，无法计算。";

ToolMessage Refusal(std::string_view box, std::string_view message) {
  return {ToolMessageKind::Error, std::string(message), std::string(box)};
}

}  // namespace

SlotFillWindowModel::SlotFillWindowModel() : ToolWindowModel(kBoxes, kFocusOrder) {
  SelectShape(StatorSlotShape::Pear);
}

std::span<const ToolBoxInfo> SlotFillWindowModel::BoxTable() { return kBoxes; }

void SlotFillWindowModel::SelectShape(StatorSlotShape shape) {
  Choose(shape_, shape, [](StatorSlotShape s) { return OptionControlOf(s); });
  for (const auto& row : kShapeBoxes) {
    if (row.shape != shape) continue;
    SetEnabled("Txtrs", row.rs);
    SetEnabled("Txtbs2", row.bs2);
    SetEnabled("Txtbs", row.bs);
  }
}

bool SlotFillWindowModel::SelectOption(std::string_view control) {
  auto shape = FromOptionControl<StatorSlotShape>(control);
  if (!shape) return false;
  SelectShape(*shape);
  return true;
}

bool SlotFillWindowModel::CanTakeFocus(std::string_view control) const {
  if (!IsEnabled(control)) return false;
  return !FromOptionControl<StatorSlotShape>(control) || IsSelected(control);
}

bool SlotFillWindowModel::IsSelected(std::string_view control) const {
  return control == OptionControlOf(shape_);
}

void SlotFillWindowModel::ExtractSlotFromInput(const DesignInput& input) {
  if (input.statorShape) SelectShape(*input.statorShape);
  for (auto box : {"Txths2", "Txtbs1", "Txtbs2", "Txtbs", "Txtrs"}) SetText(box, input.Text(box));
}

std::optional<ToolMessage> SlotFillWindowModel::Compute() {
  // A positive length in cm from a box in mm; nullopt when it cannot be held.
  auto tenth = [this](std::string_view box) -> std::optional<float> {
    auto value = Number(box);
    if (!value) return std::nullopt;
    try {
      return StoreSingle(*value / 10);
    } catch (const StepFailure&) {
      return std::nullopt;
    }
  };
  // A box that must hold a positive number.
  auto positive = [this](std::string_view box) -> std::optional<float> {
    auto value = SingleNumber(box);
    if (!value || *value <= 0.0f) return std::nullopt;
    return value;
  };

  const auto w = tenth("TxtQieHou");
  if (!w || *w <= 0.0f) return Refusal("TxtQieHou", "槽锲厚度输入错误，请重新输入");
  const auto i = tenth("TxtCaohou");
  if (!i || *i <= 0.0f) return Refusal("TxtCaohou", "槽绝缘厚度输入错误或没有输入，请重新输入");
  // Layer insulation may be 0 (single-layer windings).
  const auto l = tenth("TxtCengHou");
  if (!l) return Refusal("TxtCengHou", "层绝缘厚度输入错误，请重新输入");
  const auto hs2 = positive("Txths2");
  if (!hs2) return Refusal("Txths2", "定子槽形尺寸hs2输入错误或没有输入，请重新输入");

  const double I = *i, L = *l, Wg = *w, Hs2 = *hs2;
  double area = 0.0;
  if (shape_ == StatorSlotShape::Pear || shape_ == StatorSlotShape::FlatBottom) {
    const auto bs1 = positive("Txtbs1");
    if (!bs1) return Refusal("Txtbs1", "定子槽形尺寸bs1输入错误或没有输入，请重新输入");
    if (shape_ == StatorSlotShape::Pear) {
      const auto rs = positive("Txtrs");
      if (!rs) return Refusal("Txtrs", "定子槽形尺寸rs输入错误或没有输入，请重新输入");
      const double Rs = *rs;
      area = (*bs1 + 2 * Rs - 2 * I) / 2 * (Hs2 - Wg - L) + kPi * ((Rs - I) * (Rs - I)) / 2;
    } else {
      const auto bs2 = positive("Txtbs2");
      if (!bs2) return Refusal("Txtbs2", "定子槽形尺寸bs2输入错误或没有输入，请重新输入");
      const double h = Hs2 - I - L - Wg;
      area = (static_cast<double>(*bs1) + *bs2 - 2 * I) / 2 * h;
    }
  } else {
    const auto bs = positive("Txtbs");
    if (!bs) return Refusal("Txtbs", "定子槽形尺寸bs输入错误或没有输入，请重新输入");
    const double h = Hs2 - I - L - Wg;
    area = (*bs - 2 * I) * h;
  }

  int16_t z = 0;
  try {
    z = RoundToInteger(ReadLeadingNumber(Text("TxtZa")));
  } catch (const StepFailure&) {
    // Beyond a 16-bit count.
    return Refusal("TxtZa", "槽内线数输入错误，请重新输入");
  }
  const auto d = SingleNumber("TxtDm");
  if (!d) return Refusal("TxtDm", "导线外径输入错误，请重新输入");
  const auto percent = Number("TxtLv");
  std::optional<float> f;
  if (percent) {
    try {
      f = StoreSingle(*percent / 100);
    } catch (const StepFailure&) {
    }
  }
  if (!f) return Refusal("TxtLv", "槽满率输入错误，请重新输入");

  // A quantity holding 0 counts as the empty one.
  const int empties = (z == 0) + (*d == 0.0f) + (*f == 0.0f);
  if (empties != 1) return ToolMessage{ToolMessageKind::Notice, std::string(kSlotFillOneEmpty), ""};

  // The slot's depth is what the designer most likely has to correct.
  float a = 0.0f;
  try {
    a = StoreSingle(area);
  } catch (const StepFailure&) {
    return Refusal("Txths2", kNoSolution);
  }
  // A slot filled by its insulation leaves nothing to divide by or to root.
  if (a <= 0.0f) return Refusal("Txths2", kNoNetArea);

  const double A = a, F = *f, Dm = *d, d2 = Dm * Dm;
  try {
    if (*f == 0.0f) {
      SetText("TxtLv", FirstCharacters(WriteBackDouble(CheckedDiv(z * d2, A)), 5));
    } else if (*d == 0.0f) {
      SetText("TxtDm", FirstCharacters(WriteBackDouble(CheckedSqrt(CheckedDiv(A * F * 100, z))), 5));
    } else {
      // Rounded half up to a whole count.
      SetText("TxtZa", WriteBackDouble(IntFloor(CheckedDiv(A * F * 100, d2) + 0.5)));
    }
  } catch (const StepFailure&) {
    return ToolMessage{ToolMessageKind::Error, std::string(kNoSolution), ""};
  }
  return std::nullopt;
}

}  // namespace merivant
