// The slot-permeance shape functions: continuity across beta = 1, and the
// closed forms of the slot geometry against a numerical integration of
// (1/A^2) * integral of A_below^2 / b dx over the bar, from its deep end.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "model/checked.h"
#include "model/number_text.h"
#include "prepare_fixture.h"
#include "winding/slot_permeance.h"

namespace merivant {
namespace {

// Pins the closed-form slot-permeance factors in two ways. Each function in the table is sampled
// on both sides of beta = 1, at decimal offsets and at the 64 nearest single-precision ratios
// either way. It must stay within a band around its value at 1 that widens linearly with the
// distance from 1, and the values at 1 are then checked exactly or to float precision. The stator
// and rotor lower permeances that preparation stores for the baseline motor are compared with
// NumericPermeance, built from BarPart pieces listed deep end first.
TEST(SlotPermeance, FunctionsAreContinuousAcrossBetaOne) {
  struct Function {
    const char* name;
    std::function<double(double)> f;
  };
  const std::vector<Function> functions = {
      {"trapezoid", [](double b) { return TrapezoidPermeanceFactor(b); }},
      {"cross", [](double b) { return CrossTermFactor(b); }},
      {"through", [](double b) { return ThroughTermFactor(b); }},
      {"round bottom, eta 0.4", [](double b) { return RoundBottomPermeanceTerm(b, 0.4); }},
      {"round bottom, eta 3", [](double b) { return RoundBottomPermeanceTerm(b, 3.0); }},
      {"round top, eta 1.5", [](double b) { return RoundTopPermeanceTerm(b, 1.5); }},
  };
  // The float overload of nextafter is chosen, so these are the float neighbours of 1 widened to
  // double: 1 - 2^-24 below and 1 + 2^-23 above.
  const double below = std::nextafter(1.0f, 0.0f);
  const double above = std::nextafter(1.0f, 2.0f);
  for (const Function& fn : functions) {
    SCOPED_TRACE(fn.name);
    const double at = fn.f(1.0);
    for (double beta : {below, above, 1 - 1e-5, 1 + 1e-5, 1 - 9e-4, 1 - 1.1e-3, 1 + 2e-3, 0.99}) {
      const double gap = std::fabs(1 - beta);
      // The band is relative: twice the distance from 1 plus 1e-6, times the value at 1. For the
      // trapezoid factor (1/3 at 1) at beta = 0.99 that is (0.02 + 1e-6) / 3, about 0.0067.
      EXPECT_NEAR(fn.f(beta), at, (2 * gap + 1e-6) * std::fabs(at)) << beta;
    }
    // Every single-precision ratio next to 1, where the closed forms cancel
    // their largest terms.
    float lo = 1.0f, hi = 1.0f;
    // lo and hi move one float per step, so after 64 steps they reach about 1 - 3.8e-6 and 1 +
    // 7.6e-6, float spacing being 2^-24 below 1 and 2^-23 above.
    for (int i = 0; i < 64; ++i) {
      lo = std::nextafter(lo, 0.0f);
      hi = std::nextafter(hi, 2.0f);
      EXPECT_NEAR(fn.f(lo), at, (2 * (1 - double(lo)) + 1e-6) * std::fabs(at)) << lo;
      EXPECT_NEAR(fn.f(hi), at, (2 * (double(hi) - 1) + 1e-6) * std::fabs(at)) << hi;
    }
  }
  // The values at beta = 1 themselves.
  EXPECT_EQ(TrapezoidPermeanceFactor(1.0), static_cast<float>(1.0 / 3));
  // Exact equality, not a tolerance: at beta = 1 both factors must return precisely 1, as the
  // trapezoid factor must return the float nearest 1/3.
  EXPECT_EQ(CrossTermFactor(1.0), 1.0f);
  EXPECT_EQ(ThroughTermFactor(1.0), 1.0f);
  const double eta = 0.75;
  EXPECT_FLOAT_EQ(RoundBottomPermeanceTerm(1.0, eta),
                  (2 * kPi * kPi * kPi - 9 * kPi) / 1536 / (eta * eta * eta) +
                      kPi * kPi / (64 * eta * eta) + kPi / 8 / eta);
}

TEST(SlotPermeance, ThirdPointWidthTakesAThirdFromTheNarrowerEnd) {
  EXPECT_FLOAT_EQ(ThirdPointWidth(0.6, 0.3), 0.4f);
  EXPECT_FLOAT_EQ(ThirdPointWidth(0.3, 0.6), 0.4f);
  EXPECT_FLOAT_EQ(ThirdPointWidth(0.5, 0.5), 0.5f);
}

// A bar described from its deep end: each part widens or narrows linearly,
// or is a semicircle closing the bar at its deep or shallow end.
struct BarPart {
  enum Kind { Trapezoid, DeepSemicircle, ShallowSemicircle } kind;
  // A trapezoid uses all three. A deep semicircle reads only shallowWidth and a shallow one only
  // deepWidth, the width where it meets its neighbour, and a semicircle's height is ignored.
  double deepWidth, shallowWidth, height;  // a semicircle uses deepWidth/2 or shallowWidth/2
};

// Midpoint rule with 200000 steps per part. below carries the area of the parts already passed, so
// each integrand sees the whole area beneath its level. The sum is divided by the square of the
// total area, so an empty list gives 0/0.
double NumericPermeance(const std::vector<BarPart>& parts) {
  const int n = 200000;
  double below = 0, integral = 0;
  for (const BarPart& p : parts) {
    if (p.kind == BarPart::Trapezoid) {
      const double dx = p.height / n, slope = (p.shallowWidth - p.deepWidth) / p.height;
      for (int i = 0; i < n; ++i) {
        const double x = (i + 0.5) * dx;
        const double b = p.deepWidth + slope * x;
        const double a = below + p.deepWidth * x + slope * x * x / 2;
        integral += a * a / b * dx;
      }
      below += (p.deepWidth + p.shallowWidth) / 2 * p.height;
    } else {
      // Angle substitution: the width 2 r sin t cancels dy = r sin t dt.
      const bool deep = p.kind == BarPart::DeepSemicircle;
      // t runs from 0 to pi/2. The deep segment grows at 2 r^2 sin^2 t and the shallow one at 2
      // r^2 cos^2 t, so in both the width over dy/dt is 2 and the integrand is a^2 / 2 dt. Both
      // reach pi r^2 / 2 at t = pi/2, the half disc added after the loop.
      const double r = (deep ? p.shallowWidth : p.deepWidth) / 2, dt = kPi / 2 / n;
      for (int i = 0; i < n; ++i) {
        const double t = (i + 0.5) * dt;
        const double segment = deep ? r * r * (t - std::sin(t) * std::cos(t))
                                    : r * r * (t + std::sin(t) * std::cos(t));
        const double a = below + segment;
        integral += a * a / 2 * dt;
      }
      below += kPi * r * r / 2;
    }
  }
  return integral / (below * below);
}

// The bar is built from the dimensions preparation stored in d, not from the case floats. A pear
// is a deep semicircle of width 2 rs under a trapezoid running to bs1. With rs 0.44 the second
// case has bs1 = 2 rs exactly and the third is 4e-4 narrower. A flat bottom is one trapezoid from
// bs2 to bs1 over hs2.
TEST(SlotPermeance, StatorBodiesMatchTheIntegral) {
  struct Case {
    StatorSlotShape shape;
    float bs1, rs, bs2, hs2;
  };
  const std::vector<Case> cases = {
      {StatorSlotShape::Pear, 0.68f, 0.44f, 0, 1.4f},
      {StatorSlotShape::Pear, 0.88f, 0.44f, 0, 1.4f},    // parallel-sided body
      {StatorSlotShape::Pear, 0.8796f, 0.44f, 0, 1.4f},  // a hair narrower
      {StatorSlotShape::Pear, 1.1f, 0.3f, 0, 2.2f},      // wider at the top
      {StatorSlotShape::FlatBottom, 0.68f, 0, 0.9f, 1.4f},
      {StatorSlotShape::FlatBottom, 0.8996f, 0, 0.9f, 1.4f},  // near-parallel
      {StatorSlotShape::FlatBottom, 0.9f, 0, 0.6f, 1.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bs1 << " " << c.rs << " " << c.bs2);
    DesignSession s = testing::PreparedBaseline([&](DesignInput& in) {
      in.statorShape = c.shape;
      in.SetText("Txtbs1", WriteBackSingle(c.bs1));
      in.SetText("Txtrs", WriteBackSingle(c.rs));
      in.SetText("Txtbs2", WriteBackSingle(c.bs2));
      in.SetText("Txths2", WriteBackSingle(c.hs2));
    });
    const SlotDimensions& d = s.state.slots;
    std::vector<BarPart> bar;
    if (c.shape == StatorSlotShape::Pear) {
      bar = {{BarPart::DeepSemicircle, 0, 2.0 * d.rs, 0},
             {BarPart::Trapezoid, 2.0 * d.rs, d.bs1, d.hs2}};
    } else {
      bar = {{BarPart::Trapezoid, d.bs2, d.bs1, d.hs2}};
    }
    const double expected = NumericPermeance(bar);
    EXPECT_NEAR(s.state.core.StatorSlotPermeanceLower, expected, 1e-5 * expected);
  }
}

// A^2 / b dx and the squared total area both scale as length^4, so scaling every slot dimension
// must leave the stored value matching the integral. A pear is a deep semicircle of width 2 r2, a
// trapezoid from 2 r2 to 2 r1 over hr2 and a shallow semicircle of width 2 r1. The T kinds are br4
// to br3 over hr3, then br2 to br1 over hr2, the width jumping between them.
TEST(SlotPermeance, RotorBarsMatchTheIntegralInAnyUnitOfLength) {
  struct Case {
    RotorSlotShape shape;
    double scale;  // all slot dimensions multiplied by it
  };
  const std::vector<Case> cases = {
      {RotorSlotShape::Pear, 1},   {RotorSlotShape::Pear, 0.5},   {RotorSlotShape::TShape, 1},
      {RotorSlotShape::TShape, 0.5}, {RotorSlotShape::HalfT, 1.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.shape) << " x" << c.scale);
    DesignSession s = testing::PreparedBaseline([&](DesignInput& in) {
      in.rotorShape = c.shape;
      in.SetText("Txthr1", "");  // no neck: the bar is the body and its foot
      for (const char* box : {"Txtr1", "Txtr2", "Txthr2", "Txtbr1", "Txtbr2", "Txtbr3", "Txtbr4",
                              "Txthr3"}) {
        in.SetText(box, WriteBackSingle(static_cast<float>(in.Value(box) * c.scale)));
      }
    });
    const SlotDimensions& d = s.state.slots;
    std::vector<BarPart> bar;
    if (c.shape == RotorSlotShape::Pear) {
      bar = {{BarPart::DeepSemicircle, 0, 2.0 * d.r2, 0},
             {BarPart::Trapezoid, 2.0 * d.r2, 2.0 * d.r1, d.hr2},
             {BarPart::ShallowSemicircle, 2.0 * d.r1, 0, 0}};
    } else {
      bar = {{BarPart::Trapezoid, d.br4, d.br3, d.hr3}, {BarPart::Trapezoid, d.br2, d.br1, d.hr2}};
    }
    const double expected = NumericPermeance(bar);
    EXPECT_NEAR(s.state.core.RotorSlotPermeanceLower, expected, 1e-5 * expected);
  }
}

}  // namespace
}  // namespace merivant
