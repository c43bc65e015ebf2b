#pragma once
// Completes a design point: the starting current with saturated leakage
// paths and current displacement in the rotor bars, the starting-torque
// ratio, the winding wire and the material cost; then the sheet, or in the
// search the starting limits and the keep-cheapest rule.

#include "winding/design_point_hooks.h"
#include "winding/design_session.h"
#include "winding/engine_host.h"
#include "winding/geometry_records.h"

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
bool PassesStartingLimits(float startingCurrent, float startingTorqueRatio, double currentLimit,
                          double torqueLimit);

// Permeance factor k_x of the current-carrying part of a pear, oblique-
// opening, flat-bottom or round bar: widths b_a (top) and b_b (bottom),
// u = b_a / b_b, reactance factor K_X. Equals K_X for a bar of equal widths.
double BarPermeanceFactor(float widthA, float widthB, float widthRatio, float reactanceFactor);
// Resistance factor K_F of such a bar; equals K_R for a bar of equal widths.
double BarResistanceFactor(float widthRatio, float resistanceFactor);

// T-shaped, knife and half-T bars: the sections hr1 (widths b02 to br1),
// hr2 (br1 to br2) and hr3 (br3 to br4).
struct TBarAreas {
  float neck;   // hr1 part
  float upper;  // hr2 part
  float bar;    // the whole bar
};
TBarAreas TBarAreasOf(const SlotDimensions& slot);
// Starting permeance r_T of the bar down to the depth the displaced current
// fills (bar depth h_B x K_X x k_T). At the full depth it is the bar's slot
// permeance below the opening.
double TBarStartingPermeance(const SlotDimensions& slot, const TBarAreas& areas, float barDepth,
                             float reactanceFactor, float depthFactor);
// Resistance factor K_F from the depth h_B / K_R x k_T.
double TBarResistanceFactor(const SlotDimensions& slot, const TBarAreas& areas, float barDepth,
                            float resistanceFactor, float depthFactor);

}  // namespace starting
}  // namespace merivant
