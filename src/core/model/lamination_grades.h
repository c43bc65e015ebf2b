#pragma once
// The ten lamination steel grades in the order of the grade list, with the
// specific iron loss p10/50 that the input preparation assigns and the
// magnetisation curve each one uses.

#include <array>
#include <optional>
#include <string_view>

namespace merivant {

enum class MagnetisationCurve { A, B, C };

struct LaminationGradeInfo {
  std::string_view text;
  float lossCoefficient;  // W/kg
  MagnetisationCurve curve;
};

inline constexpr std::array<LaminationGradeInfo, 10> kLaminationGrades{{
    {"DR400-50", 1.65f, MagnetisationCurve::A},
    {"DR450-50", 1.85f, MagnetisationCurve::A},
    {"DR490-50", 2.0f, MagnetisationCurve::B},
    {"DR510-50", 2.1f, MagnetisationCurve::A},
    {"DR530-50", 2.2f, MagnetisationCurve::C},
    {"DW400-50", 1.65f, MagnetisationCurve::C},
    {"DW470-50", 1.95f, MagnetisationCurve::A},
    {"DW540-50", 2.35f, MagnetisationCurve::A},
    {"DW620-50", 2.45f, MagnetisationCurve::B},
    {"DW800-50", 2.55f, MagnetisationCurve::B},
}};

// List index of a grade text, compared exactly; nullopt outside the list.
constexpr std::optional<int> LaminationGradeIndex(std::string_view text) {
  for (int i = 0; i < static_cast<int>(kLaminationGrades.size()); ++i) {
    if (kLaminationGrades[i].text == text) return i;
  }
  return std::nullopt;
}

}  // namespace merivant
