#pragma once
// Slot dimensions, core geometry and rotor cage of the calculation state,
// filled by the input preparation. Lengths in cm, areas in cm^2, permeances
// dimensionless.

#include <cstdint>

#include "model/enums.h"

namespace merivant {

struct SlotDimensions {
  // Stator slot.
  float hs0 = 0;  // opening height
  float hs1 = 0;  // wedge part height
  float hs2 = 0;  // body height
  float b01 = 0;  // opening width (0.02 for a closed slot)
  float bs1 = 0;  // body width next to the wedge part (pear, flat bottom)
  float rs = 0;   // radius of the round bottom (pear)
  float bs2 = 0;  // flat bottom width (flat bottom)
  float bs = 0;   // width of a parallel-sided slot (open, oblique opening)
  // Rotor slot, single and double cage.
  float hr0 = 0;  // opening height (double cage: h0 - r0)
  float b02 = 0;  // opening width (0.02 for a closed slot)
  float r1 = 0;   // upper arc radius
  float r2 = 0;   // lower arc radius, or the round slot's radius
  float hr1 = 0;  // part below the opening
  float hr2 = 0;  // body height
  float hr3 = 0;  // foot height (T family)
  float br1 = 0;  // body width at the top
  float br2 = 0;  // body width at the bottom
  float br3 = 0;  // foot width at the top
  float br4 = 0;  // foot width at the bottom
  // Double cage.
  float r0 = 0;   // upper bar radius
  float h0 = 0;   // depth of the upper bar's centre
  float h1 = 0;   // upper bar centre to the lower bar's (upper arc) centre

  bool operator==(const SlotDimensions&) const = default;
};

struct CoreGeometry {
  float StatorToothWidth = 0;
  float StatorYokeHeight = 0;
  float StatorToothHeight = 0;
  float StatorYokeLength = 0;
  float StatorSlotArea = 0;
  float StatorSlotNetArea = 0;
  float StatorSlotPermeanceUpper = 0;
  float StatorSlotPermeanceLower = 0;
  float RotorToothWidth = 0;
  float RotorYokeHeight = 0;
  float RotorToothHeight = 0;
  double RotorYokeLength = 0;
  float RotorSlotPermeanceLower = 0;
  // Sectioned rotor teeth: outer (double cage), middle and inner (double
  // cage and the T family); zero for the other rotors.
  float RotorToothOuterWidth = 0;
  float RotorToothOuterHeight = 0;
  float RotorToothMiddleWidth = 0;
  float RotorToothMiddleHeight = 0;
  float RotorToothInnerWidth = 0;
  float RotorToothInnerHeight = 0;

  bool operator==(const CoreGeometry&) const = default;
};

struct RotorCage {
  float Dri = 0;                  // end-ring inner diameter
  float Dre = 0;                  // end-ring outer diameter
  float lr = 0;                   // end-ring thickness (axial)
  float hr = 0;                   // end-ring width at its outer face
  float EndRingMeanDiameter = 0;
  float EndRingArea = 0;
  float RotorResistivity = 0;     // ohm cm (the inner cage of a double cage)
  float RotorBarArea = 0;         // one bar (the lower bar of a double cage)
  float UpperCageBarArea = 0;     // upper cage of one double-cage slot; 0 otherwise
  float OuterCageResistivity = 0; // ohm cm, double cage only
  // What the last successful preparation was computed for; the engine reads
  // these, not what the input window shows later. The shape of the other
  // cage kind is left at its first enumerator.
  bool PreparedDoubleCage = false;
  RotorSlotShape PreparedRotorShape = RotorSlotShape::Pear;
  DoubleCageShape PreparedDoubleCageShape = DoubleCageShape::PearSingleDouble;
  RotorConstruction PreparedRotorConstruction = RotorConstruction::CastAluminium;

  bool operator==(const RotorCage&) const = default;
};

}  // namespace merivant
