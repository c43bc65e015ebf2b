#include "tools/wire_diameter.h"

#include <functional>
#include <string>

#include "model/checked.h"
#include "model/number_text.h"
#include "model/print_form.h"

namespace merivant {

namespace {

constexpr ToolKeyRule I = ToolKeyRule::Integer;
constexpr ToolKeyRule D = ToolKeyRule::Decimal;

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

constexpr std::array<std::string_view, 15> kFocusOrder{
    "TxtGeng1", "TxtDm1", "TxtGeng2", "TxtDm2", "TxtGeng3", "TxtDm3", "TxtGeng4", "TxtDm4",
    "Text2",    "Text1",  "Text6",    "Text5",  "Text8",    "Text3",  "Text4"};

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

// Runs one step of a conversion; a failing step changes nothing.
void Step(const std::function<void()>& step) {
  try {
    step();
  } catch (const StepFailure&) {
  }
}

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
  switch (conversion) {
    case WireConversion::SameLeftToRight:
      SameStrands("TxtGeng1", "TxtDm1", "TxtGeng2", "TxtDm2");
      break;
    case WireConversion::SameRightToLeft:
      SameStrands("TxtGeng2", "TxtDm2", "TxtGeng1", "TxtDm1");
      break;
    case WireConversion::StrandsToEquivalent:
      StrandsToEquivalent();
      break;
    case WireConversion::EquivalentToStrands:
      EquivalentToStrands();
      break;
    case WireConversion::FlatToRound:
      FlatToRound();
      break;
  }
}

void WireDiameterModel::CutToSix(std::string_view box) { SetText(box, FirstCharacters(Text(box), 6)); }

void WireDiameterModel::SameStrands(std::string_view fromCount, std::string_view fromDiameter,
                                    std::string_view toCount, std::string_view toDiameter) {
  Step([&] {
    const double n1 = ReadLeadingNumber(Text(fromCount));
    const double d1 = ReadLeadingNumber(Text(fromDiameter));
    const double n2 = ReadLeadingNumber(Text(toCount));
    SetText(toDiameter, DefaultForm(CheckedDiv(d1 * CheckedSqrt(n1), CheckedSqrt(n2))));
  });
  CutToSix(toDiameter);
}

void WireDiameterModel::StrandsToEquivalent() {
  Step([&] {
    const double s = Section(ReadLeadingNumber(Text("TxtDm3")), ReadLeadingNumber(Text("TxtGeng3"))) +
                     Section(ReadLeadingNumber(Text("TxtDm4")), ReadLeadingNumber(Text("TxtGeng4")));
    SetText("Text1", WriteBackDouble(CheckedFinite(s)));
  });
  // The section is read back from the box as text, as the window shows it.
  Step([&] {
    SetText("Text1", WriteBackDouble(Diameter(Strict(Text("Text1")), ReadLeadingNumber(Text("Text2")))));
  });
  CutToSix("Text1");
}

void WireDiameterModel::EquivalentToStrands() {
  double s = 0, s3 = 0, s4 = 0, n3 = 0, n4 = 0;
  try {
    s = CheckedFinite(Section(ReadLeadingNumber(Text("Text1")), ReadLeadingNumber(Text("Text2"))));
    n3 = ReadLeadingNumber(Text("TxtGeng3"));
    n4 = ReadLeadingNumber(Text("TxtGeng4"));
    s3 = CheckedFinite(Section(ReadLeadingNumber(Text("TxtDm3")), n3));
    s4 = CheckedFinite(Section(ReadLeadingNumber(Text("TxtDm4")), n4));
  } catch (const StepFailure&) {
    return;
  }
  if ((s3 == 0 && s4 == 0) || s == 0) return;
  // The empty first group is solved; otherwise the second is computed again.
  const bool first = s3 == 0;
  const std::string_view box = first ? "TxtDm3" : "TxtDm4";
  Step([&] { SetText(box, WriteBackDouble(Diameter(s - (first ? s4 : s3), first ? n3 : n4))); });
  CutToSix(box);
}

void WireDiameterModel::FlatToRound() {
  Step([&] {
    const double f = Strict(Text("Text6")) * Strict(Text("Text5")) * Strict(Text("Text8"));
    SetText("Text4", WriteBackDouble(CheckedFinite(f)));
  });
  Step([&] {
    SetText("Text4", WriteBackDouble(Diameter(Strict(Text("Text4")), ReadLeadingNumber(Text("Text3")))));
  });
  CutToSix("Text4");
}

}  // namespace merivant
