#include "tools/end_ring_design.h"

#include <cmath>

#include "model/checked.h"
#include "model/enum_tables.h"
#include "model/number_text.h"

namespace merivant {

namespace {

constexpr std::array<ToolBoxInfo, 5> kBoxes{{
    {"TxtSK", "斜槽宽度SK=", "厘米(cm)", "", ToolKeyRule::Decimal},
    {"TxtDri", "端环内径Dri=", "厘米(cm)", "", ToolKeyRule::Decimal},
    {"TxtDre", "端环外径Dre=", "厘米(cm)", "", ToolKeyRule::Decimal},
    {"Txtlr", "端环厚度lr=", "厘米(cm)", "", ToolKeyRule::Decimal},
    {"Txthr", "端环宽度hr=", "厘米(cm)", "", ToolKeyRule::Decimal},
}};

constexpr std::array<std::string_view, 9> kFocusOrder{
    "TxtSK", "TxtDri", "TxtDre", "Txtlr", "Txthr", "Command2", "Command1", "Command3", "Command4"};

constexpr std::array<std::string_view, 12> kSourceBoxes{
    "TxtDi1", "Txtg",    "TxtS2",  "Txthr0", "Txthr1", "Txthr2",
    "Txthr3", "Txtr2",   "Txthr2s", "Txth0s", "Txtr1s", "Txtr2s"};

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
                                bool doubleCage, std::optional<DoubleCageShape> doubleCageShape) {
  EndRingSource source;
  for (auto box : kSourceBoxes) source.texts.emplace(std::string(box), textOf(box));
  source.doubleCage = doubleCage;
  source.doubleCageShape = doubleCageShape;
  return source;
}

EndRingSource EndRingSourceOf(const DesignInput& input) {
  return EndRingSourceFrom([&](std::string_view box) { return input.Text(box); }, input.doubleCage,
                           input.doubleCageShape);
}

EndRingSource EndRingSourceOf(const LaminationWindowModel& lamination) {
  return EndRingSourceFrom([&](std::string_view box) { return lamination.Text(box); },
                           lamination.DoubleCage(), lamination.CageShape());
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
    a = static_cast<double>(d.hr2s) + d.h0s + d.r1s;
    r = d.r2s;
  } else {
    ReadInto(source, "Txthr0", d.hr0);
    ReadInto(source, "Txthr1", d.hr1);
    ReadInto(source, "Txthr2", d.hr2);
    ReadInto(source, "Txthr3", d.hr3);
    ReadInto(source, "Txtr2", d.r2);
    a = static_cast<double>(d.hr0) + d.hr1 + d.hr2 + d.hr3;
    r = d.r2;
  }
  try {
    d.slotDepthRef = StoreSingle(a + r + d.g);
  } catch (const StepFailure&) {
  }
  if (d.g >= d.slotDepthRef || d.Q2 == 0 || d.g == 0.0f || d.Di1 == 0.0f) {
    for (auto box : kHandedOver) SetText(box, "");
    return ToolMessage{ToolMessageKind::Notice, std::string(kEndRingNoParameters), ""};
  }
  Compute();
  return std::nullopt;
}

void EndRingWindowModel::Compute() {
  const EndRingDesign& d = design_;
  // Each result is held as a Single, then written rounded half up to 0.01.
  auto put = [this](std::string_view box, const std::optional<float>& value) {
    if (!value) return;
    try {
      const double rounded = IntFloor(CheckedFinite(static_cast<double>(*value) * 100 + 0.5)) / 100;
      SetText(box, WriteBackDouble(rounded));
    } catch (const StepFailure&) {
    }
  };
  auto single = [](auto&& f) -> std::optional<float> {
    try {
      return StoreSingle(f());
    } catch (const StepFailure&) {
      return std::nullopt;
    }
  };
  const double d2 = static_cast<double>(d.Di1) - 2.0 * d.g;
  put("TxtSK", single([&] { return CheckedDiv(d2 * kPi, d.Q2); }));
  const auto dre = single([&] { return d2 - 0.05 - d.Di1 / 100.0; });
  put("TxtDre", dre);
  put("TxtDri", single([&] {
        if (!dre) throw StepFailure("outer diameter missing");
        return static_cast<double>(*dre) - 3.0 * d.slotDepthRef;
      }));
  put("Txthr", single([&] { return 1.4 * d.slotDepthRef; }));
  put("Txtlr", single([&] { return d.slotDepthRef / 1.25; }));
}

void ApplyEndRingToInput(const EndRingWindowModel& endRing, InputWindowModel& input) {
  for (auto box : kHandedOver) input.SetText(box, endRing.Text(box));
}

}  // namespace merivant
