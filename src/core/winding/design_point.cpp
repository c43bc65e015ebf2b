/*
 * Computes one rated design point of a cage machine by nested fixed-point iterations, then hands
 * the result on. Run iterates an EMF factor. From it come the main flux and SaturationIteration,
 * which settles the saturation factor. The yoke, coil-end, resistance and reactance steps then
 * derive the circuit parameters, and EfficiencyIteration settles the efficiency, restarting the
 * EMF loop whenever the voltage-drop factor disagrees with the assumed EMF factor. All results are
 * written straight into the session's DesignState through references the run holds. A thread-local
 * watch records step failures noted during the design; each pass snapshots it so that a redone
 * pass drops its failures.
 */
#include "winding/design_point.h"

#include <cmath>

#include "winding/start_and_cost.h"
#include "winding/steel_lookup.h"

namespace merivant {
namespace engine {

namespace {

// One calculation runs on one thread; the watch belongs to that thread.
struct WatchState {
  // Number of live FailedStepWatch objects on this thread; failures are recorded only while it is
  // above zero.
  int depth = 0;
  // Set by NoteFailedStep and cleared only when the outermost watch is created.
  bool failed = false;
};
// thread_local, so calculations on different threads never see each other's failures.
thread_local WatchState tWatch;

}  // namespace

void NoteFailedStep() {
  // Outside any watch the note is dropped.
  if (tWatch.depth > 0) tWatch.failed = true;
}

FailedStepWatch::FailedStepWatch() {
  // Only the outermost watch clears the flag, so a nested design point cannot erase a failure
  // already noted by an enclosing one.
  if (tWatch.depth++ == 0) tWatch.failed = false;
}

// The flag is left as it is; the next outermost watch resets it.
FailedStepWatch::~FailedStepWatch() { --tWatch.depth; }

// Always false outside a watch, whatever the flag holds.
bool StepFailedInDesign() { return tWatch.depth > 0 && tWatch.failed; }

// Snapshot of the failure flag taken when the pass begins.
IterationPass::IterationPass() : failedBefore_(tWatch.failed) {}

// Restores the flag to its state at the start of the pass, so failures noted in a pass that is
// about to be redone do not count against the design. A pass that converges never calls this, so
// its failures stay.
void IterationPass::Repeat() const {
  if (tWatch.depth > 0) tWatch.failed = failedBefore_;
}

// Increments first, so a caller that zeros the counter gets exactly kMaxPasses passes; the next
// call returns false.
bool CountPass(int16_t& count) {
  ++count;
  return count <= kMaxPasses;
}

// Relative change |value - previous| / reference, rounded to single precision and compared with
// kTolerance. A reference that is zero, negative or NaN fails the !(reference > 0) test and counts
// as not converged, as does a StepFailure raised by the division.
bool WithinTolerance(double value, double previous, double reference) {
  if (!(reference > 0)) return false;
  try {
    return StoreSingle(CheckedDiv(std::fabs(value - previous), reference)) <= kTolerance;
  } catch (const StepFailure&) {
    return false;
  }
}

DesignPointOutcome EndNotConverged(const RunModes& modes, EngineHost& host) {
  // The message and the cleared picture appear only in interactive use; optimising and curve runs
  // fail silently.
  if (!modes.OptimisingMode && !modes.CurveMode) {
    host.ShowNonConvergence();
    host.ClearPicture();
  }
  return DesignPointOutcome::NotConverged;
}

DesignPointOutcome EndFailedStep(const RunModes& modes, EngineHost& host) {
  // Same host effects as non-convergence, but a distinct outcome so callers can tell a skipped
  // step from a failed iteration.
  EndNotConverged(modes, host);
  return DesignPointOutcome::StepFailed;
}

// Piecewise-linear in the saturation factor; the pieces meet at each breakpoint, for example both
// give 1.47 at ks = 1.25 and 1.452 at ks = 1.3. The breakpoints are compared in float, and beyond
// 1.6 the last line continues with no clamp.
double WaveAmplitudeFactor(float ks) {
  const double k = ks;
  if (ks <= 1.25f) return 1.97398 - 0.403185 * k;
  if (ks <= 1.3f) return 1.92 - 0.36 * k;
  if (ks <= 1.35f) return 1.868 - 0.32 * k;
  if (ks <= 1.4f) return 1.814 - 0.28 * k;
  if (ks <= 1.45f) return 1.786 - 0.26 * k;
  if (ks <= 1.5f) return 1.728 - 0.22 * k;
  if (ks <= 1.6f) return 1.638 - 0.16 * k;
  return 1.446 - 0.04 * k;
}

// Returns 1 to 6 for the first limit broken, in this fixed order, or 0 if none is. Each test
// allows 1% slack: thermal load and current density may exceed their limits by that much, while
// speed, maximum-torque ratio, power factor and efficiency may fall that far below theirs.
int FirstFailedRatedLimit(const RatedLimitValues& v, const RatedLimits& limit) {
  if (v.thermalLoad / 1.01 > limit.thermalLoad) return 1;
  if (double(v.currentDensity) / 1.01 > limit.currentDensity) return 2;
  if (limit.speed > double(v.speed) * 1.01) return 3;
  if (limit.maxTorqueRatio > double(v.maxTorqueRatio) * 1.01) return 4;
  if (limit.powerFactor > double(v.powerFactor) * 1.01) return 5;
  // The box holds a percentage; both sides in single precision.
  if (static_cast<float>(limit.efficiencyPercent) >
      static_cast<float>(double(v.efficiency) * 101)) {
    // Example: an efficiency of 0.90 becomes 90.9 against the percentage, so a box holding 91
    // fails here.
    return 6;
  }
  return 0;
}

}  // namespace engine

namespace {

using engine::Step;

// Short aliases keep the long formulas below readable.
double Div(double a, double b) { return CheckedDiv(a, b); }
double Sqr(double x) { return x * x; }

// One call of ComputeDesignPoint.
class DesignPointRun {
 public:
  // Every member after session_ is a reference into session.state, so all results land in the
  // session directly and persist after the run.
  DesignPointRun(DesignSession& session, EngineHost& host, const DesignPointHooks& hooks)
      : session_(session),
        s_(session.state),
        host_(host),
        hooks_(hooks),
        modes_(session.state.modes),
        mc_(session.state.magnetic),
        cp_(session.state.params),
        oc_(session.state.currents),
        loss_(session.state.losses),
        perf_(session.state.perf) {}

  DesignPointOutcome Run();

 private:
  // RestartEmf means the efficiency loop has already replaced the EMF factor and Run must redo
  // everything from the main flux.
  enum class Result { Converged, Cancelled, NotConverged, RestartEmf };

  bool CancelledAtPassStart();
  void LookUp(float fluxDensity);
  void ToothSection(float area, float height, float& fluxDensity, float& mmf);
  Result SaturationIteration();
  void YokesAndMagnetisingCurrent();
  void CoilEnds();
  void Resistances();
  void Reactances();
  Result EfficiencyIteration();
  DesignPointOutcome RatedPerformanceAndHandOver();

  bool DoubleCage() const { return s_.cage.PreparedDoubleCage; }
  // These slot shapes split the rotor tooth into a middle and an inner section.
  bool SectionedRotorTooth() const {
    const RotorSlotShape shape = s_.cage.PreparedRotorShape;
    return shape == RotorSlotShape::TShape || shape == RotorSlotShape::Knife ||
           shape == RotorSlotShape::HalfT;
  }
  bool NoDucts() const { return session_.input.ducts == DuctLayout::NoDucts; }

  DesignSession& session_;
  DesignState& s_;
  EngineHost& host_;
  const DesignPointHooks& hooks_;
  RunModes& modes_;
  MagneticCircuit& mc_;
  CircuitParameters& cp_;
  OperatingCurrents& oc_;
  LossResults& loss_;
  PerformanceResults& perf_;

  // Which operands of the final efficiency pass were computed in it; the
  // tests after convergence refuse what they cannot trust.
  bool efficiencyOk_ = false;
  bool currentDensityOk_ = false;
  bool thermalLoadOk_ = false;
};

bool DesignPointRun::CancelledAtPassStart() {
  // Yield gives the host a chance to set CancelRequested before this pass starts.
  host_.Yield();
  if (!modes_.CancelRequested) return false;
  if (modes_.CurveMode) host_.ClearPicture();
  return true;
}

void DesignPointRun::LookUp(float fluxDensity) {
  // The lookup is keyed on ten times the flux density. LookupSteelCurves overwrites s_.steel, so
  // each caller must read MagnetisingForce or SpecificIronLoss before the next lookup.
  Step([&] { s_.steel.LookupFluxDensity = StoreSingle(10.0 * fluxDensity); });
  LookupSteelCurves(s_, host_);
}

// A tooth section: B = Phi / A x F_s x 10^4 and its MMF H x h.
void DesignPointRun::ToothSection(float area, float height, float& fluxDensity, float& mmf) {
  Step([&] { fluxDensity = StoreSingle(Div(mc_.MainFlux, area) * mc_.WaveAmplitudeFactor * 1e4); });
  LookUp(fluxDensity);
  // Reads the magnetising force just produced by the LookUp above, so these two lines cannot be
  // reordered.
  Step([&] { mmf = StoreSingle(double(s_.steel.MagnetisingForce) * height); });
}

// Iterates the saturation factor: from the assumed factor comes the wave-amplitude factor, then
// the tooth and air-gap MMFs, then the calculated factor (air gap + stator tooth + rotor tooth) /
// air gap. Converged when the calculated factor is within tolerance of the assumed one; otherwise
// the next guess is their mean, for example an assumed 1.3 and a calculated 1.5 give 1.4.
DesignPointRun::Result DesignPointRun::SaturationIteration() {
  const CoreSections& sec = s_.sections;
  const CoreGeometry& geo = s_.core;
  mc_.SaturationIterationCount = 0;
  for (;;) {
    if (CancelledAtPassStart()) return Result::Cancelled;
    if (!engine::CountPass(mc_.SaturationIterationCount)) return Result::NotConverged;
    const engine::IterationPass pass;

    Step([&] {
      mc_.WaveAmplitudeFactor = StoreSingle(engine::WaveAmplitudeFactor(mc_.SaturationFactor));
    });

    ToothSection(sec.StatorToothArea, geo.StatorToothHeight, mc_.StatorToothFluxDensity,
                 mc_.StatorToothMmf);
    // The rotor tooth MMF is the sum over its sections: three for a double cage, two for the
    // sectioned shapes, otherwise a single section.
    if (DoubleCage()) {
      ToothSection(sec.RotorToothOuterArea, geo.RotorToothOuterHeight,
                   mc_.RotorToothOuterFluxDensity, mc_.RotorToothOuterMmf);
      ToothSection(sec.RotorToothMiddleArea, geo.RotorToothMiddleHeight,
                   mc_.RotorToothMiddleFluxDensity, mc_.RotorToothMiddleMmf);
      ToothSection(sec.RotorToothInnerArea, geo.RotorToothInnerHeight,
                   mc_.RotorToothInnerFluxDensity, mc_.RotorToothInnerMmf);
      Step([&] {
        mc_.RotorToothMmf = StoreSingle(double(mc_.RotorToothOuterMmf) + mc_.RotorToothMiddleMmf +
                                        mc_.RotorToothInnerMmf);
      });
    } else if (SectionedRotorTooth()) {
      ToothSection(sec.RotorToothMiddleArea, geo.RotorToothMiddleHeight,
                   mc_.RotorToothMiddleFluxDensity, mc_.RotorToothMiddleMmf);
      ToothSection(sec.RotorToothInnerArea, geo.RotorToothInnerHeight,
                   mc_.RotorToothInnerFluxDensity, mc_.RotorToothInnerMmf);
      Step([&] {
        mc_.RotorToothMmf = StoreSingle(double(mc_.RotorToothMiddleMmf) + mc_.RotorToothInnerMmf);
      });
    } else {
      ToothSection(sec.RotorToothArea, geo.RotorToothHeight, mc_.RotorToothFluxDensity,
                   mc_.RotorToothMmf);
    }

    Step([&] {
      mc_.AirGapFluxDensity =
          StoreSingle(Div(mc_.MainFlux, sec.AirGapArea) * mc_.WaveAmplitudeFactor * 1e4);
    });
    Step([&] {
      mc_.AirGapMmf =
          StoreSingle(0.8 * mc_.AirGapFluxDensity * double(s_.main.EffectiveAirGap) * 1e4);
    });
    // If this step failed, the calculated factor holds a stale value and must not be tested for
    // convergence.
    const bool computed = Step([&] {
      mc_.CalculatedSaturationFactor = StoreSingle(
          Div(double(mc_.AirGapMmf) + mc_.StatorToothMmf + mc_.RotorToothMmf, mc_.AirGapMmf));
    });
    if (computed && engine::WithinTolerance(mc_.CalculatedSaturationFactor, mc_.SaturationFactor,
                                            mc_.SaturationFactor)) {
      return Result::Converged;
    }
    Step([&] {
      // The mean is taken as a magnitude, so the next guess is never negative.
      mc_.SaturationFactor =
          StoreSingle(std::fabs(double(mc_.CalculatedSaturationFactor) + mc_.SaturationFactor) / 2);
    });
    // Only an unconverged pass reaches this point, so its failures are discarded before the retry.
    pass.Repeat();
  }
}

void DesignPointRun::YokesAndMagnetisingCurrent() {
  const CoreSections& sec = s_.sections;
  const CoreGeometry& geo = s_.core;
  const RatedValues& rated = s_.rated;
  const WindingDesign& w = s_.winding;

  Step([&] {
    // Half the main flux passes through each yoke section, hence the division by 2 before
    // converting with 1e4.
    mc_.StatorYokeFluxDensity = StoreSingle(Div(Div(mc_.MainFlux, sec.StatorYokeArea), 2) * 1e4);
  });
  LookUp(mc_.StatorYokeFluxDensity);
  Step([&] {
    // The yoke MMF also uses YokeMmfCoefficient from s_.steel, read immediately after this yoke's
    // lookup.
    mc_.StatorYokeMmf = StoreSingle(double(s_.steel.MagnetisingForce) * geo.StatorYokeLength *
                                    s_.steel.YokeMmfCoefficient);
  });
  Step([&] {
    mc_.RotorYokeFluxDensity = StoreSingle(Div(Div(mc_.MainFlux, sec.RotorYokeArea), 2) * 1e4);
  });
  LookUp(mc_.RotorYokeFluxDensity);
  Step([&] {
    mc_.RotorYokeMmf =
        StoreSingle(geo.RotorYokeLength * s_.steel.MagnetisingForce * s_.steel.YokeMmfCoefficient);
  });
  Step([&] {
    // Total MMF sums all five paths, with the tooth MMFs taken from the converged saturation pass.
    mc_.TotalMmf = StoreSingle(double(mc_.StatorToothMmf) + mc_.RotorToothMmf + mc_.StatorYokeMmf +
                               mc_.RotorYokeMmf + mc_.AirGapMmf);
  });
  Step([&] {
    // Magnetising current is 2.22 x poles x total MMF / (phases x turns per phase x winding
    // factor); any zero divisor fails the step.
    mc_.MagnetisingCurrent = StoreSingle(
        Div(Div(Div(2.22 * rated.PoleCount * mc_.TotalMmf, rated.PhaseCount), w.TurnsPerPhase),
            w.WindingFactor));
  });
  Step([&] {
    mc_.MagnetisingCurrentPu = StoreSingle(Div(mc_.MagnetisingCurrent, s_.op.CurrentBase));
  });
}

void DesignPointRun::CoilEnds() {
  SlotDimensions& slot = s_.slots;
  const MainDimensions& main = s_.main;
  const WindingDesign& w = s_.winding;
  const int16_t poles = s_.rated.PoleCount;

  // A zero slot radius falls back to half of bs2, then to half of bs. The result is written back
  // into s_.slots, and Reactances relies on it later.
  if (slot.rs == 0) slot.rs = StoreSingle(double(slot.bs2) / 2);
  if (slot.rs == 0) slot.rs = StoreSingle(double(slot.bs) / 2);

  Step([&] {
    const double top = double(slot.bs1) + 2.0 * slot.rs;
    // Sine of the coil-end angle: slot top width (bs1 + 2 rs) over that width plus two tooth
    // widths.
    cp_.CoilEndSin = StoreSingle(Div(top, top + 2.0 * s_.core.StatorToothWidth));
  });
  Step([&] { cp_.CoilEndCos = StoreSingle(CheckedSqrt(1 - Sqr(cp_.CoilEndSin))); });
  Step([&] {
    const double diameter =
        double(main.Di1) + 2 * (double(slot.hs0) + slot.hs1) + slot.hs2 + slot.rs;
    // Coil pitch in slots over slots per pole (phases x q) gives the fraction of a pole pitch; for
    // example a pitch of 10 with 3 phases and q = 4 gives 0.833.
    const double pitch = Div(Div(w.CoilPitch, s_.rated.PhaseCount), main.SlotsPerPolePerPhase);
    cp_.MeanCoilSpan = StoreSingle(Div(kPi * diameter, poles) * pitch);
  });

  // Straight extension of the coil beyond the core.
  float d = 0;
  // The straight extension grows with D1 over three ranges; for example D1 = 30 gives 2.3 + 3.5 /
  // 30 = 2.4167. Water-resistant wire multiplies it by four.
  Step([&] {
    const double d1 = main.D1;
    if (main.D1 < 26.5f) {
      d = StoreSingle(0.55 + Sqr(Div(d1, d1 + 12)));
    } else if (main.D1 < 40.0f) {
      d = StoreSingle(2.3 + Div(d1 - 26.5, d1));
    } else {
      d = StoreSingle(3.1 + Div(d1 - 40, d1));
    }
    if (session_.settings.wireKind == WireKind::WaterResistant) d = StoreSingle(4.0 * d);
  });

  Step([&] {
    const double span = cp_.MeanCoilSpan;
    double length = 0;
    // Double-layer lap ends follow the coil-end angle through its cosine. Other winding types use
    // a fixed share of the span that rises with pole count: 0.58 below 6 poles, 0.7 at 6 and 0.8
    // above.
    if (session_.settings.windingType == WindingType::DoubleLayerLap) {
      length = 2 * (d + Div(span / 2, cp_.CoilEndCos));
    } else if (poles < 6) {
      length = 2 * (d + 0.58 * span);
    } else if (poles == 6) {
      length = 2 * (d + 0.7 * span);
    } else {
      length = 2 * (d + 0.8 * span);
    }
    cp_.CoilEndLength = StoreSingle(length);
  });
  Step([&] {
    // Projection is the inclined part of one end (half the end length minus the straight part)
    // times the sine.
    cp_.CoilEndProjection = StoreSingle((double(cp_.CoilEndLength) / 2 - d) * cp_.CoilEndSin);
  });
  Step([&] { cp_.HalfTurnLength = StoreSingle(double(w.StackLength) + cp_.CoilEndLength); });
}

void DesignPointRun::Resistances() {
  const RatedValues& rated = s_.rated;
  const MainDimensions& main = s_.main;
  const WindingDesign& w = s_.winding;
  const RotorCage& cage = s_.cage;
  // Per-unit conversion for resistances: ohms x base current / phase voltage.
  const auto toPu = [&](double ohms) { return Div(ohms * s_.op.CurrentBase, s_.op.PhaseVoltage); };

  Step([&] {
    // Referral factor is phases x (turns x winding factor)^2 / rotor slots; it refers rotor bar
    // and ring values to the stator.
    cp_.ReferralFactor = StoreSingle(
        Div(rated.PhaseCount * Sqr(double(w.TurnsPerPhase) * w.WindingFactor), main.Q2));
  });
  Step([&] {
    cp_.StatorResistance =
        StoreSingle(Div(Div(double(w.WindingResistivity) * cp_.HalfTurnLength * w.TurnsPerPhase,
                            w.ParallelPaths),
                        w.ConductorArea) *
                    1e-4);
  });
  Step([&] { cp_.StatorResistancePu = StoreSingle(toPu(cp_.StatorResistance)); });
  // The outer-cage bar resistance is computed only for a double cage, and it is used only in the
  // parallel step below.
  if (DoubleCage()) {
    Step([&] {
      cp_.OuterBarResistance =
          StoreSingle(Div(double(cp_.ReferralFactor) * cage.OuterCageResistivity * w.StackLength,
                          cage.UpperCageBarArea));
    });
  }
  Step([&] {
    cp_.BarResistance = StoreSingle(
        Div(double(cp_.ReferralFactor) * cage.RotorResistivity * w.StackLength, cage.RotorBarArea));
  });
  if (DoubleCage()) {
    Step([&] {
      // For a double cage the two bar resistances combine in parallel; for example 2 and 3 give 6
      // / 5 = 1.2.
      cp_.BarResistance = StoreSingle(Div(double(cp_.BarResistance) * cp_.OuterBarResistance,
                                          double(cp_.BarResistance) + cp_.OuterBarResistance));
    });
  }
  // Copper-bar rotors get a 4% increase, applied after any parallel combination.
  if (cage.PreparedRotorConstruction == RotorConstruction::CopperBar) {
    Step([&] { cp_.BarResistance = StoreSingle(1.04 * cp_.BarResistance); });
  }
  Step([&] { cp_.BarResistancePu = StoreSingle(toPu(cp_.BarResistance)); });
  Step([&] {
    const double poles = rated.PoleCount;
    cp_.RingResistance =
        StoreSingle(Div(Div(Div(double(cp_.ReferralFactor) * cage.RotorResistivity * main.Q2 *
                                    cage.EndRingMeanDiameter * 2,
                                kPi),
                            poles * poles),
                        cage.EndRingArea));
  });
  Step([&] { cp_.RingResistancePu = StoreSingle(toPu(cp_.RingResistance)); });
  Step([&] {
    // Rotor per-unit resistance is bar plus ring, the two referred to the stator.
    cp_.RotorResistancePu = StoreSingle(double(cp_.BarResistancePu) + cp_.RingResistancePu);
  });
}

// Slot-leakage length lost to one radial duct of width b beside a slot of
// width w: 2b/w x b / (5 + 2b/w).
double DuctTerm(double ductWidth, double slotWidth) {
  const double ratio = Div(2 * ductWidth, slotWidth);
  return ratio * Div(ductWidth, 5 + ratio);
}

void DesignPointRun::Reactances() {
  const RatedValues& rated = s_.rated;
  const MainDimensions& main = s_.main;
  const WindingDesign& w = s_.winding;
  const CoreGeometry& geo = s_.core;
  SlotDimensions& slot = s_.slots;
  const double m = rated.PhaseCount;
  const double poles = rated.PoleCount;
  const double q = main.SlotsPerPolePerPhase;
  const double kdp = w.WindingFactor;
  const double pi2 = kPi * kPi;

  Step([&] {
    // Common reactance coefficient: 0.8 pi^2 f L N^2 / (poles x q), scaled to per unit by base
    // current / phase voltage. Every leakage reactance below is a multiple of it.
    cp_.ReactanceCoefficient = StoreSingle(
        Div(Div(0.8 * pi2 * rated.Frequency * w.EffectiveLength * Sqr(w.TurnsPerPhase), poles), q) *
        Div(s_.op.CurrentBase, s_.op.PhaseVoltage) * 1e-8);
  });
  const double cx = cp_.ReactanceCoefficient;

  // Stator.
  Step([&] {
    cp_.StatorSlotPermeanceSum =
        StoreSingle(double(w.UpperLeakageFactor) * geo.StatorSlotPermeanceUpper +
                    double(w.LowerLeakageFactor) * geo.StatorSlotPermeanceLower);
  });
  // Without ducts the full stack counts as leakage length; this branch assigns directly and can
  // never fail.
  if (NoDucts()) {
    cp_.StatorSlotLeakageLength = w.StackLength;
  } else {
    // The slot-width fallbacks are written back into s_.slots. The 2 rs fallback depends on the
    // radius that CoilEnds settled, so CoilEnds must run first.
    if (slot.bs == 0) slot.bs = slot.bs2;
    if (slot.bs == 0) slot.bs = StoreSingle(2.0 * slot.rs);
    Step([&] {
      // The stator's duct term is rounded to single precision first.
      const float term = StoreSingle(DuctTerm(main.StatorDuctWidth, slot.bs));
      cp_.StatorSlotLeakageLength =
          StoreSingle(double(w.StackLength) - double(main.StatorDuctCount) * term);
    });
  }
  Step([&] {
    cp_.StatorSlotReactancePu = StoreSingle(Div(cp_.StatorSlotLeakageLength, w.EffectiveLength) *
                                            cp_.StatorSlotPermeanceSum * cx);
  });
  Step([&] {
    // z is the chording in slots. Example: q = 4 and a pitch ratio of 0.8333 give z = 2 and a
    // bracket of 81 - 0.125 - 6 + 0.5 = 75.375. A full-pitch coil gives z = 0 and a bracket of
    // 5q^2 + 1.
    const double z = 3 * q * (1 - double(w.PitchRatio));
    const double bracket =
        5 * q * q + 1 - Div(Div(z, 4), q) - 1.5 * z * z + Div(Div(z * z * z, 4), q);
    cp_.StatorHarmonicCoefficient = StoreSingle(Div(Div(pi2 / 18 * bracket, 3), q * q) - kdp * kdp);
  });
  Step([&] {
    // Harmonic leakage is divided by the converged saturation factor and the effective air gap, so
    // a more saturated point has less of it.
    cp_.StatorHarmonicReactancePu =
        StoreSingle(Div(Div(Div(m * q * main.PolePitch * cp_.StatorHarmonicCoefficient * cx, pi2),
                            mc_.SaturationFactor),
                        main.EffectiveAirGap));
  });
  Step([&] {
    const double le = cp_.CoilEndLength;
    const double span = cp_.MeanCoilSpan;
    double permeance = 0;
    // An unset winding type is treated here as double-layer lap.
    switch (session_.settings.windingType.value_or(WindingType::DoubleLayerLap)) {
      case WindingType::SingleLayerCrossed:
        permeance = 0.67 * (le - 0.64 * span);
        break;
      case WindingType::SingleLayerChain:
        permeance = 0.2 * le;
        break;
      case WindingType::SingleLayerConcentric:
        permeance = 0.47 * (le - 0.64 * span);
        break;
      case WindingType::DoubleLayerLap:
        permeance = 1.2 * kdp * kdp * (3 + 0.5 * cp_.CoilEndProjection);
        break;
    }
    cp_.StatorEndPermeance = StoreSingle(permeance);
  });
  Step([&] {
    cp_.StatorEndReactancePu = StoreSingle(Div(q, w.EffectiveLength) * cp_.StatorEndPermeance * cx);
  });
  Step([&] {
    cp_.StatorLeakageReactancePu =
        StoreSingle(double(cp_.StatorSlotReactancePu) + cp_.StatorHarmonicReactancePu +
                    cp_.StatorEndReactancePu);
  });

  // Rotor.
  Step([&] {
    cp_.RotorSlotPermeanceSum =
        StoreSingle(Div(slot.hr0, slot.b02) + double(geo.RotorSlotPermeanceLower));
  });
  if (NoDucts()) {
    cp_.RotorSlotLeakageLength = w.StackLength;
  } else {
    // A zero rotor slot width falls back to twice r2 and is written back to the slots. Unlike the
    // stator, the duct term here is not rounded to single precision before it is multiplied.
    if (slot.br1 == 0) slot.br1 = StoreSingle(2.0 * slot.r2);
    Step([&] {
      cp_.RotorSlotLeakageLength =
          StoreSingle(double(w.StackLength) -
                      double(main.RotorDuctCount) * DuctTerm(main.RotorDuctWidth, slot.br1));
    });
  }
  Step([&] {
    cp_.RotorSlotReactancePu =
        StoreSingle(Div(cp_.RotorSlotLeakageLength, w.EffectiveLength) * kdp * kdp *
                    Div(main.Q1, main.Q2) * cp_.RotorSlotPermeanceSum * cx);
  });
  // 0.84175 divided by the square of rotor slots per pole; it shrinks quickly as the rotor slot
  // count rises.
  Step([&] { cp_.RotorHarmonicCoefficient = StoreSingle(Div(0.84175, Sqr(Div(main.Q2, poles)))); });
  Step([&] {
    cp_.RotorHarmonicReactancePu = StoreSingle(
        Div(Div(Div(m * q * main.PolePitch * kdp * kdp * cp_.RotorHarmonicCoefficient * cx, pi2),
                main.EffectiveAirGap),
            mc_.SaturationFactor));
  });
  Step([&] {
    cp_.RotorEndPermeance = StoreSingle(Div(0.757 * s_.cage.EndRingMeanDiameter, poles));
  });
  Step([&] {
    cp_.RotorEndReactancePu =
        StoreSingle(Div(q, w.EffectiveLength) * kdp * kdp * cp_.RotorEndPermeance * cx);
  });
  Step([&] {
    // Skew leakage is half the squared ratio of skew to rotor slot pitch, applied to the rotor
    // harmonic reactance.
    cp_.SkewReactancePu =
        StoreSingle(0.5 * Sqr(Div(main.SK, main.RotorSlotPitch)) * cp_.RotorHarmonicReactancePu);
  });
  Step([&] {
    cp_.RotorLeakageReactancePu =
        StoreSingle(double(cp_.RotorSlotReactancePu) + cp_.RotorHarmonicReactancePu +
                    cp_.RotorEndReactancePu + cp_.SkewReactancePu);
  });
  Step([&] {
    cp_.LeakageReactancePu =
        StoreSingle(double(cp_.StatorLeakageReactancePu) + cp_.RotorLeakageReactancePu);
  });
}

// Iterates the efficiency, starting from the rated efficiency each time it is called, with a fresh
// pass counter. Each pass derives the currents from the assumed efficiency and first checks the
// voltage-drop factor against the EMF factor. On a mismatch it returns to Run at once, before
// losses are computed. Otherwise it computes currents, densities, losses and efficiency, and
// averages the assumed and computed efficiency until they agree.
DesignPointRun::Result DesignPointRun::EfficiencyIteration() {
  const RatedValues& rated = s_.rated;
  const MainDimensions& main = s_.main;
  const WindingDesign& w = s_.winding;
  const RotorCage& cage = s_.cage;
  const double outputPower = s_.op.OutputPower;
  const double currentBase = s_.op.CurrentBase;

  oc_.AssumedEfficiency = rated.RatedEfficiency;
  oc_.EfficiencyIterationCount = 0;
  for (;;) {
    if (CancelledAtPassStart()) return Result::Cancelled;
    if (!engine::CountPass(oc_.EfficiencyIterationCount)) return Result::NotConverged;
    const engine::IterationPass pass;

    // Per-unit active current is 1 / efficiency, because output power is the unit base.
    Step([&] { oc_.ActiveCurrentPu = StoreSingle(Div(1, oc_.AssumedEfficiency)); });
    Step([&] {
      const double ip = oc_.ActiveCurrentPu;
      const double a = (1 + double(mc_.MagnetisingCurrentPu) * cp_.StatorLeakageReactancePu) *
                       cp_.LeakageReactancePu;
      // Leakage reactive current is a ip^2 (1 + (a ip)^2), where a is the leakage reactance
      // corrected by the magnetising current.
      oc_.LeakageReactiveCurrentPu = StoreSingle(a * ip * ip * (1 + Sqr(a * ip)));
    });
    Step([&] {
      oc_.ReactiveCurrentPu =
          StoreSingle(double(mc_.MagnetisingCurrentPu) + oc_.LeakageReactiveCurrentPu);
    });
    const bool dropOk = Step([&] {
      oc_.VoltageDropFactor =
          StoreSingle(1 - (double(oc_.ActiveCurrentPu) * cp_.StatorResistancePu +
                           double(oc_.ReactiveCurrentPu) * cp_.StatorLeakageReactancePu));
    });

    // The EMF test. A non-positive EMF or voltage-drop factor has no meaning
    // as a relative reference: the point cannot be computed.
    if (!(mc_.EmfFactor > 0) || !(oc_.VoltageDropFactor > 0)) return Result::NotConverged;
    // A failed drop step also forces a restart. Averaging the two factors means, for example, an
    // EMF factor of 0.92 and a drop factor of 0.94 give 0.93 next. No Repeat here: Run's own pass
    // restores the flag to its earlier snapshot.
    if (!dropOk || !engine::WithinTolerance(oc_.VoltageDropFactor, mc_.EmfFactor, mc_.EmfFactor)) {
      Step([&] {
        mc_.EmfFactor = StoreSingle((double(oc_.VoltageDropFactor) + mc_.EmfFactor) / 2);
      });
      return Result::RestartEmf;
    }

    Step([&] {
      oc_.PhaseCurrentPu =
          StoreSingle(CheckedSqrt(Sqr(oc_.ActiveCurrentPu) + Sqr(oc_.ReactiveCurrentPu)));
    });
    Step([&] { perf_.PhaseCurrent = StoreSingle(double(oc_.PhaseCurrentPu) * currentBase); });
    Step([&] {
      oc_.RotorCurrentPu =
          StoreSingle(CheckedSqrt(Sqr(oc_.ActiveCurrentPu) + Sqr(oc_.LeakageReactiveCurrentPu)));
    });
    Step([&] {
      // Conductor count is phases x turns per phase, stored as a 16-bit integer.
      const int16_t conductors = StoreInteger(double(rated.PhaseCount) * w.TurnsPerPhase);
      oc_.BarCurrent = StoreSingle(Div(double(conductors) * w.WindingFactor, main.Q2) *
                                   oc_.RotorCurrentPu * currentBase);
    });
    Step([&] {
      oc_.RingCurrent =
          StoreSingle(Div(Div(double(oc_.BarCurrent) * main.Q2, kPi), rated.PoleCount));
    });
    // These flags are reassigned on every pass, so after convergence they describe the final pass
    // only.
    currentDensityOk_ = Step([&] {
      perf_.StatorCurrentDensity =
          StoreSingle(Div(Div(perf_.PhaseCurrent, w.ParallelPaths), w.ConductorArea));
    });
    thermalLoadOk_ = Step([&] {
      const int16_t conductors = StoreInteger(double(rated.PhaseCount) * w.TurnsPerPhase);
      // Thermal load goes through CheckedFinite rather than single-precision rounding.
      perf_.ThermalLoad = CheckedFinite(
          Div(Div(double(conductors) * perf_.PhaseCurrent * perf_.StatorCurrentDensity, kPi),
              main.Di1));
    });
    Step([&] {
      perf_.BarCurrentDensity = StoreSingle(
          Div(Div(oc_.BarCurrent, double(cage.RotorBarArea) + cage.UpperCageBarArea), 100));
    });
    Step([&] {
      perf_.RingCurrentDensity = StoreSingle(Div(Div(oc_.RingCurrent, cage.EndRingArea), 100));
    });

    // Iron losses at the no-load flux densities.
    Step([&] {
      loss_.NoLoadEmfFactor =
          StoreSingle(1 - double(mc_.MagnetisingCurrentPu) * cp_.StatorLeakageReactancePu);
    });
    Step([&] {
      // No-load densities scale the loaded tooth and yoke densities by the ratio of the no-load
      // EMF factor to the voltage-drop factor.
      loss_.NoLoadToothFluxDensity = StoreSingle(Div(loss_.NoLoadEmfFactor, oc_.VoltageDropFactor) *
                                                 mc_.StatorToothFluxDensity);
    });
    LookUp(loss_.NoLoadToothFluxDensity);
    // Read at once, before the yoke lookup overwrites s_.steel.
    loss_.ToothSpecificLoss = s_.steel.SpecificIronLoss;
    Step([&] {
      loss_.NoLoadYokeFluxDensity = StoreSingle(Div(loss_.NoLoadEmfFactor, oc_.VoltageDropFactor) *
                                                mc_.StatorYokeFluxDensity);
    });
    LookUp(loss_.NoLoadYokeFluxDensity);
    loss_.YokeSpecificLoss = s_.steel.SpecificIronLoss;
    Step([&] {
      // Tooth volume is poles x tooth section area x tooth height; yoke volume doubles poles the
      // same way, matching the half flux per yoke section.
      loss_.StatorToothVolume = StoreSingle(double(rated.PoleCount) * s_.sections.StatorToothArea *
                                            s_.core.StatorToothHeight);
    });
    Step([&] {
      loss_.StatorYokeVolume = StoreSingle(2.0 * rated.PoleCount * s_.sections.StatorYokeArea *
                                           s_.core.StatorYokeLength);
    });
    const double pt = loss_.ToothSpecificLoss;
    const double pj = loss_.YokeSpecificLoss;
    const double vt = loss_.StatorToothVolume;
    const double vj = loss_.StatorYokeVolume;
    // Iron loss weights teeth by 3 and yoke by 2.5, then converts with /1000. The basic iron loss
    // below uses no weights and is kept without single-precision rounding.
    Step([&] { loss_.IronLoss = StoreSingle((3 * pt * vt + 2.5 * pj * vj) / 1000); });
    Step([&] { loss_.IronLossPu = StoreSingle(Div(loss_.IronLoss, outputPower)); });
    Step([&] { loss_.BasicIronLossPu = Div((pt * vt + pj * vj) / 1000, outputPower); });
    Step([&] {
      loss_.StatorCopperLossPu = StoreSingle(Sqr(oc_.PhaseCurrentPu) * cp_.StatorResistancePu);
    });
    Step([&] { loss_.StatorCopperLoss = StoreSingle(outputPower * loss_.StatorCopperLossPu); });
    Step([&] {
      loss_.RotorCopperLossPu =
          CheckedFinite(Sqr(oc_.RotorCurrentPu) * double(cp_.RotorResistancePu));
    });
    Step([&] { loss_.RotorCopperLoss = StoreSingle(outputPower * loss_.RotorCopperLossPu); });
    Step([&] { loss_.MechanicalLossPu = StoreSingle(Div(rated.MechanicalLoss, outputPower)); });
    Step([&] { loss_.StrayLossPu = StoreSingle(Div(rated.StrayLoss, outputPower)); });
    Step([&] {
      loss_.TotalLossPu =
          StoreSingle(double(loss_.StatorCopperLossPu) + loss_.RotorCopperLossPu +
                      loss_.IronLossPu + loss_.MechanicalLossPu + loss_.StrayLossPu);
    });
    Step([&] { loss_.InputPowerPu = StoreSingle(1 + double(loss_.TotalLossPu)); });
    efficiencyOk_ = Step(
        [&] { perf_.Efficiency = StoreSingle(1 - Div(loss_.TotalLossPu, loss_.InputPowerPu)); });

    // The efficiency test; a non-positive assumed efficiency is no reference.
    if (!(oc_.AssumedEfficiency > 0)) return Result::NotConverged;
    if (efficiencyOk_ &&
        engine::WithinTolerance(perf_.Efficiency, oc_.AssumedEfficiency, oc_.AssumedEfficiency)) {
      return Result::Converged;
    }
    Step([&] {
      oc_.AssumedEfficiency = StoreSingle((double(perf_.Efficiency) + oc_.AssumedEfficiency) / 2);
    });
    pass.Repeat();
  }
}

DesignPointOutcome DesignPointRun::RatedPerformanceAndHandOver() {
  const RatedValues& rated = s_.rated;
  const double outputPower = s_.op.OutputPower;

  // Power factor is 1 / (per-unit current x efficiency), since per-unit input power is 1 /
  // efficiency.
  Step([&] { perf_.InputPower = StoreSingle(Div(outputPower, perf_.Efficiency)); });
  const bool powerFactorOk = Step(
      [&] { perf_.PowerFactor = StoreSingle(Div(Div(1, oc_.PhaseCurrentPu), perf_.Efficiency)); });
  Step([&] {
    perf_.ElectromagneticPowerPu = StoreSingle(
        (double(loss_.InputPowerPu) - loss_.StatorCopperLossPu) - loss_.BasicIronLossPu);
  });
  Step([&] {
    // Slip is rotor copper loss over electromagnetic power, which is input minus stator copper and
    // basic iron loss.
    perf_.Slip = StoreSingle(Div(loss_.RotorCopperLossPu, perf_.ElectromagneticPowerPu));
  });
  const bool speedOk = Step([&] {
    // Speed is synchronous speed (120 / poles x f) times (1 - slip); for example 4 poles, 50 Hz
    // and slip 0.03 give 1455.
    perf_.Speed =
        StoreSingle(Div(120, rated.PoleCount) * rated.Frequency * (1 - double(perf_.Slip)));
  });
  const bool torqueOk = Step([&] {
    const double r1 = cp_.StatorResistancePu;
    // Maximum-torque ratio is (1 - slip) / 2 over r1 + sqrt(r1^2 + x^2), with x the total leakage
    // reactance.
    perf_.MaxTorqueRatio = StoreSingle(Div(
        Div(1 - double(perf_.Slip), 2), r1 + CheckedSqrt(r1 * r1 + Sqr(cp_.LeakageReactancePu))));
  });

  // A cancel that arrived during the last lookups left their outputs stale;
  // such a point is no result.
  if (modes_.CancelRequested) return DesignPointOutcome::Cancelled;
  // A skipped step left some result at an earlier value: not this design's.
  if (engine::StepFailedInDesign()) return engine::EndFailedStep(modes_, host_);

  // During the search, a point is refused if any operand of a limit test was not computed in the
  // final pass, if the six limits cannot be read, or if any limit is broken. A point that passes
  // goes on like any other.
  if (modes_.OptimisingMode) {
    if (!(thermalLoadOk_ && currentDensityOk_ && speedOk && torqueOk && powerFactorOk &&
          efficiencyOk_)) {
      return DesignPointOutcome::Refused;
    }
    engine::RatedLimits limits{};
    const bool limitsRead = Step([&] {
      const DesignSettings& set = session_.settings;
      limits = {set.Value("TxtAJ"),
                set.Value("TxtAmmn"),
                set.Value("TxtNn"),
                set.Value("TxtTmax"),
                session_.input.Value("TxtCosn"),
                session_.input.Value("TxtEffn")};
    });
    if (!limitsRead) return DesignPointOutcome::Refused;
    const engine::RatedLimitValues values{perf_.ThermalLoad, perf_.StatorCurrentDensity,
                                          perf_.Speed,       perf_.MaxTorqueRatio,
                                          perf_.PowerFactor, perf_.Efficiency};
    if (engine::FirstFailedRatedLimit(values, limits) != 0) return DesignPointOutcome::Refused;
  }

  // A performance-point run reports through the optional hook and stops short of start and cost,
  // as does a curve run.
  if (modes_.PowerPointMode) {
    if (hooks_.reportOutputPoint) hooks_.reportOutputPoint();
    return DesignPointOutcome::Completed;
  }
  if (modes_.CurveMode) return DesignPointOutcome::Completed;
  return ComputeStartAndCost(session_, host_, hooks_);
}

// Outer EMF-factor loop. Each pass recomputes the main flux from the EMF factor and reruns every
// stage below. Only EfficiencyIteration can send control back here, through RestartEmf; every
// other result ends the call.
DesignPointOutcome DesignPointRun::Run() {
  const RatedValues& rated = s_.rated;
  const WindingDesign& w = s_.winding;

  Step([&] { mc_.EmfFactor = StoreSingle(session_.settings.Value("TxtKe")); });
  // A missing, failed or non-positive setting falls back to a fixed default.
  if (!(mc_.EmfFactor > 0)) mc_.EmfFactor = 0.9237f;
  mc_.EmfIterationCount = 0;

  for (;;) {
    if (CancelledAtPassStart()) return DesignPointOutcome::Cancelled;
    if (!engine::CountPass(mc_.EmfIterationCount)) return engine::EndNotConverged(modes_, host_);
    const engine::IterationPass pass;
    // The search yields a second time and checks cancellation again before any work.
    if (modes_.OptimisingMode) {
      host_.Yield();
      if (modes_.CancelRequested) return DesignPointOutcome::Cancelled;
    }

    Step([&] {
      // Main flux is EMF factor x phase voltage / (2.22 x f x turns x winding factor).
      mc_.MainFlux = StoreSingle(
          Div(Div(Div(Div(double(mc_.EmfFactor) * s_.op.PhaseVoltage, 2.22), rated.Frequency),
                  w.TurnsPerPhase),
              w.WindingFactor));
    });
    // In the search each candidate starts from where the previous one ended.
    if (!modes_.OptimisingMode) {
      Step([&] { mc_.SaturationFactor = StoreSingle(session_.settings.Value("TxtKs")); });
    }
    if (mc_.SaturationFactor == 0) {
      // A zero saturation factor is seeded from the rated power factor; for example 0.85 gives
      // 1.29.
      mc_.SaturationFactor = StoreSingle(2.14 - double(rated.RatedPowerFactor));
    }

    switch (SaturationIteration()) {
      case Result::Cancelled:
        return DesignPointOutcome::Cancelled;
      case Result::NotConverged:
        return engine::EndNotConverged(modes_, host_);
      default:
        break;
    }
    YokesAndMagnetisingCurrent();
    CoilEnds();
    Resistances();
    Reactances();

    switch (EfficiencyIteration()) {
      case Result::Cancelled:
        return DesignPointOutcome::Cancelled;
      case Result::NotConverged:
        return engine::EndNotConverged(modes_, host_);
      case Result::RestartEmf:
        // The converged saturation pass and the EMF pass are both redone, so failures noted in
        // them are dropped first.
        pass.Repeat();
        continue;
      case Result::Converged:
        return RatedPerformanceAndHandOver();
    }
  }
}

}  // namespace

DesignPointOutcome ComputeDesignPoint(DesignSession& session, EngineHost& host,
                                      const DesignPointHooks& hooks) {
  // Called alone (curves, performance point) the point is its own design step.
  const engine::FailedStepWatch watch;
  DesignPointRun run(session, host, hooks);
  return run.Run();
}

}  // namespace merivant
