#pragma once
// The wire-diameter converter without widgets: bare wire diameters between
// strand arrangements of equal copper section. It reads nothing from the
// design and writes nothing back.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tools/tool_window.h"

namespace merivant {

struct WireDiameterTexts {
  static constexpr std::string_view caption = "线径换算";
  static constexpr std::array<std::string_view, 3> groups{
      "同规格圆导线换算（裸线直经）", "不同规格圆导线换算（裸线直经）",
      "扁导线折算成圆导线（裸线直经）"};
};

// The five pictures that start a conversion.
enum class WireConversion {
  SameLeftToRight,      // Image1: d2 from N1, d1, N2
  SameRightToLeft,      // Image2: d1 from N2, d2, N1
  StrandsToEquivalent,  // Image3: d from N3, d3, N4, d4, n
  EquivalentToStrands,  // Image4: the missing strand diameter from n, d and the other group
  FlatToRound,          // Image6: D from m, a, b, k
};

class WireDiameterModel : public ToolWindowModel {
 public:
  WireDiameterModel();  // counts "1", "2", "1", "2", "1", "1", "1"; diameters empty

  // Runs a conversion. No conversion shows a message; one that cannot be
  // carried through to its end (a count of 0, a missing size) changes no box.
  void Convert(WireConversion conversion);
  // The same by picture name ("Image1" ... "Image6"); false for another name.
  bool ClickPicture(std::string_view picture);

  static std::optional<WireConversion> ConversionOfPicture(std::string_view picture);
  static std::span<const ToolBoxInfo> BoxTable();

 private:
  // Each conversion gives the box it solves and that box's new text, or
  // throws StepFailure when it cannot be carried through.
  struct Result {
    std::string_view box;
    std::string text;
  };
  Result SameStrands(std::string_view fromCount, std::string_view fromDiameter,
                     std::string_view toCount, std::string_view toDiameter) const;
  Result StrandsToEquivalent() const;
  Result EquivalentToStrands() const;
  Result FlatToRound() const;
};

}  // namespace merivant
