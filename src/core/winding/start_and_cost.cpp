/*
 * Completes a design point's starting values and cost by fixed-point iteration on the starting
 * current. Run takes a first guess (TxtIst, or 6.541 × the phase current when that is 0) and calls
 * Pass repeatedly. Each pass goes from the current to the leakage saturation factor, the stator
 * and rotor reactances, current displacement in the rotor bar, resistance and impedance, and so to
 * a new current. The loop stops when the new current is within tolerance of the old one. Then the
 * torque ratio, wire and material cost follow, and finally the sheet or the search's limit and
 * keep-cheapest checks.
 */
#include "winding/start_and_cost.h"

#include <cmath>
#include <optional>

#include "winding/design_point.h"
#include "winding/slot_permeance.h"

namespace merivant {
namespace starting {

// Piecewise linear in B_L, with the band edges compared in single precision; e.g. bl = 2 falls in
// the second band and gives 1.2165 − 0.1644 × 2 = 0.8877.
double LeakageSaturationFactor(float bl) {
  const double b = bl;
  if (bl < 1.5f) return 1 - 0.02 * b;
  if (bl < 3.75f) return 1.2165 - 0.1644 * b;
  if (bl < 4.25f) return 1.35 - 0.2 * b;
  if (bl < 5.25f) return 0.925 - 0.1 * b;
  if (bl < 7.5f) return 0.6 - 0.04 * b;
  if (bl < 10.0f) return 0.51 - 0.028 * b;
  if (bl < 12.0f) return 0.38 - 0.015 * b;
  return 0.32 - 0.01 * b;
}

namespace {

// sinh(2ξ) and cosh(2ξ), shared by both displacement factors.
struct Hyperbolic {
  double sinh2;
  double cosh2;
};

// Builds both values from the same two exponentials; an overflowing exponential fails through
// CheckedExp.
Hyperbolic OfTwice(double xi) {
  const double up = CheckedExp(2 * xi);
  const double down = CheckedExp(-2 * xi);
  return {(up - down) / 2, (up + down) / 2};
}

}  // namespace

// K_R = ξ (sinh 2ξ + sin 2ξ) / (cosh 2ξ − cos 2ξ); e.g. ξ = 1 gives 4.5362 / 4.1783 ≈ 1.0856. At ξ
// = 0 the denominator is 0 and the division fails.
double ResistanceFactor(double xi) {
  const Hyperbolic h = OfTwice(xi);
  return CheckedFinite(xi * CheckedDiv(h.sinh2 + std::sin(2 * xi), h.cosh2 - std::cos(2 * xi)));
}

// K_X = 3/(2ξ) · (sinh 2ξ − sin 2ξ) / (cosh 2ξ − cos 2ξ); e.g. ξ = 1 gives 1.5 × 2.7176 / 4.1783 ≈
// 0.9756.
double ReactanceFactor(double xi) {
  const Hyperbolic h = OfTwice(xi);
  return CheckedFinite(CheckedDiv(1.5, xi) *
                       CheckedDiv(h.sinh2 - std::sin(2 * xi), h.cosh2 - std::cos(2 * xi)));
}

// The current passes when current / 1.01 ≤ limit; with a limit of 6, a current of 6.05 passes
// (5.990) and 6.07 fails (6.0099). The torque passes when ratio × 1.01 ≥ limit.
bool PassesStartingLimits(float startingCurrent, float startingTorqueRatio, double currentLimit,
                          double torqueLimit) {
  if (double(startingCurrent) / 1.01 > currentLimit) return false;
  if (torqueLimit > double(startingTorqueRatio) * 1.01) return false;
  return true;
}

// Each section is a trapezoid (sum of end widths × height / 2), rounded to single precision; the
// whole bar is the sum of neck, upper and foot.
TBarAreas TBarAreasOf(const SlotDimensions& d) {
  TBarAreas a{};
  a.neck = StoreSingle((double(d.b02) + d.br1) * d.hr1 / 2);
  a.upper = StoreSingle((double(d.br2) + d.br1) * d.hr2 / 2);
  const float foot = StoreSingle((double(d.br3) + d.br4) * d.hr3 / 2);
  a.bar = StoreSingle(double(a.neck) + a.upper + foot);
  return a;
}

// h_x is the depth the displaced current fills. When it reaches past hr1 + hr2 into the foot, the
// result is the neck term 2·hr1/(b02 + br1) plus the upper section's own, cross and through terms
// and the partial foot's own term, over ax². The cross and through terms use the partial foot area
// a3 as the deeper area.
double TBarStartingPermeance(const SlotDimensions& d, const TBarAreas& areas, float barDepth,
                             float reactanceFactor, float depthFactor) {
  const double hr0 = d.hr0, hr1 = d.hr1, hr2 = d.hr2, hr3 = d.hr3;
  const double br1 = d.br1, br2 = d.br2, br3 = d.br3, br4 = d.br4;
  const double hx = StoreSingle(double(barDepth) * reactanceFactor * depthFactor);
  const double neck = CheckedDiv(2 * hr1, double(d.b02) + br1);
  if (hx > hr1 + hr2) {
    // Linear foot width: br3 where the foot starts (hx = h_B − hr3), br4 at the full depth hx =
    // h_B.
    const double wx = br4 + CheckedDiv((br3 - br4) * (double(barDepth) - hx), hr3);
    const double z3 = hx - hr2 - hr1;
    // The foot down to h_x is a trapezoid of the widths br3 and w_x.
    const double a3 = (br3 + wx) * z3 / 2;
    const double ax = double(areas.neck) + areas.upper + a3;
    const double x2 = CheckedDiv(br1, br2);
    const double own = br2 * hr2 * hr2 * hr2 * TrapezoidPermeanceFactor(x2);
    const double cross = a3 * hr2 * hr2 * CrossTermFactor(x2);
    const double through = CheckedDiv(a3 * a3 * hr2, br2) * ThroughTermFactor(x2);
    const double foot = wx * z3 * z3 * z3 * TrapezoidPermeanceFactor(CheckedDiv(br3, wx));
    return neck + CheckedDiv(own + cross + through + foot, ax * ax);
  }
  // Otherwise h_x ends inside the hr2 section, which is then treated as a trapezoid from br1 to
  // the interpolated width wx.
  const double z2 = hx - hr1 - hr0;
  const double wx = StoreSingle(br1 + CheckedDiv((br2 - br1) * z2, hr2));
  const double x2 = CheckedDiv(br1, wx);
  const double y2 = CheckedDiv(z2, wx);
  // Here w·z³·F over A² with A = (br1 + wx)·z2/2 simplifies to 4·(z2/wx)·F / (1 + br1/wx)².
  return neck + CheckedDiv(4 * y2, (1 + x2) * (1 + x2)) * TrapezoidPermeanceFactor(x2);
}

// The depth h_B / K_R × k_T chooses the case. When it reaches into the foot, q = e0/e2 picks one
// of three forms. Example: bar 100, a1 + a2 = 40 and x/2 = 20 give e0 = 2.5 and e2 ≈ 1.667. Then q
// = 1.5 is not below 1.5, so the result is 100 / (40 + 6.667) ≈ 2.143.
double TBarResistanceFactor(const SlotDimensions& d, const TBarAreas& areas, float barDepth,
                            float resistanceFactor, float depthFactor) {
  const double hr0 = d.hr0, hr1 = d.hr1, hr2 = d.hr2, hr3 = d.hr3;
  const double br1 = d.br1, br2 = d.br2, br3 = d.br3, br4 = d.br4;
  const double a1 = areas.neck, a2 = areas.upper, bar = areas.bar;
  const double hr = StoreSingle(CheckedDiv(barDepth, resistanceFactor) * depthFactor);
  if (hr > hr1 + hr2) {
    const double wr = StoreSingle(br4 + CheckedDiv((br3 - br4) * (double(barDepth) - hr), hr3));
    // x is twice the area of the foot part down to hr.
    const double x = (wr + br3) * StoreSingle(hr - (hr1 + hr2 + hr0));
    const double e0 = CheckedDiv(bar, a1 + a2);
    const double e2 = StoreSingle(CheckedDiv(bar, a1 + a2 + x / 2));
    const float q = StoreSingle(CheckedDiv(e0, e2));
    if (q < 1.5f) return e0;
    if (q < 3.0f) return CheckedDiv(bar, a1 + a2 + x / 6);
    return e2;
  }
  // Shallower: the bar area over the neck plus the hr2 trapezoid down to hr.
  const double wr = StoreSingle(br1 + CheckedDiv((br2 - br1) * (hr - hr1), hr2));
  return CheckedDiv(bar, a1 + (wr + br1) * StoreSingle(hr - hr1) / 2);
}

// bx is the width at the fraction K_X of the way from b_a to b_b. For equal widths, aOverBx = u =
// 1, the trapezoid factors cancel, and b·4·K_X/bx/4 leaves K_X; e.g. a = b = 5, K_X = 0.8 gives
// 0.8.
double BarPermeanceFactor(float widthA, float widthB, float widthRatio, float reactanceFactor) {
  const double a = widthA, b = widthB, u = widthRatio;
  const double bx = StoreSingle(a + (b - a) * double(reactanceFactor));
  const double aOverBx = CheckedDiv(a, bx);
  return CheckedDiv(CheckedDiv(b * (1 + u) * (1 + u) * reactanceFactor, bx),
                    (1 + aOverBx) * (1 + aOverBx)) *
         CheckedDiv(TrapezoidPermeanceFactorUnrounded(aOverBx),
                    TrapezoidPermeanceFactorUnrounded(u));
}

// K_F = (1 + u)·K_R² / (1 + u(2K_R − 1)); e.g. u = 0.5, K_R = 2 gives 6 / 2.5 = 2.4, and u = 1
// gives K_R.
double BarResistanceFactor(float widthRatio, float resistanceFactor) {
  const double u = widthRatio, kr = resistanceFactor;
  return CheckedDiv((1 + u) * kr * kr, 1 + u * (2 * kr - 1));
}

}  // namespace starting

namespace {

using engine::Step;

double Div(double a, double b) { return CheckedDiv(a, b); }
double Sqr(double x) { return x * x; }

// These three shapes share the TBar functions rather than the width-ratio factors.
bool IsTFamily(RotorSlotShape shape) {
  return shape == RotorSlotShape::TShape || shape == RotorSlotShape::Knife ||
         shape == RotorSlotShape::HalfT;
}

// One call of ComputeStartAndCost. Working values live for the whole call,
// so a step that fails in one pass leaves the previous pass's value.
class StartRun {
 public:
  StartRun(DesignSession& session, EngineHost& host, const DesignPointHooks& hooks)
      : session_(session), s_(session.state), host_(host), hooks_(hooks) {}

  // One whole start-and-cost calculation for the session's current state; the return value tells
  // the caller whether the point completed, was refused or ended early.
  DesignPointOutcome Run();

 private:
  // One iteration from current_ to s_.perf.StartingCurrent; the order matters because each step
  // reads fields set by the steps before it.
  void Pass();
  void BarShape();
  void Cost();

  bool DoubleCage() const { return s_.cage.PreparedDoubleCage; }
  // A double cage never counts as T family, whatever its prepared shape.
  bool TFamily() const { return !DoubleCage() && IsTFamily(s_.cage.PreparedRotorShape); }

  DesignSession& session_;
  DesignState& s_;
  EngineHost& host_;
  const DesignPointHooks& hooks_;

  int16_t rotorSlots_ = 0;  // Q2', slots seen by the leakage saturation
  float current_ = 0;       // I_st of the pass
  // Set only by Pass's final step. Run accepts convergence only when it is true, so a failed
  // current step cannot end the loop on a stale value.
  bool newCurrentOk_ = false;
  float kz_ = 0;
  float deltaUpper1_ = 0;  // reduction of the stator opening permeance
  float reactance1_ = 0;   // X_1st*
  float deltaUpper2_ = 0;
  float barDepth_ = 0;     // h_B
  float widthA_ = 0;       // b_a
  float widthB_ = 0;       // b_b
  float depthFactor_ = 0;  // k_T
  float widthRatio_ = 0;   // u
  float xi_ = 0;
  float kr_ = 0;
  float kx_ = 0;
  // Filled only for T-family bars; others keep zeros.
  starting::TBarAreas areas_{};  // T family
  float rT_ = 0;
  float startPermeance_ = 0;  // lambda_st
  float reactance2_ = 0;      // X_2st*
  float reactance_ = 0;       // X_st*
  float kf_ = 0;
  float resistance2_ = 0;  // r2st*
  float impedance_ = 0;    // Z_st*
};

// Chooses the top width a, bottom width b, current-carrying depth h and depth factor k for the
// rotor bar. The quadratic depth factor gives exactly 1.0 at a ratio of 1 (0.01191 − 0.08334 +
// 1.07143). A double cage uses unit widths, so u = 1.
void StartRun::BarShape() {
  const SlotDimensions& d = s_.slots;
  const double hr1 = d.hr1, hr2 = d.hr2, hr3 = d.hr3, r1 = d.r1, r2 = d.r2;
  const auto depthFactor = [](double ratio) {
    return 0.01191 * ratio * ratio - 0.08334 * ratio + 1.07143;
  };
  double a = 0, b = 0, h = 0, k = 0;
  const bool ok = Step([&] {
    if (DoubleCage()) {
      a = 1;
      b = 1;
      h = hr2 + d.h1 + d.h0 + r2;
      k = depthFactor(Div(r2 / 2, d.b02));
      return;
    }
    switch (s_.cage.PreparedRotorShape) {
      case RotorSlotShape::Pear:
        b = r2;
        a = r1;
        h = hr2 + r1 + r2;
        k = 1;
        break;
      case RotorSlotShape::ObliqueOpening:
        b = 2 * r2;
        a = d.br1;
        h = hr2 + hr1 + r2;
        k = 1;
        break;
      case RotorSlotShape::FlatBottom:
        b = d.br2;
        a = d.br1;
        h = hr2 + hr1;
        k = 1;
        break;
      case RotorSlotShape::TShape:
      case RotorSlotShape::Knife:
      case RotorSlotShape::HalfT:
        b = d.br2;
        a = d.br1;
        h = hr2 + hr3;
        k = depthFactor(Div(d.br3, d.br2));
        break;
      case RotorSlotShape::Round:
        b = r2;
        a = r2;
        h = 2 * r2;
        k = 1;
        break;
    }
  });
  // When the choice fails, all four fields keep the previous pass's values, or zeros in the first
  // pass.
  if (!ok) return;
  Step([&] { widthB_ = StoreSingle(b); });
  Step([&] { widthA_ = StoreSingle(a); });
  Step([&] { barDepth_ = StoreSingle(h); });
  Step([&] { depthFactor_ = StoreSingle(k); });
}

void StartRun::Pass() {
  const SlotDimensions& d = s_.slots;
  const MainDimensions& main = s_.main;
  const WindingDesign& w = s_.winding;
  const CoreGeometry& geo = s_.core;
  const CircuitParameters& cp = s_.params;
  const RotorCage& cage = s_.cage;
  const double t1 = main.StatorSlotPitch;
  const double t2 = main.RotorSlotPitch;

  // Leakage saturation.
  float leakageMmf = 0;
  // Leakage MMF from the pass's current, turns per parallel path and the stator and rotor leakage
  // shares.
  Step([&] {
    leakageMmf = StoreSingle(
        Div(double(current_) * w.TurnsPerSlot, w.ParallelPaths) *
        CheckedSqrt(double(s_.losses.NoLoadEmfFactor) / 2) *
        (double(w.UpperLeakageFactor) + Div(double(w.WindingFactor) * main.Q1, rotorSlots_)));
  });
  // Fictitious flux density B_L from the MMF and air gap, then K_Z from its band.
  Step([&] {
    const double g = main.g;
    const float bl = StoreSingle(
        Div(Div(Div(leakageMmf * 1e-4, 1.6), g), 0.64 + 2.5 * CheckedSqrt(Div(g, t1 + t2))));
    kz_ = StoreSingle(starting::LeakageSaturationFactor(bl));
  });

  // Stator.
  Step([&] {
    // Without a stator shape, deltaUpper1_ keeps its earlier value.
    const std::optional<StatorSlotShape> shape = session_.input.statorShape;
    if (!shape) return;
    const double c1 = (t1 - d.b01) * (1 - double(kz_));
    const double b01 = d.b01;
    // Pear and flat-bottom slots count part of hs1 in the opening and use 1.5 × b01 in the
    // denominator.
    if (*shape == StatorSlotShape::Pear || *shape == StatorSlotShape::FlatBottom) {
      deltaUpper1_ = StoreSingle(Div(d.hs0 + 0.58 * d.hs1, b01) * Div(c1, c1 + 1.5 * b01));
    } else {
      deltaUpper1_ = StoreSingle(Div(d.hs0, b01) * Div(c1, c1 + b01));
    }
  });
  // X_1st*: the upper slot permeance is reduced by deltaUpper1_. Harmonic leakage is scaled by
  // K_Z, and end leakage is left unchanged.
  Step([&] {
    const float bracket = StoreSingle(double(w.UpperLeakageFactor) *
                                          (double(geo.StatorSlotPermeanceUpper) - deltaUpper1_) +
                                      double(w.LowerLeakageFactor) * geo.StatorSlotPermeanceLower);
    const float slot =
        StoreSingle(Div(bracket, cp.StatorSlotPermeanceSum) * cp.StatorSlotReactancePu);
    const float harmonic = StoreSingle(double(kz_) * cp.StatorHarmonicReactancePu);
    reactance1_ = StoreSingle(double(slot) + harmonic + cp.StatorEndReactancePu);
  });

  // Rotor: opening, bar shape, current displacement.
  Step([&] {
    const double c2 = (t2 - d.b02) * (1 - double(kz_));
    deltaUpper2_ = StoreSingle(Div(d.hr0, d.b02) * Div(c2, c2 + d.b02));
  });
  BarShape();
  Step([&] { widthRatio_ = StoreSingle(Div(widthA_, widthB_)); });
  // Reduced bar height ξ = 2π h_B √(f/ρ/10⁹); a double cage uses the outer cage's resistivity.
  Step([&] {
    const double rho = DoubleCage() ? cage.OuterCageResistivity : cage.RotorResistivity;
    xi_ = StoreSingle(2 * kPi * barDepth_ * CheckedSqrt(Div(Div(s_.rated.Frequency, rho), 1e9)));
  });
  Step([&] { kr_ = StoreSingle(starting::ResistanceFactor(xi_)); });
  Step([&] { kx_ = StoreSingle(starting::ReactanceFactor(xi_)); });

  if (TFamily()) {
    Step([&] { areas_ = starting::TBarAreasOf(d); });
    Step([&] {
      rT_ = StoreSingle(starting::TBarStartingPermeance(d, areas_, barDepth_, kx_, depthFactor_));
    });
  }
  // λ_st is the opening term minus its saturation reduction, plus the bar term for the shape. A
  // double cage adds none, a T-family bar adds r_T, and other bars add k_x × the lower rotor slot
  // permeance.
  Step([&] {
    const double base = Div(d.hr0, d.b02) - double(deltaUpper2_);
    if (DoubleCage()) {
      startPermeance_ = StoreSingle(base);
    } else if (TFamily()) {
      startPermeance_ = StoreSingle(base + rT_);
    } else {
      const double kx = starting::BarPermeanceFactor(widthA_, widthB_, widthRatio_, kx_);
      startPermeance_ = StoreSingle(base + kx * geo.RotorSlotPermeanceLower);
    }
  });
  Step([&] {
    const float slot =
        StoreSingle(Div(startPermeance_, cp.RotorSlotPermeanceSum) * cp.RotorSlotReactancePu);
    const float harmonic = StoreSingle(double(kz_) * cp.RotorHarmonicReactancePu);
    const float skew = StoreSingle(double(kz_) * cp.SkewReactancePu);
    double x2 = double(slot) + harmonic + cp.RotorEndReactancePu + skew;
    // A double cage halves the whole rotor reactance.
    if (DoubleCage()) x2 /= 2;
    reactance2_ = StoreSingle(x2);
  });
  Step([&] { reactance_ = StoreSingle(double(reactance1_) + reactance2_); });

  // Resistance at standstill.
  Step([&] {
    const double kr = kr_;
    if (DoubleCage()) {
      kf_ = StoreSingle(Div(kr * kr, 1 + (2 * kr - 1)) *
                        Div(cage.OuterCageResistivity, cage.RotorResistivity));
    } else if (TFamily()) {
      kf_ = StoreSingle(starting::TBarResistanceFactor(d, areas_, barDepth_, kr_, depthFactor_));
    } else {
      kf_ = StoreSingle(starting::BarResistanceFactor(widthRatio_, kr_));
    }
  });
  // Only the stack length outside the ducts gets K_F; the ducts count at factor 1. E.g. l = 20
  // with two 1-wide ducts gives K_F × 0.9 + 0.1 of the bar resistance.
  Step([&] {
    const double l = w.StackLength;
    const double l2 = l - double(main.RotorDuctCount) * main.RotorDuctWidth;
    const float bars =
        StoreSingle((double(kf_) * Div(l2, l) + Div(l - l2, l)) * cp.BarResistancePu);
    resistance2_ = StoreSingle(double(bars) + cp.RingResistancePu);
  });

  // The new starting current.
  Step([&] {
    impedance_ = StoreSingle(
        CheckedSqrt(Sqr(double(cp.StatorResistancePu) + resistance2_) + Sqr(reactance_)));
  });
  // New I_st = current base / Z_st*.
  newCurrentOk_ =
      Step([&] { s_.perf.StartingCurrent = StoreSingle(Div(s_.op.CurrentBase, impedance_)); });
}

void StartRun::Cost() {
  const WindingDesign& w = s_.winding;
  WeightsAndCosts& c = s_.costs;
  const DesignSettings& set = session_.settings;
  Step([&] {
    // Half-turn length × turns per slot × Q1, floored to a whole number, then divided by 100.
    const double turns = IntFloor(double(s_.params.HalfTurnLength) * w.TurnsPerSlot * s_.main.Q1);
    c.WireLength = StoreSingle(turns / 100);
  });
  // Water-resistant wire gets D1 added, the figure in cm taken as metres.
  if (set.wireKind == WireKind::WaterResistant) {
    Step([&] { c.WireLength = StoreSingle(double(c.WireLength) + s_.main.D1); });
  }
  // Weight = length × conductor area × 9.2 / 1000.
  Step([&] { c.WindingWeight = StoreSingle(double(c.WireLength) * w.ConductorArea * 9.2 / 1000); });
  Step([&] {
    if (set.conductorPrice == ConductorPriceBasis::ByWeight) {
      c.WindingConductorCost = StoreSingle(double(c.WindingWeight) * set.Value("TxtJATongZ"));
    } else {
      c.WindingConductorCost = StoreSingle(double(c.WireLength) * set.Value("TxtJATongL"));
    }
  });
}

DesignPointOutcome StartRun::Run() {
  const RunModes& modes = s_.modes;
  const DesignSettings& set = session_.settings;

  // PearSingleDouble and RoundSingleDouble cages count two upper bars per slot, so Q2' = 2·Q2.
  Step([&] {
    const bool twoUpperBars =
        DoubleCage() && (s_.cage.PreparedDoubleCageShape == DoubleCageShape::PearSingleDouble ||
                         s_.cage.PreparedDoubleCageShape == DoubleCageShape::RoundSingleDouble);
    rotorSlots_ = StoreInteger(twoUpperBars ? 2.0 * s_.main.Q2 : double(s_.main.Q2));
  });
  // TxtIst is read twice: here as the first guess, and later in the search as the current limit.
  Step([&] { current_ = StoreSingle(set.Value("TxtIst")); });
  if (current_ == 0) Step([&] { current_ = StoreSingle(6.541 * s_.perf.PhaseCurrent); });

  int16_t passes = 0;
  for (;;) {
    host_.Yield();  // a cancel takes effect at the caller's next test
    // CountPass caps the number of passes; past the cap the point ends as not converged.
    if (!engine::CountPass(passes)) return engine::EndNotConverged(modes, host_);
    const engine::IterationPass pass;
    Pass();
    const float next = s_.perf.StartingCurrent;
    if (newCurrentOk_ && engine::WithinTolerance(next, current_, next)) break;
    // The next pass starts from the current just found.
    current_ = next;
    pass.Repeat();
  }

  // Starting torque ratio = r2st* / Z_st*² × (1 − slip).
  const bool torqueOk = Step([&] {
    s_.perf.StartingTorqueRatio =
        StoreSingle(Div(resistance2_, Sqr(impedance_)) * (1 - double(s_.perf.Slip)));
  });
  Cost();
  const bool costOk = Step([&] {
    WeightsAndCosts& c = s_.costs;
    c.MaterialCost =
        StoreSingle(double(c.RotorConductorCost) + c.LaminationCost + c.WindingConductorCost);
  });

  // Starting values or a cost left at an earlier value: no design.
  if (engine::StepFailedInDesign()) return engine::EndFailedStep(modes, host_);
  // Outside the search every completed point writes the sheet.
  if (!modes.OptimisingMode) {
    if (hooks_.writeDesignSheet) hooks_.writeDesignSheet();
    return DesignPointOutcome::Completed;
  }
  double currentLimit = 0, torqueLimit = 0;
  const bool limitsRead = Step([&] {
    currentLimit = set.Value("TxtIst");
    torqueLimit = set.Value("TxtTst");
  });
  // The starting limits are judged only from values computed in this call; an unread limit or
  // failed torque or cost step refuses the point.
  if (!torqueOk || !costOk || !limitsRead ||
      !starting::PassesStartingLimits(s_.perf.StartingCurrent, s_.perf.StartingTorqueRatio,
                                      currentLimit, torqueLimit)) {
    return DesignPointOutcome::Refused;
  }
  // Only a strictly cheaper point is kept: an equal cost is refused, and the best cost is updated
  // before the sheet is written.
  if (!(s_.costs.MaterialCost < s_.best.BestMaterialCost)) return DesignPointOutcome::Refused;
  s_.best.BestMaterialCost = s_.costs.MaterialCost;
  if (hooks_.writeDesignSheet) hooks_.writeDesignSheet();
  return DesignPointOutcome::Completed;
}

}  // namespace

// Runs one StartRun to its end.
DesignPointOutcome ComputeStartAndCost(DesignSession& session, EngineHost& host,
                                       const DesignPointHooks& hooks) {
  StartRun run(session, host, hooks);
  return run.Run();
}

}  // namespace merivant
