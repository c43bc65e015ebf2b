/*
 * Checks the steel tables against values transcribed a second time: iron loss and yoke coefficient
 * by flux density in kilogauss, and magnetising force per curve. Each curve is a set of explicit
 * straight-line rows up to a bound, then a grid at 0.1 kGs that carries its last step on past
 * 18.8. LookupSteelCurves reads the grade index and LookupFluxDensity from the state. It scales
 * the loss by the grade's coefficient over 2.1, takes the force from the grade's curve and writes
 * the three results to state.steel. Around the lookup it yields to the host once, may show a
 * waiting text, and gives up if a cancel arrives.
 */
#include "winding/steel_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "winding/design_state.h"
#include "winding/engine_host.h"

namespace merivant {
namespace {

using steel::IronLossTableValue;
using steel::MagnetisingForceValue;
using steel::YokeCoefficientValue;
using Curve = MagnetisationCurve;

// Above and Below give the neighbouring floats, to probe each side of a row bound.
float Above(float b) { return std::nextafter(b, std::numeric_limits<float>::infinity()); }
float Below(float b) { return std::nextafter(b, -std::numeric_limits<float>::infinity()); }

// Tolerance for results rounded through Singles.
double Tol(double expected) { return 2e-6 * std::max(1.0, std::fabs(expected)); }

// Counts yields and keeps the picture lines. With cancelOnYield set, it raises CancelRequested
// through modes, which must then point at the state's modes.
struct HostLog final : EngineHost {
  int yields = 0;
  std::vector<std::string> picture;
  bool cancelOnYield = false;
  RunModes* modes = nullptr;
  void Yield() override {
    ++yields;
    if (cancelOnYield) modes->CancelRequested = true;
  }
  void ClearPicture() override { picture.clear(); }
  void PrintPicture(std::string_view line) override { picture.emplace_back(line); }
};

// The loss coefficient is copied only for the ten table indices; for any other index the caller
// must set it.
DesignState StateFor(int gradeIndex, float b) {
  DesignState state;
  state.rated.LaminationGradeIndex = static_cast<int16_t>(gradeIndex);
  if (gradeIndex >= 0 && gradeIndex < 10) {
    state.rated.SteelLossCoefficient = kLaminationGrades[gradeIndex].lossCoefficient;
  }
  state.steel.LookupFluxDensity = b;
  return state;
}

// The worked cases of the steel tables, with linear interpolation on the grid.
TEST(SteelLookup, WorkedCases) {
  struct Case {
    const char* grade;
    float b;
    double loss, yoke, h;  // loss already scaled by the grade
  };
  // Losses are the table value times the coefficient over 2.1. DR510-50 has 2.1, so it is
  // unscaled. DR530-50 at 15.05 gives (39.8 + 5.2 × 0.05) × 2.2/2.1 = 40.06 × 2.2/2.1 ≈ 41.97. At
  // 0 kGs the force is the first row's intercept: 1.853, 1.834 and 1.85 for curves A, C and B.
  const Case cases[] = {
      {"DR530-50", 15.05f, (39.8 + 5.2 * 0.05) * 2.2 / 2.1, 0.3542 - 0.0605 * 0.05, 28.85},
      {"DR510-50", 15.05f, 39.8 + 5.2 * 0.05, 0.3542 - 0.0605 * 0.05, 20.65},
      {"DR510-50", 15.0f, 39.8, 0.3542, 20.1},
      {"DR510-50", 17.4f, 52.3, 0.2594, 90.2},
      {"DR510-50", 18.0f, 56.1, 0.2648, 122},
      {"DW400-50", 25.0f, 274.5 * 1.65 / 2.1, 0.2672, 693},
      {"DR510-50", 0.0f, 3.15, 0.7145, 1.853},
      {"DR530-50", 0.0f, 3.15 * 2.2 / 2.1, 0.7145, 1.834},
      {"DW800-50", 0.0f, 3.15 * 2.55 / 2.1, 0.7145, 1.85},
      {"DW800-50", 15.0f, 39.8 * 2.55 / 2.1, 0.3542, 17.2},
  };
  for (const Case& c : cases) {
    // Every grade named in the cases must be in the table, or the dereference has no value.
    const int index = *LaminationGradeIndex(c.grade);
    DesignState state = StateFor(index, c.b);
    NullEngineHost host;
    LookupSteelCurves(state, host);
    SCOPED_TRACE(std::string(c.grade) + " at " + std::to_string(c.b));
    EXPECT_NEAR(state.steel.SpecificIronLoss, c.loss, 1e-5 * c.loss);
    EXPECT_NEAR(state.steel.YokeMmfCoefficient, c.yoke, 1e-6);
    EXPECT_NEAR(state.steel.MagnetisingForce, c.h, 1e-4 * c.h);
  }
}

// Each whole-kilogauss row, transcribed a second time: its value at its start,
// a quarter in and at the last float before the next row begins.
TEST(SteelLookup, WholeKilogaussRowsAndTheirBounds) {
  struct Row {
    float start, end;
    double loss, lossSlope, yoke, yokeSlope;
  };
  const Row rows[] = {
      {4, 5, 3.15, 1.9, 0.7145, -0.012},       {5, 6, 5.15, 2.07, 0.7025, -0.0119},
      {6, 7, 7.22, 2.13, 0.6906, -0.0287},     {7, 8, 9.35, 2.15, 0.6619, -0.0339},
      {8, 9, 11.5, 2.3, 0.628, -0.03},         {9, 10, 13.8, 2.7, 0.598, -0.0419},
      {10, 11, 16.5, 3.5, 0.5561, -0.0389},    {11, 12, 20, 4.5, 0.5172, -0.0341},
      {12, 13, 24.5, 5, 0.4831, -0.0404},      {13, 14, 29.5, 5.2, 0.4427, -0.0284},
      {14, 15, 34.7, 5.1, 0.4143, -0.0601},    {15, 16, 39.8, 5.2, 0.3542, -0.0605},
      {16, 17, 45, 5.2, 0.2937, -0.0253},      {17, 17.4f, 50.2, 5.25, 0.2631, -0.00925},
      {17.4f, 18, 52.3, 6.2, 0.2594, 0.0106},  {18, 19, 56.1, 7.3, 0.2648, 0.0038},
      {19, 20, 63.4, 7.9, 0.2672, 0},
  };
  for (const Row& row : rows) {
    // 17.4f is not exactly 17.4, so the slope is applied to the distance from the decimal bound.
    // The other starts are whole numbers and exact.
    const double from = row.start == 17.4f ? 17.4 : row.start;
    const float quarter = row.start + (row.end - row.start) / 4;
    // The 17-17.4 row includes 17.4 itself; every other row ends before its end.
    const float last = row.end == 17.4f ? 17.4f : Below(row.end);
    // 17.4 itself belongs to the lower row, so the upper row is first probed one float above it.
    const float first = row.start == 17.4f ? Above(17.4f) : row.start;
    for (float b : {first, quarter, last}) {
      SCOPED_TRACE(b);
      EXPECT_NEAR(IronLossTableValue(b), row.loss + row.lossSlope * (b - from), Tol(60));
      EXPECT_NEAR(YokeCoefficientValue(b), row.yoke + row.yokeSlope * (b - from), Tol(1));
    }
  }
  // Just past 17.4 the second row of the step applies.
  EXPECT_NEAR(IronLossTableValue(17.41f), 52.3 + 6.2 * (17.41f - 17.4), Tol(60));
  EXPECT_NEAR(YokeCoefficientValue(17.41f), 0.2594 + 0.0106 * (17.41f - 17.4), Tol(1));
  // The rows do not all meet; the values are as tabulated.
  EXPECT_NEAR(IronLossTableValue(Below(18.0f)), 56.02, 1e-4);
  EXPECT_NEAR(IronLossTableValue(18.0f), 56.1, Tol(56));
  EXPECT_NEAR(YokeCoefficientValue(Below(17.0f)), 0.2684, 1e-6);
  EXPECT_NEAR(YokeCoefficientValue(17.0f), 0.2631, 1e-9);
}

TEST(SteelLookup, BelowFourAndFromTwentyKilogauss) {
  struct Case {
    float b;
    double loss, yoke;
  };
  // Below 4 the 4–5 row is applied to the fraction of b: 1.25 uses 0.25, and just below 4 gives
  // about 3.15 + 1.9 = 5.05. From 19 up the yoke coefficient stays 0.2672. Just below 20 the loss
  // is 63.4 + 7.9 = 71.3, against 72 at 20.
  const Case cases[] = {
      {3.5f, 3.15 + 1.9 * 0.5, 0.7145 - 0.012 * 0.5},  // the 4-5 rise repeats
      {1.25f, 3.15 + 1.9 * 0.25, 0.7145 - 0.012 * 0.25},
      {Below(4.0f), 5.05, 0.7025},
      {Below(20.0f), 71.3, 0.2672},
      {20.0f, 72, 0.2672},
      {25.0f, 274.5, 0.2672},
      {30.0f, 522, 0.2672},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.b);
    EXPECT_NEAR(IronLossTableValue(c.b), c.loss, Tol(c.loss) * 4);
    EXPECT_NEAR(YokeCoefficientValue(c.b), c.yoke, Tol(1));
    EXPECT_GE(IronLossTableValue(c.b), 0);
  }
}

// Explicit rows, transcribed a second time: each applies up to and including
// its bound, the next one from the next float above.
TEST(SteelLookup, ExplicitRowsSwitchAtTheirSinglePrecisionBounds) {
  struct Row {
    Curve curve;
    float upper;
    double slope, intercept;
  };
  // A row's line is slope × b + intercept. Curve A's first row at −5 gives 0.03 × −5 + 1.853 =
  // 1.703.
  const Row rows[] = {
      {Curve::A, 7.0f, 0.03, 1.853},  {Curve::A, 7.9f, 0.03, 1.917},
      {Curve::A, 8.9f, 0.05, 2.155},  {Curve::A, 9.9f, 0.08, 2.85},
      {Curve::A, 10.2f, 0.09, 3},     {Curve::A, 10.6f, 0.1, 3.18},
      {Curve::A, 10.7f, 0.12, 3.276},
      {Curve::C, 5.9f, 0.04, 1.834},  {Curve::C, 6.9f, 0.05, 1.9},
      {Curve::C, 7.9f, 0.07, 2.3},    {Curve::C, 8.9f, 0.08, 3.2},
      {Curve::C, 9.9f, 0.11, 3.7},    {Curve::C, 11.0f, 0.15, 4.965},
      {Curve::C, 11.1f, 0.16, 5.134},
      {Curve::B, 7.6f, 0.02, 1.85},   {Curve::B, 8.6f, 0.04, 2.1},
      {Curve::B, 9.6f, 0.06, 2.408},  {Curve::B, 10.1f, 0.08, 2.714},
      {Curve::B, 10.6f, 0.08, 2.974}, {Curve::B, 10.7f, 0.1, 3.19},
  };
  // Indexed so each row can be compared with its successor.
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.upper);
    EXPECT_NEAR(MagnetisingForceValue(row.curve, row.upper), row.slope * row.upper + row.intercept,
                1e-12);
    // The successor belongs to the same curve unless it is past the end or starts another curve.
    const bool lastOfCurve = i + 1 == std::size(rows) || rows[i + 1].curve != row.curve;
    const float above = Above(row.upper);
    if (!lastOfCurve) {
      const Row& next = rows[i + 1];
      EXPECT_NEAR(MagnetisingForceValue(row.curve, above), next.slope * above + next.intercept,
                  1e-12);
    } else {
      // Past the last row the grid takes over where the row ends.
      EXPECT_NEAR(MagnetisingForceValue(row.curve, above), row.slope * row.upper + row.intercept,
                  1e-4);
    }
  }
  EXPECT_NEAR(MagnetisingForceValue(Curve::A, -5.0f), 0.03 * -5.0 + 1.853, 1e-12);
}

// The grid rule: the tabulated value at each grid point, the mean halfway,
// and above 18.8 kGs the slope of the last step carried on.
TEST(SteelLookup, GridInterpolatesLinearlyAndExtrapolatesTheLastStep) {
  for (Curve curve : {Curve::A, Curve::B, Curve::C}) {
    const steel::CurveData data = steel::Curve(curve);
    // k starts at 1 so the midpoint can use grid[k − 1]. grid[0] is checked against the last
    // explicit row in the next test.
    for (size_t k = 1; k < data.grid.size(); ++k) {
      const int tenths = data.firstGridTenths + static_cast<int>(k);
      // The point is built from whole tenths in double, so it is the float nearest to the decimal
      // value.
      const float point = static_cast<float>(tenths / 10.0);
      const float half = static_cast<float>((tenths - 0.5) / 10.0);
      SCOPED_TRACE(point);
      EXPECT_NEAR(MagnetisingForceValue(curve, point), data.grid[k], 1e-4);
      EXPECT_NEAR(MagnetisingForceValue(curve, Above(point)), data.grid[k], 1e-3);
      EXPECT_NEAR(MagnetisingForceValue(curve, half), (data.grid[k] + data.grid[k - 1]) / 2, 1e-3);
    }
  }
  struct Beyond {
    Curve curve;
    float b;
    double h;
  };
  // Curve A's grid ends at 172 at 18.8, with a last step of 7 per tenth: 18.75 is midway (168.5),
  // 19.0 gives 172 + 2 × 7 = 186 and 25.0 gives 172 + 62 × 7. Curve C steps 8 per tenth from 197,
  // and curve B steps 7 from 162.
  const Beyond beyond[] = {
      {Curve::A, 18.75f, 168.5}, {Curve::A, 25.0f, 172 + 7 * 62.0}, {Curve::A, 19.0f, 186},
      {Curve::C, 25.0f, 197 + 8 * 62.0}, {Curve::B, 25.0f, 162 + 7 * 62.0},
  };
  for (const Beyond& c : beyond) {
    EXPECT_NEAR(MagnetisingForceValue(c.curve, c.b), c.h, 1e-3) << c.b;
  }
}

TEST(SteelLookup, CurveDataHasItsShape) {
  struct Shape {
    Curve curve;
    size_t gridSize;
    int firstTenths;
    double sum;  // of the tabulated grid values, guards the transcription
  };
  // A and B have 82 points from 10.7 and C has 78 from 11.1. 107 + 82 − 1 and 111 + 78 − 1 both
  // end at 188, which is 18.8 kGs.
  const Shape shapes[] = {
      {Curve::A, 82, 107, 3440.64}, {Curve::B, 82, 107, 3060.62}, {Curve::C, 78, 111, 4169.35}};
  for (const Shape& s : shapes) {
    const steel::CurveData data = steel::Curve(s.curve);
    SCOPED_TRACE(static_cast<int>(s.curve));
    EXPECT_EQ(data.grid.size(), s.gridSize);
    EXPECT_EQ(data.firstGridTenths, s.firstTenths);
    EXPECT_EQ(data.firstGridTenths + static_cast<int>(data.grid.size()) - 1, 188);
    // is_sorted allows equal neighbours, as in curve A's two 15.5 values.
    EXPECT_TRUE(std::is_sorted(data.grid.begin(), data.grid.end()));
    double sum = 0;
    for (double h : data.grid) sum += h;
    EXPECT_NEAR(sum, s.sum, 1e-9);
    for (size_t i = 1; i < data.rows.size(); ++i) EXPECT_LT(data.rows[i - 1].upper, data.rows[i].upper);
    // The last explicit row ends where the grid starts, on the grid's value.
    const steel::CurveRow& last = data.rows.back();
    EXPECT_EQ(last.upper, static_cast<float>(data.firstGridTenths / 10.0));
    EXPECT_NEAR(last.slope * (data.firstGridTenths / 10.0) + last.intercept, data.grid[0], 1e-9);
  }
  // Irregular values that are part of curve A.
  const steel::CurveData a = steel::Curve(Curve::A);
  // The index is the point in tenths minus curve A's first 107: 14.1 is 13.1, 14.2 is 14.2, and
  // 14.4 and 14.5 are both 15.5.
  EXPECT_EQ(a.grid[141 - 107], 13.1);
  EXPECT_EQ(a.grid[142 - 107], 14.2);
  EXPECT_EQ(a.grid[144 - 107], 15.5);
  EXPECT_EQ(a.grid[145 - 107], 15.5);
}

// Which grade takes which loss coefficient and curve, from the prepared grade.
TEST(SteelLookup, GradeSelectsCoefficientAndCurve) {
  struct Grade {
    const char* text;
    float coefficient;
    double hAt16;  // curve 1: 37.8, curve 2: 52.9, curve 3: 30.7
  };
  const Grade grades[] = {
      {"DR400-50", 1.65f, 37.8}, {"DR450-50", 1.85f, 37.8}, {"DR490-50", 2.0f, 30.7},
      {"DR510-50", 2.1f, 37.8},  {"DR530-50", 2.2f, 52.9},  {"DW400-50", 1.65f, 52.9},
      {"DW470-50", 1.95f, 37.8}, {"DW540-50", 2.35f, 37.8}, {"DW620-50", 2.45f, 30.7},
      {"DW800-50", 2.55f, 30.7},
  };
  // Index 3 is DR510-50, the grade the later tests use. At 16 kGs the loss table gives 45, scaled
  // by each coefficient over 2.1.
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(grades[i].text);
    EXPECT_EQ(kLaminationGrades[i].text, grades[i].text);
    EXPECT_EQ(kLaminationGrades[i].lossCoefficient, grades[i].coefficient);
    DesignState state = StateFor(i, 16.0f);
    NullEngineHost host;
    LookupSteelCurves(state, host);
    EXPECT_NEAR(state.steel.MagnetisingForce, grades[i].hAt16, 1e-4);
    EXPECT_NEAR(state.steel.SpecificIronLoss, 45 * grades[i].coefficient / 2.1, 1e-4);
  }
  // No prepared grade: H stays 0, loss and yoke coefficient are still given.
  for (int index : {-1, 10}) {
    DesignState state = StateFor(index, 16.0f);
    state.rated.SteelLossCoefficient = 2.1f;
    NullEngineHost host;
    LookupSteelCurves(state, host);
    EXPECT_EQ(state.steel.MagnetisingForce, 0.0f);
    EXPECT_NEAR(state.steel.SpecificIronLoss, 45, 1e-4);
    EXPECT_NEAR(state.steel.YokeMmfCoefficient, 0.2937, 1e-6);
  }
}

TEST(SteelLookup, YieldsCancelsAndShowsTheWaitingTextOutsideSearchAndCurves) {
  struct Case {
    bool optimising, curve, cancelled;
    bool expectText, expectChange;
  };
  // A normal run shows the waiting text and writes the results. Optimising or curve mode writes
  // them without the text. A cancel arriving during the yield leaves all three outputs and the
  // picture untouched. Every case yields exactly once.
  const Case cases[] = {
      {false, false, false, true, true},
      {true, false, false, false, true},
      {false, true, false, false, true},
      {false, false, true, false, false},
  };
  for (const Case& c : cases) {
    DesignState state = StateFor(3, 15.0f);
    // Values no lookup gives, so unchanged outputs can be told apart.
    state.steel.SpecificIronLoss = 1.5f;
    state.steel.YokeMmfCoefficient = 2.5f;
    state.steel.MagnetisingForce = 3.5f;
    state.modes.OptimisingMode = c.optimising;
    state.modes.CurveMode = c.curve;
    HostLog host;
    host.modes = &state.modes;
    host.cancelOnYield = c.cancelled;  // the second click arrives during the yield
    LookupSteelCurves(state, host);
    EXPECT_EQ(host.yields, 1);
    EXPECT_EQ(host.picture, c.expectText ? std::vector<std::string>{"    正在计算，请稍等..."}
                                         : std::vector<std::string>{});
    if (c.expectChange) {
      // Grade 3 at 15 kGs takes 20.1 from its curve, as in the worked cases.
      EXPECT_NEAR(state.steel.MagnetisingForce, 20.1, 1e-4);
    } else {
      EXPECT_EQ(state.steel.SpecificIronLoss, 1.5f);
      EXPECT_EQ(state.steel.YokeMmfCoefficient, 2.5f);
      EXPECT_EQ(state.steel.MagnetisingForce, 3.5f);
    }
  }
}

TEST(SteelLookup, AFailingLookupLeavesTheOutputsNotReachedAtZero) {
  // For NaN, infinity and 1e20, all three outputs, set to 1 beforehand, come back 0, so no earlier
  // value survives the lookup.
  for (float b : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                  1e20f}) {
    DesignState state = StateFor(3, b);
    state.steel.SpecificIronLoss = 1;
    state.steel.YokeMmfCoefficient = 1;
    state.steel.MagnetisingForce = 1;
    NullEngineHost host;
    LookupSteelCurves(state, host);
    EXPECT_EQ(state.steel.SpecificIronLoss, 0.0f) << b;
    EXPECT_EQ(state.steel.YokeMmfCoefficient, 0.0f) << b;
    EXPECT_EQ(state.steel.MagnetisingForce, 0.0f) << b;
  }
}

}  // namespace
}  // namespace merivant
