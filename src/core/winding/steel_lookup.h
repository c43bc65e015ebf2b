#pragma once
// Lamination steel data of the engine: specific iron loss, yoke MMF
// coefficient and magnetising force H for one flux density. Called for every
// tooth section in every saturation pass, so it allocates nothing.

#include <cstdint>
#include <span>

#include "model/lamination_grades.h"

namespace merivant {

struct DesignState;
struct EngineHost;

struct SteelLookup {
  float LookupFluxDensity = 0;   // kGs (tesla x 10), set by the caller
  float SpecificIronLoss = 0;    // W/dm^3 at 50 Hz, of the prepared grade
  float YokeMmfCoefficient = 0;  // reduces a yoke's H x path length to its MMF
  float MagnetisingForce = 0;    // A/cm, of the prepared grade
};

// Yields to the event loop; a cancelled run returns leaving the outputs as the
// previous call left them. Otherwise clears the outputs and looks up
// state.steel.LookupFluxDensity for the grade of the last successful input
// preparation (state.rated.LaminationGradeIndex; outside the list H stays 0).
// A failing step leaves the outputs not yet computed at 0.
void LookupSteelCurves(DesignState& state, EngineHost& host);

namespace steel {

// Table values before any scaling, in double; b in kGs. Throw StepFailure for
// a b that is not finite.
double IronLossTableValue(float b);  // of a steel with coefficient 2.1 W/kg
double YokeCoefficientValue(float b);
double MagnetisingForceValue(MagnetisationCurve curve, float b);

// The magnetisation curves as data, for checks of their shape.
struct CurveRow {
  float upper;  // the row applies up to and including this flux density
  double slope;
  double intercept;
};

struct CurveData {
  std::span<const CurveRow> rows;  // explicit straight-line rows, ascending
  int firstGridTenths;             // flux density of grid[0], in 0.1 kGs
  std::span<const double> grid;    // H every 0.1 kGs, up to 18.8 kGs
};

CurveData Curve(MagnetisationCurve curve);

}  // namespace steel
}  // namespace merivant
