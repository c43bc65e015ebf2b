// The engine's tables, series and limit tests taken one by one.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "baseline_motor.h"
#include "winding/design_point.h"
#include "winding/prepare_input.h"
#include "winding/slot_permeance.h"
#include "winding/start_and_cost.h"

namespace merivant {
namespace {

constexpr float kUp = std::numeric_limits<float>::infinity();

TEST(EngineTables, WaveAmplitudeFactorByBand) {
  struct Case {
    float ks;
    double fs;
  };
  const Case cases[] = {
      {1.0f, 1.97398 - 0.403185},           {1.25f, 1.97398 - 0.403185 * double(1.25f)},
      {1.29f, 1.92 - 0.36 * double(1.29f)},  // the seed for a power factor of 0.85
      {1.3f, 1.92 - 0.36 * double(1.3f)},   {1.31f, 1.868 - 0.32 * double(1.31f)},
      {1.4f, 1.814 - 0.28 * double(1.4f)},  {1.45f, 1.786 - 0.26 * double(1.45f)},
      {1.5f, 1.728 - 0.22 * double(1.5f)},  {1.52f, 1.638 - 0.16 * double(1.52f)},
      {1.6f, 1.638 - 0.16 * double(1.6f)},  {1.61f, 1.446 - 0.04 * double(1.61f)},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(engine::WaveAmplitudeFactor(c.ks), c.fs) << c.ks;
  }
  EXPECT_FLOAT_EQ(StoreSingle(engine::WaveAmplitudeFactor(1.29f)), 1.4556f);
  EXPECT_NEAR(engine::WaveAmplitudeFactor(1.52f), 1.3948, 1e-6);
  // Continuous where the bands meet at 1.5 and 1.6.
  EXPECT_NEAR(1.728 - 0.22 * 1.5, 1.638 - 0.16 * 1.5, 1e-12);
  EXPECT_NEAR(1.638 - 0.16 * 1.6, 1.446 - 0.04 * 1.6, 1e-12);
}

TEST(EngineTables, LeakageSaturationFactorByBand) {
  struct Case {
    float bl;
    double kz;
  };
  const Case cases[] = {
      {0.0f, 1.0},
      {1.4f, 1 - 0.02 * double(1.4f)},
      {1.5f, 1.2165 - 0.1644 * 1.5},  // 0.9699
      {3.75f, 1.35 - 0.2 * 3.75},
      {4.25f, 0.925 - 0.1 * 4.25},
      {5.25f, 0.6 - 0.04 * 5.25},
      {7.5f, 0.51 - 0.028 * 7.5},
      {10.0f, 0.38 - 0.015 * 10},
      {12.0f, 0.32 - 0.01 * 12},
      {12.5f, 0.195},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(starting::LeakageSaturationFactor(c.bl), c.kz, 1e-12) << c.bl;
  }
  EXPECT_NEAR(starting::LeakageSaturationFactor(1.5f), 0.9699, 1e-12);
}

TEST(EngineStarting, DisplacementFactorsFollowTheirSeries) {
  // Small xi: K_R = 1 + 4 xi^4 / 45, K_X = 1 - 8 xi^4 / 315; the next terms
  // are of xi^8, and the closed forms lose digits to cancellation.
  for (double xi : {0.02, 0.05, 0.1}) {
    const double x4 = std::pow(xi, 4);
    EXPECT_NEAR(starting::ResistanceFactor(xi), 1 + 4 * x4 / 45, 1e-3 * x4 + 1e-12) << xi;
    EXPECT_NEAR(starting::ReactanceFactor(xi), 1 - 8 * x4 / 315, 1e-3 * x4 + 1e-12) << xi;
  }
  // Large xi: K_R = xi, K_X = 1.5 / xi.
  for (double xi : {8.0, 20.0, 100.0}) {
    EXPECT_NEAR(starting::ResistanceFactor(xi), xi, 1e-6 * xi) << xi;
    EXPECT_NEAR(starting::ReactanceFactor(xi), 1.5 / xi, 1e-6 / xi) << xi;
  }
  // A typical aluminium bar of 2.5 cm sits in between.
  const double xi = 1.686;
  EXPECT_GT(starting::ResistanceFactor(xi), 1.5);
  EXPECT_LT(starting::ResistanceFactor(xi), xi);
  EXPECT_LT(starting::ReactanceFactor(xi), 1.0);
}

TEST(EngineStarting, DisplacementFactorsFailWithoutAValue) {
  EXPECT_THROW(starting::ResistanceFactor(0), StepFailure);
  EXPECT_THROW(starting::ReactanceFactor(0), StepFailure);
  EXPECT_THROW(starting::ResistanceFactor(400), StepFailure);  // e^800 overflows
  EXPECT_THROW(starting::ReactanceFactor(400), StepFailure);
}

TEST(EngineStarting, EqualWidthBarFactorsAreTheDisplacementFactors) {
  for (float k : {1.0f, 0.8f, 0.35f}) {
    EXPECT_NEAR(starting::BarPermeanceFactor(0.3f, 0.3f, 1.0f, k), k, 1e-6) << k;
  }
  for (float k : {1.0f, 1.7f, 4.0f}) {
    EXPECT_NEAR(starting::BarResistanceFactor(1.0f, k), k, 1e-6) << k;
  }
}

TEST(EngineStarting, BarPermeanceFactorKeepsTheWidthFunctionInDoublePrecision) {
  // The trapezoid function enters k_x unrounded: rounding it to a single
  // moves k_x by some 1e-8 and with it the stored starting permeance.
  const auto trapezoid = [](double beta) {
    const double e = 1 - beta;
    return 1.0 / 3 - e / 4 *
                         (0.25 + 1.0 / 3 / e + 0.5 / (e * e) + 1 / (e * e * e) +
                          std::log(beta) / (e * e * e * e));
  };
  struct Case {
    float a, b, kx;  // pear r1 over r2, oblique opening, flat bottom
  };
  const Case cases[] = {{0.3f, 0.2f, 0.8f}, {0.35f, 0.9f, 0.6f}, {0.62f, 0.41f, 0.93f}};
  for (const Case& c : cases) {
    const float u = StoreSingle(double(c.a) / c.b);
    const double bx = StoreSingle(c.a + (double(c.b) - c.a) * c.kx);
    const double expected = double(c.b) * (1 + double(u)) * (1 + double(u)) * c.kx / bx /
                            std::pow(1 + c.a / bx, 2) * trapezoid(c.a / bx) / trapezoid(u);
    EXPECT_NEAR(starting::BarPermeanceFactor(c.a, c.b, u, c.kx), expected, 1e-13 * expected)
        << c.a << " " << c.b << " " << c.kx;
  }
}

SlotDimensions RectangularTBar(float width) {
  SlotDimensions d;
  d.hr0 = 0;
  d.b02 = width;
  d.hr1 = 0;
  d.hr2 = 1.7f;
  d.hr3 = 0.8f;
  d.br1 = d.br2 = d.br3 = d.br4 = width;
  return d;
}

TEST(EngineStarting, TBarPermeanceOfAParallelBarIsItsFilledDepthOverThreeWidths) {
  // Current down to h_x in a bar of width b: h_x / (3 b), in the upper part
  // and once the depth reaches the foot.
  const float b = 0.4f;
  const SlotDimensions d = RectangularTBar(b);
  const starting::TBarAreas areas = starting::TBarAreasOf(d);
  EXPECT_FLOAT_EQ(areas.bar, 2.5f * b);
  for (float kx : {1.0f, 0.9f, 0.6f, 0.4f}) {
    const double depth = double(StoreSingle(2.5 * double(kx)));
    EXPECT_NEAR(starting::TBarStartingPermeance(d, areas, 2.5f, kx, 1.0f), depth / (3 * b), 2e-6)
        << kx;
  }
}

TEST(EngineStarting, TBarPermeanceAtFullDepthIsTheSlotPermeanceOfTheBar) {
  // The same bar through the input preparation: without a neck (hr1 empty)
  // the depth h_B reaches the bottom, and r_T must equal the bar's permeance
  // below the opening.
  for (RotorSlotShape shape : {RotorSlotShape::TShape, RotorSlotShape::HalfT}) {
    DesignSession s;
    s.input = testing::BaselineMotorInput();
    s.input.rotorShape = shape;
    s.input.SetText("Txthr1", "");
    ASSERT_EQ(PrepareDesignInput(s).status, PrepareStatus::Accepted);
    const SlotDimensions& d = s.state.slots;
    ASSERT_EQ(d.hr1, 0.0f);
    const starting::TBarAreas areas = starting::TBarAreasOf(d);
    const float depth = StoreSingle(double(d.hr2) + d.hr3);
    EXPECT_NEAR(starting::TBarStartingPermeance(d, areas, depth, 1.0f, 1.0f),
                s.state.core.RotorSlotPermeanceLower, 2e-6 * s.state.core.RotorSlotPermeanceLower);
  }
}

TEST(EngineStarting, TBarResistanceFactorByFilledDepth) {
  SlotDimensions d = RectangularTBar(0.4f);
  d.hr1 = 0.1f;
  d.br1 = 0.5f;
  d.br3 = 0.6f;
  const starting::TBarAreas areas = starting::TBarAreasOf(d);
  // K_R = 2.5 fills 1 cm of the 2.5 cm bar: the neck and 0.9 cm of the body,
  // whose width there is 0.447 cm.
  EXPECT_NEAR(starting::TBarResistanceFactor(d, areas, 2.5f, 2.5f, 1.0f), 2.56804, 1e-5);
  // Continuous where the filled depth passes from the body into the foot.
  const double above = starting::TBarResistanceFactor(d, areas, 2.5f, 2.5f / 1.8001f, 1.0f);
  const double below = starting::TBarResistanceFactor(d, areas, 2.5f, 2.5f / 1.7999f, 1.0f);
  EXPECT_NEAR(above, below, 1e-3);
}

TEST(EngineMechanics, PassCountAllowsExactlyThreeHundred) {
  int16_t count = 0;
  for (int pass = 1; pass <= 300; ++pass) ASSERT_TRUE(engine::CountPass(count)) << pass;
  EXPECT_FALSE(engine::CountPass(count));
  EXPECT_EQ(count, 301);
}

TEST(EngineMechanics, ToleranceIsFivePercentOfAPositiveReference) {
  struct Case {
    double value, previous, reference;
    bool within;
  };
  const Case cases[] = {
      {1.05, 1.0, 1.0, true},  // 0.05 exactly, in single precision
      {0.95, 1.0, 1.0, true},    {1.0501, 1.0, 1.0, false},
      {1.36, 1.30, 1.30, true},   // saturation: 0.0462
      {1.40, 1.30, 1.30, false},  // 0.0769
      {0.5, 1.0, 0.0, false},     // no reference
      {-0.9, -1.0, -1.0, false},  // a negative reference never converges
      {2.0, 1.0, 1e-300, false},  // the change overflows a single
  };
  // A test that cannot be computed only says "not converged": no step failed.
  const engine::FailedStepWatch watch;
  for (const Case& c : cases) {
    EXPECT_EQ(engine::WithinTolerance(c.value, c.previous, c.reference), c.within)
        << c.value << " " << c.previous << " " << c.reference;
  }
  EXPECT_FALSE(engine::StepFailedInDesign());
}

// Failures noted in a pass are dropped when its iteration repeats it, and
// only those: what failed before the pass, or in a kept pass, stays noted.
TEST(EngineMechanics, ARepeatedPassForgetsItsFailuresAlone) {
  const auto fail = [] { engine::Step([] { CheckedDiv(1, 0); }); };
  {
    const engine::FailedStepWatch watch;
    const engine::IterationPass outer;
    for (int inner = 1; inner <= 2; ++inner) {
      const engine::IterationPass pass;
      fail();
      EXPECT_TRUE(engine::StepFailedInDesign());
      if (inner == 1) pass.Repeat();
      EXPECT_EQ(engine::StepFailedInDesign(), inner == 2);
    }
    outer.Repeat();  // the outer pass repeated: its inner passes go with it
    EXPECT_FALSE(engine::StepFailedInDesign());
  }
  {
    const engine::FailedStepWatch watch;
    fail();  // before the iteration
    const engine::IterationPass pass;
    pass.Repeat();
    EXPECT_TRUE(engine::StepFailedInDesign());
  }
}

TEST(EngineLimits, EachRatedLimitAtItsOnePercentBoundary) {
  const engine::RatedLimits limits{100, 2, 1400, 2.4, 0.84, 90};
  const engine::RatedLimitValues good{90, 1.5f, 1450, 3, 0.9f, 0.95f};
  EXPECT_EQ(engine::FirstFailedRatedLimit(good, limits), 0);

  struct Case {
    int test;
    float passes;  // the last value that passes
    float fails;   // the next single beyond it
  };
  const Case cases[] = {
      {1, 101.0f, std::nextafter(101.0f, kUp)},  // 101 / 1.01 = the limit
      {2, 2.02f, std::nextafter(2.02f, kUp)},
      {3, 1386.13867f, std::nextafter(1386.13867f, 0.0f)},
      {4, 2.37623763f, std::nextafter(2.37623763f, 0.0f)},
      {5, 0.831683218f, std::nextafter(0.831683218f, 0.0f)},
      {6, 0.891089082f, std::nextafter(0.891089082f, 0.0f)},  // 90 % in single precision
  };
  for (const Case& c : cases) {
    for (const bool pass : {true, false}) {
      engine::RatedLimitValues v = good;
      const float x = pass ? c.passes : c.fails;
      switch (c.test) {
        case 1:
          v.thermalLoad = x;
          break;
        case 2:
          v.currentDensity = x;
          break;
        case 3:
          v.speed = x;
          break;
        case 4:
          v.maxTorqueRatio = x;
          break;
        case 5:
          v.powerFactor = x;
          break;
        case 6:
          v.efficiency = x;
          break;
      }
      EXPECT_EQ(engine::FirstFailedRatedLimit(v, limits), pass ? 0 : c.test)
          << "test " << c.test << " value " << x;
    }
  }
}

TEST(EngineLimits, EmptyBoxesDropOnlyOnTheUpperLimits) {
  const engine::RatedLimitValues v{900, 5, 1450, 3, 0.9f, 0.9f};
  EXPECT_EQ(engine::FirstFailedRatedLimit(v, {0, 7, 0, 0, 0, 0}), 1);
  EXPECT_EQ(engine::FirstFailedRatedLimit(v, {1000, 0, 0, 0, 0, 0}), 2);
  EXPECT_EQ(engine::FirstFailedRatedLimit(v, {1000, 7, 0, 0, 0, 0}), 0);
}

TEST(EngineLimits, StartingLimitsAtTheirOnePercentBoundary) {
  EXPECT_TRUE(starting::PassesStartingLimits(101.0f, 3, 100, 2.2));
  EXPECT_FALSE(starting::PassesStartingLimits(std::nextafter(101.0f, kUp), 3, 100, 2.2));
  EXPECT_TRUE(starting::PassesStartingLimits(50, 2.17821789f, 100, 2.2));
  EXPECT_FALSE(starting::PassesStartingLimits(50, std::nextafter(2.17821789f, 0.0f), 100, 2.2));
  // An empty torque box passes everything; an empty current box nothing.
  EXPECT_TRUE(starting::PassesStartingLimits(50, 0.5f, 100, 0));
  EXPECT_FALSE(starting::PassesStartingLimits(50, 3, 0, 2.2));
}

}  // namespace
}  // namespace merivant
