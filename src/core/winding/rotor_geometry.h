#pragma once
// End ring, rotor conductor and single-cage rotor slot geometry: steps of the
// input preparation (see prepare_input.h). Throw prepare::InputRefused for a
// refused value and StepFailure for a run-time failure.

#include "model/enums.h"
#include "winding/design_session.h"

namespace merivant {

// End-ring mean diameter and cross-section from the stored Dri, Dre, lr, hr.
void ComputeEndRing(DesignSession& session);

// The single-cage branch: reads the rotor slot page for the chosen shape.
void PrepareSingleCageRotor(DesignSession& session);

// Zeroes the rotor dimensions, tooth sections and double-cage values that a
// single-cage rotor of `shape` does not use.
void ClearUnusedSingleCageFields(DesignState& state, RotorSlotShape shape);

// Rotor yoke path length per pole, kept in double precision.
double RotorYokePathLength(const DesignState& state);

// Rotor slot pitch at `depth` cm below the rotor surface.
double RotorSlotPitchAt(const DesignState& state, double depth);

}  // namespace merivant
