#pragma once
// The electromagnetic calculation of one design point: one winding at one
// stack length and the output power of the operating point. Three nested
// iterations (EMF factor, saturation factor, efficiency) give the magnetic
// circuit, the equivalent-circuit parameters, the losses and the rated
// performance; then, in the search, the rated limits; then the follow-up:
// the output-point report in power-point mode, nothing in curve mode, else
// the starting performance and cost.

#include <cstdint>

#include "model/checked.h"
#include "winding/design_point_hooks.h"
#include "winding/design_session.h"
#include "winding/engine_host.h"

namespace merivant {

// Reads session.state and the settings and input records; writes the
// magnetic circuit, parameters, currents, losses and rated performance.
// A failing step keeps its target's old value; a cancelled or failed call
// leaves the values of the last pass reached.
DesignPointOutcome ComputeDesignPoint(DesignSession& session, EngineHost& host,
                                      const DesignPointHooks& hooks);

namespace engine {

inline constexpr int16_t kMaxPasses = 300;
inline constexpr float kTolerance = 0.05f;

// Notes a skipped step for the design step being watched, if any.
void NoteFailedStep();

// Watches one design step (core lengths to cost, or one load point): a
// design built on a skipped step is no design. A watch opened while another
// is open joins it, so the outermost one decides where the step begins.
class FailedStepWatch {
 public:
  FailedStepWatch();
  ~FailedStepWatch();
  FailedStepWatch(const FailedStepWatch&) = delete;
  FailedStepWatch& operator=(const FailedStepWatch&) = delete;
};

// True when a step failed since the outermost open watch began.
bool StepFailedInDesign();

// One pass of an iteration, from its start. A pass that the iteration
// repeats computes all its values again, so the steps that failed in it are
// forgotten with it; only the kept pass's failures stay noted.
class IterationPass {
 public:
  IterationPass();
  // The iteration goes on with another pass.
  void Repeat() const;

 private:
  bool failedBefore_;
};

// Runs one calculation step; a StepFailure skips the rest of it, so its
// target keeps the old value. True when the step completed.
template <typename F>
bool Step(F&& step) {
  try {
    step();
    return true;
  } catch (const StepFailure&) {
    NoteFailedStep();
    return false;
  }
}

// Counts one pass of an iteration; false once the count passes 300.
bool CountPass(int16_t& count);

// |value - previous| / reference, in single precision, at most 0.05. A test
// that cannot be computed, or whose reference is not positive, fails: the
// iteration is not converged, and no step has failed.
bool WithinTolerance(double value, double previous, double reference);

// The non-convergence ending: the message and a cleared picture, except in
// the search and the curves, where nothing is shown.
DesignPointOutcome EndNotConverged(const RunModes& modes, EngineHost& host);
// The same ending for a design point built on a skipped step.
DesignPointOutcome EndFailedStep(const RunModes& modes, EngineHost& host);

// Flux-density wave amplitude factor F_s from the saturation factor.
double WaveAmplitudeFactor(float saturationFactor);

// Rated values that the search's limits are tested against.
struct RatedLimitValues {
  double thermalLoad;
  float currentDensity;
  float speed;
  float maxTorqueRatio;
  float powerFactor;
  float efficiency;
};

// Limits as read from their boxes (TxtAJ, TxtAmmn, TxtNn, TxtTmax, TxtCosn,
// TxtEffn in percent).
struct RatedLimits {
  double thermalLoad;
  double currentDensity;
  double speed;
  double maxTorqueRatio;
  double powerFactor;
  double efficiencyPercent;
};

// Number (1 to 6) of the first rated limit that drops a candidate, each with
// its 1 % margin; 0 when all pass.
int FirstFailedRatedLimit(const RatedLimitValues& values, const RatedLimits& limits);

}  // namespace engine
}  // namespace merivant
