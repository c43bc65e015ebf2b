#include "tools/wire_diameter.h"

#include <string>

#include "model/checked.h"
#include "model/number_text.h"
#include "model/print_form.h"

namespace merivant {

namespace {

constexpr KeyRule I = KeyRule::Integer;
constexpr KeyRule D = KeyRule::Decimal;

constexpr std::array<ToolBoxInfo, 15> kBoxes{{
    {"TxtGeng1", "", "根", "1", I},
    {"TxtDm1", "", "mm", "", D},
    {"TxtGeng2", "", "根", "2", I},
    {"TxtDm2", "", "mm", "", D},
    {"TxtGeng3", "", "根", "1", I},
    {"TxtDm3", "", "", "", D},
    {"TxtGeng4", "", "根", "2", I},
    {"TxtDm4", "", "", "", D},
    {"Text2", "", "根", "1", I},
    {"Text1", "", "", "", D},
    {"Text6", "", "根", "1", I},
    {"Text5", "", "", "", D},
    {"Text8", "", "", "", D},
    {"Text3", "", "根", "1", I},
    {"Text4", "", "", "", D},
}};

// Each group's arrows follow its boxes, so that a conversion can be run
// from the keyboard.
constexpr std::array<std::string_view, 20> kFocusOrder{
    "TxtGeng1", "TxtDm1", "TxtGeng2", "TxtDm2", "Image1", "Image2", "TxtGeng3",
    "TxtDm3",   "TxtGeng4", "TxtDm4", "Text2",  "Text1",  "Image3", "Image4",
    "Text6",    "Text5",  "Text8",    "Text3",  "Text4",  "Image6"};

struct PictureRow {
  std::string_view picture;
  WireConversion conversion;
};

constexpr std::array<PictureRow, 5> kPictures{{
    {"Image1", WireConversion::SameLeftToRight},
    {"Image2", WireConversion::SameRightToLeft},
    {"Image3", WireConversion::StrandsToEquivalent},
    {"Image4", WireConversion::EquivalentToStrands},
    {"Image6", WireConversion::FlatToRound},
}};

double Strict(std::string_view text) {
  auto value = ReadStrictNumber(text);
  if (!value) throw StepFailure("not a number");
  return *value;
}

// Copper section of `count` round strands of diameter `d`.
double Section(double d, double count) { return (d / 2) * (d / 2) * kPi * count; }

// Diameter of `count` equal round strands of total section `section`.
double Diameter(double section, double count) {
  return 2 * CheckedSqrt(CheckedDiv(CheckedDiv(section, count), kPi));
}

// The sheet's print form without its trailing blank: the first group writes
// a leading blank for a number that is not negative.
std::string DefaultForm(double value) {
  std::string text = PrintDouble(CheckedFinite(value));
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

WireDiameterModel::WireDiameterModel() : ToolWindowModel(kBoxes, kFocusOrder) {}

std::span<const ToolBoxInfo> WireDiameterModel::BoxTable() { return kBoxes; }

std::optional<WireConversion> WireDiameterModel::ConversionOfPicture(std::string_view picture) {
  for (const auto& row : kPictures) {
    if (row.picture == picture) return row.conversion;
  }
  return std::nullopt;
}

bool WireDiameterModel::ClickPicture(std::string_view picture) {
  auto conversion = ConversionOfPicture(picture);
  if (!conversion) return false;
  Convert(*conversion);
  return true;
}

void WireDiameterModel::Convert(WireConversion conversion) {
  Result result;
  try {
    switch (conversion) {
      case WireConversion::SameLeftToRight:
        result = SameStrands("TxtGeng1", "TxtDm1", "TxtGeng2", "TxtDm2");
        break;
      case WireConversion::SameRightToLeft:
        result = SameStrands("TxtGeng2", "TxtDm2", "TxtGeng1", "TxtDm1");
        break;
      case WireConversion::StrandsToEquivalent:
        result = StrandsToEquivalent();
        break;
      case WireConversion::EquivalentToStrands:
        result = EquivalentToStrands();
        break;
      case WireConversion::FlatToRound:
        result = FlatToRound();
        break;
    }
  } catch (const StepFailure&) {
    return;  // no intermediate value reaches a box
  }
  SetText(result.box, FirstCharacters(result.text, 6));
}

WireDiameterModel::Result WireDiameterModel::SameStrands(std::string_view fromCount,
                                                         std::string_view fromDiameter,
                                                         std::string_view toCount,
                                                         std::string_view toDiameter) const {
  const double n1 = ReadLeadingNumber(Text(fromCount));
  const double d1 = ReadLeadingNumber(Text(fromDiameter));
  const double n2 = ReadLeadingNumber(Text(toCount));
  return {toDiameter, DefaultForm(CheckedDiv(d1 * CheckedSqrt(n1), CheckedSqrt(n2)))};
}

WireDiameterModel::Result WireDiameterModel::StrandsToEquivalent() const {
  const double s = Section(ReadLeadingNumber(Text("TxtDm3")), ReadLeadingNumber(Text("TxtGeng3"))) +
                   Section(ReadLeadingNumber(Text("TxtDm4")), ReadLeadingNumber(Text("TxtGeng4")));
  // The section goes on as the text it would show, as in a box.
  const double shown = Strict(WriteBackDouble(CheckedFinite(s)));
  return {"Text1", WriteBackDouble(Diameter(shown, ReadLeadingNumber(Text("Text2"))))};
}

WireDiameterModel::Result WireDiameterModel::EquivalentToStrands() const {
  const double s = CheckedFinite(Section(ReadLeadingNumber(Text("Text1")), ReadLeadingNumber(Text("Text2"))));
  const double n3 = ReadLeadingNumber(Text("TxtGeng3"));
  const double n4 = ReadLeadingNumber(Text("TxtGeng4"));
  const double s3 = CheckedFinite(Section(ReadLeadingNumber(Text("TxtDm3")), n3));
  const double s4 = CheckedFinite(Section(ReadLeadingNumber(Text("TxtDm4")), n4));
  if ((s3 == 0 && s4 == 0) || s == 0) throw StepFailure("nothing to split");
  // The empty first group is solved; otherwise the second is computed again.
  const bool first = s3 == 0;
  return {first ? "TxtDm3" : "TxtDm4", WriteBackDouble(Diameter(s - (first ? s4 : s3), first ? n3 : n4))};
}

WireDiameterModel::Result WireDiameterModel::FlatToRound() const {
  const double f = Strict(Text("Text6")) * Strict(Text("Text5")) * Strict(Text("Text8"));
  // The flat section goes on as the text it would show, as in a box.
  const double shown = Strict(WriteBackDouble(CheckedFinite(f)));
  return {"Text4", WriteBackDouble(Diameter(shown, ReadLeadingNumber(Text("Text3"))))};
}

}  // namespace merivant
