/*
 * Answers the engine's steel queries for one flux density in kGs. Specific iron loss and the yoke
 * MMF coefficient come from one straight-line row per whole-kilogauss step. Magnetising force H
 * comes from one of three curves, each a few straight-line rows followed by a grid of H every 0.1
 * kGs up to 18.8. LookupSteelCurves zeroes its three outputs, fills them in turn, and scales the
 * loss by the prepared grade's coefficient over the table's 2.1. A StepFailure stops it and leaves
 * the later outputs at 0. Every table is a constexpr array.
 */
#include "winding/steel_lookup.h"

#include <array>
#include <cmath>

#include "model/checked.h"
#include "winding/design_point.h"
#include "winding/design_state.h"
#include "winding/engine_host.h"

namespace merivant {
namespace steel {
namespace {

// One whole-kilogauss step: value = base + slope * (B - start of the step).
struct LossRow {
  // lossBase and lossSlope give the table loss, and yokeBase and yokeSlope the yoke coefficient,
  // both for the same step.
  double lossBase;
  double lossSlope;
  double yokeBase;
  double yokeSlope;
};

// Steps 4-5 up to 19-20; the step 17-18 is split at 17.4 (kSplitRow).
constexpr std::array<LossRow, 16> kLossRows{{
    {3.15, 1.9, 0.7145, -0.012},     // 4
    {5.15, 2.07, 0.7025, -0.0119},   // 5
    {7.22, 2.13, 0.6906, -0.0287},   // 6
    {9.35, 2.15, 0.6619, -0.0339},   // 7
    {11.5, 2.3, 0.628, -0.03},       // 8
    {13.8, 2.7, 0.598, -0.0419},     // 9
    {16.5, 3.5, 0.5561, -0.0389},    // 10
    {20, 4.5, 0.5172, -0.0341},      // 11
    {24.5, 5, 0.4831, -0.0404},      // 12
    {29.5, 5.2, 0.4427, -0.0284},    // 13
    {34.7, 5.1, 0.4143, -0.0601},    // 14
    {39.8, 5.2, 0.3542, -0.0605},    // 15
    {45, 5.2, 0.2937, -0.0253},      // 16
    {50.2, 5.25, 0.2631, -0.00925},  // 17 up to 17.4
    {56.1, 7.3, 0.2648, 0.0038},     // 18
    {63.4, 7.9, 0.2672, 0},          // 19
}};
constexpr LossRow kSplitRow{52.3, 6.2, 0.2594, 0.0106};  // above 17.4, from 17.4
constexpr double kSplitAt = 17.4;
// Equal to row 19's base, which has slope 0, so the coefficient stays flat from 19 kGs upward.
constexpr double kTopYokeCoefficient = 0.2672;           // from 20 kGs on

// Each row gives H = slope·B + intercept up to its upper bound. The last row meets the grid's
// first point: 0.12·10.7 + 3.276 = 4.56 = kGrid1[0].
constexpr std::array<CurveRow, 7> kRows1{{
    {7.0f, 0.03, 1.853},
    {7.9f, 0.03, 1.917},
    {8.9f, 0.05, 2.155},
    {9.9f, 0.08, 2.85},
    {10.2f, 0.09, 3},
    {10.6f, 0.1, 3.18},
    {10.7f, 0.12, 3.276},
}};
constexpr std::array<double, 82> kGrid1{
    4.56, 4.67, 4.8,                                                // 10.7
    4.93, 5.07, 5.21, 5.36, 5.52, 5.68, 5.84, 6, 6.16, 6.33,        // 11
    6.52, 6.72, 6.94, 7.16, 7.38, 7.65, 7.86, 8.1, 8.36, 8.62,      // 12
    8.9, 9.2, 9.5, 9.8, 10.1, 10.5, 10.9, 11.3, 11.7, 12.1,         // 13
    12.6, 13.1, 14.2, 14.8, 15.5, 15.5, 16.3, 17.1, 18.1, 19.1,     // 14
    20.1, 21.2, 22.4, 23.7, 25, 26.7, 28.5, 30.4, 32.6, 35.1,       // 15
    37.8, 40.7, 43.7, 46.8, 50, 53.4, 56.8, 60.4, 64, 67.8,         // 16
    72, 76.4, 80.8, 85.4, 90.2, 95, 100, 105, 110, 116,             // 17
    122, 128, 134, 140, 146, 152, 158, 165, 172,                    // 18
};

constexpr std::array<CurveRow, 7> kRows2{{
    {5.9f, 0.04, 1.834},
    {6.9f, 0.05, 1.9},
    {7.9f, 0.07, 2.3},
    {8.9f, 0.08, 3.2},
    {9.9f, 0.11, 3.7},
    {11.0f, 0.15, 4.965},
    {11.1f, 0.16, 5.134},
}};
constexpr std::array<double, 78> kGrid2{
    6.91, 7.08, 7.26, 7.45, 7.65, 7.86, 8.08, 8.31, 8.55,           // 11.1
    8.8, 9.06, 9.33, 9.61, 9.9, 10.2, 10.5, 10.9, 11.2, 11.6,       // 12
    12, 12.5, 13, 13.5, 14, 14.5, 15, 15.6, 16.2, 16.8,             // 13
    17.4, 18.2, 18.9, 19.8, 20.6, 21.6, 22.6, 23.8, 25, 26.4,       // 14
    28, 29.7, 31.5, 33.7, 36, 38.5, 41.3, 44, 47, 50,               // 15
    52.9, 55.9, 59, 62.1, 65.3, 69.2, 72.8, 76.6, 80.4, 84.2,       // 16
    88, 92, 95.6, 100, 105, 110, 115, 120, 126, 132,                // 17
    138, 145, 152, 159, 166, 173, 181, 189, 197,                    // 18
};

constexpr std::array<CurveRow, 6> kRows3{{
    {7.6f, 0.02, 1.85},
    {8.6f, 0.04, 2.1},
    {9.6f, 0.06, 2.408},
    {10.1f, 0.08, 2.714},
    {10.6f, 0.08, 2.974},
    {10.7f, 0.1, 3.19},
}};
constexpr std::array<double, 82> kGrid3{
    4.26, 4.37, 4.48,                                               // 10.7
    4.6, 4.72, 4.86, 5, 5.14, 5.29, 5.44, 5.6, 5.76, 5.92,          // 11
    6.1, 6.28, 6.46, 6.65, 6.85, 7.05, 7.25, 7.46, 7.68, 7.9,       // 12
    8.14, 8.4, 8.68, 8.98, 9.26, 9.58, 9.86, 10.2, 10.6, 11,        // 13
    11.4, 11.8, 12.3, 12.8, 13.3, 13.8, 14.4, 15, 15.7, 16.4,       // 14
    17.2, 18, 18.9, 19.9, 20.9, 22.1, 23.5, 25, 26.8, 28.6,         // 15
    30.7, 33, 35.6, 38.2, 41.1, 44, 47, 50, 53.5, 57.5,             // 16
    61.5, 66, 70.5, 75, 79.7, 84.5, 89.5, 94.7, 100, 105,           // 17
    110, 116, 122, 128, 134, 141, 148, 155, 162,                    // 18
};

// Every grid ends at this tenth: 107 + 81 for curves A and B, and 111 + 77 for curve C.
constexpr int kLastGridTenths = 188;

// Grid flux densities as the single-precision bounds they are compared with.
constexpr auto kTenthsBound = [] {
  std::array<float, kLastGridTenths + 1> bounds{};
  for (int t = 0; t <= kLastGridTenths; ++t) bounds[t] = static_cast<float>(t / 10.0);
  return bounds;
}();

void RequireFinite(float b) {
  if (!std::isfinite(b)) throw StepFailure("flux density is not a number");
}

// The row of the step holding b, and where that step starts. Below 4 kGs the
// first row repeats within every kilogauss.
const LossRow& LossRowFor(float b, double& start) {
  // With b = 2.5, start is 2 and the loss is 3.15 + 1.9·0.5 = 4.1.
  if (b < 4.0f) {
    start = IntFloor(b);
    return kLossRows[0];
  }
  // Both callers handle b ≥ 20 before calling, which keeps step − 4 inside the 16 rows.
  const int step = static_cast<int>(IntFloor(b));  // 4..19 here
  // At exactly 17.4 the row-17 line still applies; the two lines give the same value there.
  if (step == 17 && b > 17.4f) {
    start = kSplitAt;
    return kSplitRow;
  }
  start = step;
  return kLossRows[step - 4];
}

}  // namespace

double IronLossTableValue(float b) {
  RequireFinite(b);
  const double x = b;
  // From 20 kGs a quadratic replaces the table, e.g. b = 21 gives 0.9·441 − 288 = 108.9.
  if (b >= 20.0f) return 0.9 * x * x - 288;
  double start = 0;
  const LossRow& row = LossRowFor(b, start);
  return row.lossBase + row.lossSlope * (x - start);
}

double YokeCoefficientValue(float b) {
  RequireFinite(b);
  if (b >= 20.0f) return kTopYokeCoefficient;
  double start = 0;
  const LossRow& row = LossRowFor(b, start);
  return row.yokeBase + row.yokeSlope * (double(b) - start);
}

// Curve B takes the third table set and curve C the second. The return after the switch answers a
// value outside the enum with curve A.
CurveData Curve(MagnetisationCurve curve) {
  switch (curve) {
    case MagnetisationCurve::A: return {kRows1, 107, kGrid1};
    case MagnetisationCurve::B: return {kRows3, 107, kGrid3};
    case MagnetisationCurve::C: return {kRows2, 111, kGrid2};
  }
  return {kRows1, 107, kGrid1};
}

double MagnetisingForceValue(MagnetisationCurve curve, float b) {
  RequireFinite(b);
  const CurveData data = Curve(curve);
  const double x = b;
  // Rows ascend by upper bound, so the first row whose bound is at least b holds it. A b below the
  // first bound uses the first row's line.
  for (const CurveRow& row : data.rows) {
    if (b <= row.upper) return row.slope * x + row.intercept;
  }
  // Grid part: linear between neighbouring grid points; above 18.7 kGs the
  // last segment, also beyond 18.8 kGs.
  const int first = data.firstGridTenths;
  // t becomes the tenth at the upper end of b's segment, kept within first+1..187 so that
  // grid[t−first−1] exists. The two loops correct ceil's result where float bounds and x·10 round
  // differently, ending with bound[t−1] < b ≤ bound[t].
  int t = kLastGridTenths;
  if (b <= kTenthsBound[kLastGridTenths - 1]) {
    t = static_cast<int>(std::ceil(x * 10.0));
    if (t < first + 1) t = first + 1;
    if (t > kLastGridTenths - 1) t = kLastGridTenths - 1;
    while (t > first + 1 && b <= kTenthsBound[t - 1]) --t;
    while (b > kTenthsBound[t]) ++t;
  }
  // Steps back from grid[t] along the segment. For b = 12.34 on curve A, t = 124, giving 7.38 −
  // (7.38 − 7.16)·0.6 = 7.248.
  const double hk = data.grid[t - first];
  const double hPrevious = data.grid[t - first - 1];
  return hk - (hk - hPrevious) * (t / 10.0 - x) / 0.1;
}

}  // namespace steel

void LookupSteelCurves(DesignState& state, EngineHost& host) {
  // The cancel check comes after the yield, so a cancel asked for during it is seen. A cancelled
  // call leaves the outputs untouched.
  host.Yield();
  if (state.modes.CancelRequested) return;
  if (!state.modes.OptimisingMode && !state.modes.CurveMode) {
    host.ClearPicture();
    host.PrintPicture("    正在计算，请稍等...");
  }

  SteelLookup& out = state.steel;
  out.SpecificIronLoss = 0;
  out.YokeMmfCoefficient = 0;
  out.MagnetisingForce = 0;
  try {
    const float b = out.LookupFluxDensity;
    // Loss and yoke coefficient are stored before scaling; the loss is then rescaled from its
    // stored value.
    out.SpecificIronLoss = StoreSingle(steel::IronLossTableValue(b));
    out.YokeMmfCoefficient = StoreSingle(steel::YokeCoefficientValue(b));
    // The table is for a 2.1 W/kg steel; each grade scales it by its own.
    out.SpecificIronLoss = StoreSingle(
        double(out.SpecificIronLoss) * double(state.rated.SteelLossCoefficient) / 2.1);
    // The grade of the last successful input preparation, not the live list:
    // curve and loss coefficient must belong to the same grade.
    const int grade = state.rated.LaminationGradeIndex;
    if (grade >= 0 && grade < static_cast<int>(kLaminationGrades.size())) {
      out.MagnetisingForce =
          StoreSingle(steel::MagnetisingForceValue(kLaminationGrades[grade].curve, b));
    }
  } catch (const StepFailure&) {
    // The lookup ends silently; outputs not reached stay 0.
    engine::NoteFailedStep();
  }
}

}  // namespace merivant
