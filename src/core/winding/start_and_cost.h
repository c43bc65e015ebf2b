#pragma once
// Completes a design point: the starting current with saturated leakage
// paths and current displacement in the rotor bars, the starting-torque
// ratio, the winding wire and the material cost; then the sheet, or in the
// search the starting limits and the keep-cheapest rule.

#include "winding/design_point_hooks.h"
#include "winding/design_session.h"
#include "winding/engine_host.h"

namespace merivant {

// Called by ComputeDesignPoint when neither the power-point nor the curve
// mode is set. Completed when the sheet was written.
DesignPointOutcome ComputeStartAndCost(DesignSession& session, EngineHost& host,
                                       const DesignPointHooks& hooks);

namespace starting {

// Leakage saturation factor K_Z from the fictitious flux density B_L.
double LeakageSaturationFactor(float fictitiousFluxDensity);

// Current displacement in a bar of reduced height xi: the resistance factor
// K_R and the reactance factor K_X. StepFailure for xi = 0 or an overflowing
// exponential.
double ResistanceFactor(double xi);
double ReactanceFactor(double xi);

// Starting limits of the search (TxtIst, TxtTst): true when the candidate
// passes both, each with its 1 % margin.
bool PassesStartingLimits(float startingCurrent, float startingTorqueRatio,
                          double currentLimit, double torqueLimit);

}  // namespace starting
}  // namespace merivant
