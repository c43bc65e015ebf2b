#pragma once
// The calculation state: one set of values for the whole run, all zero at
// start and never cleared as a whole, so a value keeps what its last writer
// put there. TurnsPerPhase == 0 means no design exists yet.

#include "winding/engine_records.h"
#include "winding/geometry_records.h"
#include "winding/rated_values.h"
#include "winding/run_records.h"
#include "winding/steel_lookup.h"
#include "winding/winding_records.h"

namespace merivant {

struct DesignState {
  RatedValues rated;
  MainDimensions main;
  SlotDimensions slots;
  CoreGeometry core;
  RotorCage cage;
  SteelLookup steel;
  MagneticCircuit magnetic;
  CircuitParameters params;
  OperatingCurrents currents;
  LossResults losses;
  PerformanceResults perf;
  WeightsAndCosts costs;
  OperatingPoint op;
  WindingDesign winding;
  CoreSections sections;
  RunModes modes;
  BestCandidate best;
  CurveBuffers curves;
};

}  // namespace merivant
