#include "tools/end_ring_design.h"

#include <cmath>

#include "model/checked.h"
#include "model/enum_tables.h"
#include "model/number_text.h"

namespace merivant {

namespace {

constexpr std::array<ToolBoxInfo, 5> kBoxes{{
    {"TxtSK", "斜槽宽度SK=", "厘米(cm)", "", KeyRule::Decimal},
    {"TxtDri", "端环内径Dri=", "厘米(cm)", "", KeyRule::Decimal},
    {"TxtDre", "端环外径Dre=", "厘米(cm)", "", KeyRule::Decimal},
    {"Txtlr", "端环厚度lr=", "厘米(cm)", "", KeyRule::Decimal},
    {"Txthr", "端环宽度hr=", "厘米(cm)", "", KeyRule::Decimal},
}};

constexpr std::array<std::string_view, 9> kFocusOrder{
    "TxtSK", "TxtDri", "TxtDre", "Txtlr", "Txthr", "Command2", "Command1", "Command3", "Command4"};

constexpr std::array<std::string_view, 13> kSourceBoxes{
    "TxtDi1", "Txtg",  "TxtS2",   "Txthr0", "Txthr1", "Txthr2", "Txthr3",
    "Txtr1",  "Txtr2", "Txthr2s", "Txth0s", "Txtr1s", "Txtr2s"};

// The slot boxes that add up to the slot depth.
constexpr std::array<std::string_view, 10> kSlotBoxes{"Txthr0", "Txthr1", "Txthr2",  "Txthr3",
                                                      "Txtr1",  "Txtr2",  "Txthr2s", "Txth0s",
                                                      "Txtr1s", "Txtr2s"};

// The copy order of the hand-over.
constexpr std::array<std::string_view, 5> kHandedOver{"TxtSK", "TxtDri", "TxtDre", "Txtlr",
                                                      "Txthr"};

// Reads a box into a Single field; a text that cannot be held keeps the field.
void ReadInto(const EndRingSource& source, std::string_view control, float& field) {
  try {
    field = StoreSingle(ReadLeadingNumber(source.Text(control)));
  } catch (const StepFailure&) {
  }
}

}  // namespace

const std::string& EndRingSource::Text(std::string_view control) const {
  static const std::string kEmpty;
  auto it = texts.find(control);
  return it == texts.end() ? kEmpty : it->second;
}

std::span<const std::string_view> EndRingSource::Boxes() { return kSourceBoxes; }

EndRingSource EndRingSourceFrom(const std::function<std::string(std::string_view)>& textOf,
                                bool doubleCage, std::optional<DoubleCageShape> doubleCageShape,
                                std::optional<RotorSlotShape> rotorShape) {
  EndRingSource source;
  for (auto box : kSourceBoxes) source.texts.emplace(std::string(box), textOf(box));
  source.doubleCage = doubleCage;
  source.doubleCageShape = doubleCageShape;
  source.rotorShape = rotorShape;
  for (auto box : kSlotBoxes) {
    if ((rotorShape && !RotorSlotUsesBox(*rotorShape, box)) ||
        (doubleCageShape && !DoubleCageUsesBox(*doubleCageShape, box))) {
      source.greyed.emplace(box);
    }
  }
  return source;
}

EndRingSource EndRingSourceOf(const DesignInput& input) {
  return EndRingSourceFrom([&](std::string_view box) { return input.Text(box); }, input.doubleCage,
                           input.doubleCageShape, input.rotorShape);
}

EndRingSource EndRingSourceOf(const LaminationWindowModel& lamination) {
  // Its shapes use the same boxes as the design input's of the same names.
  return EndRingSourceFrom([&](std::string_view box) { return lamination.Text(box); },
                           lamination.DoubleCage(), lamination.CageShape(),
                           lamination.RotorShape());
}

EndRingWindowModel::EndRingWindowModel() : ToolWindowModel(kBoxes, kFocusOrder) {}

std::span<const ToolBoxInfo> EndRingWindowModel::BoxTable() { return kBoxes; }

std::optional<ToolMessage> EndRingWindowModel::Extract(const EndRingSource& source) {
  EndRingDesign& d = design_;
  ReadInto(source, "TxtDi1", d.Di1);
  ReadInto(source, "Txtg", d.g);
  try {
    d.Q2 = RoundToInteger(ReadLeadingNumber(source.Text("TxtS2")));
  } catch (const StepFailure&) {
  }
  double a = 0.0, r = 0.0;  // slot height and bottom radius
  // A box the chosen shape greys adds nothing, whatever it still holds.
  auto used = [&](std::string_view box, float value) { return source.Uses(box) ? double(value) : 0.0; };
  if (source.doubleCage) {
    ReadInto(source, "Txthr2s", d.hr2s);
    ReadInto(source, "Txth0s", d.h0s);
    ReadInto(source, "Txtr1s", d.r1s);
    ReadInto(source, "Txtr2s", d.r2s);
    // A single-double cage has a single bar between each pair of double slots.
    if (source.doubleCageShape == DoubleCageShape::PearSingleDouble ||
        source.doubleCageShape == DoubleCageShape::RoundSingleDouble) {
      try {
        d.Q2 = StoreInteger(2.0 * d.Q2);
      } catch (const StepFailure&) {
      }
    }
    a = used("Txthr2s", d.hr2s) + used("Txth0s", d.h0s) + used("Txtr1s", d.r1s);
    r = used("Txtr2s", d.r2s);
  } else {
    ReadInto(source, "Txthr0", d.hr0);
    // The pear slot's top height is its top radius, as the input
    // preparation takes it; its hr1 box is grey on the design input.
    const bool pear = source.rotorShape == RotorSlotShape::Pear;
    ReadInto(source, pear ? "Txtr1" : "Txthr1", d.hr1);
    ReadInto(source, "Txthr2", d.hr2);
    ReadInto(source, "Txthr3", d.hr3);
    ReadInto(source, "Txtr2", d.r2);
    a = used("Txthr0", d.hr0) + used(pear ? "Txtr1" : "Txthr1", d.hr1) + used("Txthr2", d.hr2) +
        used("Txthr3", d.hr3);
    r = used("Txtr2", d.r2);
  }
  d.doubleCage = source.doubleCage;
  try {
    d.slotDepthRef = StoreSingle(a + r + d.g);
  } catch (const StepFailure&) {
  }
  if (d.g >= d.slotDepthRef || d.Q2 == 0 || d.g == 0.0f || d.Di1 == 0.0f) {
    for (auto box : kHandedOver) SetText(box, "");
    return ToolMessage{ToolMessageKind::Notice, std::string(kEndRingNoParameters), ""};
  }
  return Compute();
}

std::optional<ToolMessage> EndRingWindowModel::Compute() {
  const EndRingDesign& d = design_;
  // Each result is held as a Single, then rounded half up to 0.01.
  auto rounded = [](auto&& f) -> std::optional<double> {
    try {
      const float value = StoreSingle(f());
      return HalfUpToHundredths(static_cast<double>(value));
    } catch (const StepFailure&) {
      return std::nullopt;
    }
  };
  const double d2 = static_cast<double>(d.Di1) - 2.0 * d.g;
  std::optional<float> dre;
  try {
    dre = StoreSingle(d2 - 0.05 - d.Di1 / 100.0);
  } catch (const StepFailure&) {
  }
  const std::pair<std::string_view, std::optional<double>> ring[] = {
      {"TxtSK", rounded([&] { return CheckedDiv(d2 * kPi, d.Q2); })},
      {"TxtDre", rounded([&] {
         if (!dre) throw StepFailure("outer diameter missing");
         return static_cast<double>(*dre);
       })},
      {"TxtDri", rounded([&] {
         if (!dre) throw StepFailure("outer diameter missing");
         return static_cast<double>(*dre) - 3.0 * d.slotDepthRef;
       })},
      {"Txthr", rounded([&] { return 1.4 * d.slotDepthRef; })},
      {"Txtlr", rounded([&] { return d.slotDepthRef / 1.25; })},
  };
  // A slot as deep as the rotor's radius leaves no ring; a ring is only
  // recommended whole, and a refused one leaves no other ring behind.
  const std::optional<double>& outer = ring[1].second;
  const std::optional<double>& inner = ring[2].second;
  const bool noRoom = !inner || *inner <= 0;
  if (noRoom || !outer || *inner >= *outer) {
    for (auto box : kHandedOver) SetText(box, "");
  }
  // The cause lies in the source's slot, not in these emptied boxes: the
  // cursor stays where it was.
  if (noRoom) {
    std::string text = "端环内径计算值不大于零，请检查“";
    text += d.doubleCage ? "转子槽形(2)" : "转子槽形(1)";
    text += "”页的尺寸，请重新输入";
    return ToolMessage{ToolMessageKind::Error, std::move(text), ""};
  }
  if (!outer || *inner >= *outer) {
    return ToolMessage{ToolMessageKind::Error,
                       "端环内径计算值不小于端环外径，请检查气隙和转子槽形尺寸，请重新输入", ""};
  }
  for (const auto& [box, value] : ring) {
    if (value) SetText(box, WriteBackDouble(*value));
  }
  return std::nullopt;
}

std::optional<ToolMessage> ApplyEndRingToInput(const EndRingWindowModel& endRing,
                                               InputWindowModel& input) {
  // A ring goes over whole or not at all: a box left empty would empty a
  // sound ring of the design input.
  for (auto box : kHandedOver) {
    if (auto refusal = RefuseHandOver(endRing, box, 0.0, false)) return refusal;
  }
  for (auto box : kHandedOver) input.SetText(box, endRing.Text(box));
  return std::nullopt;
}

}  // namespace merivant
