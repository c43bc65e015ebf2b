#pragma once
// Operating point, winding and magnetic sections of one design point: set up
// by the settings' tab-1 entry and the design commands, read by the engine,
// the sheet writers and the database save.

#include <cstdint>

namespace merivant {

struct OperatingPoint {
  double OutputPower = 0;       // W; the load point during performance and curve runs
  int16_t PhaseVoltage = 0;     // V
  float CurrentBase = 0;        // A, OutputPower / (PhaseCount * PhaseVoltage)
  int32_t RequestedOutput = 0;  // W, asked for by the performance-point command
  double SavedOutputPower = 0;  // W, rated output kept during a load-point run
  float SavedCurrentBase = 0;   // A
};

struct WindingDesign {
  float StackingFactor = 0;          // K_Fe
  int16_t ParallelPaths = 0;         // a
  float WindingResistivity = 0;      // 10^-6 ohm cm
  float StackLength = 0;             // cm
  float DesignToothFluxDensity = 0;  // Gs
  float DistributionFactor = 0;      // K_d1
  float PitchFactor = 0;             // K_p1
  float WindingFactor = 0;           // K_dp1
  float CoilPitch = 0;               // slots
  float PitchRatio = 0;              // beta = y / (m q)
  float UpperLeakageFactor = 0;      // K_U
  float LowerLeakageFactor = 0;      // K_L
  float IronLength = 0;              // cm
  float EffectiveLength = 0;         // cm
  int16_t TurnsPerSlot = 0;
  int16_t TurnsPerPhase = 0;         // 0: no design exists yet
  float WireDiameter = 0;            // mm, bare
  float EquivalentWireDiameter = 0;  // mm, d * sqrt(strands in hand)
  float ConductorArea = 0;           // mm^2, all strands in hand
  float SlotFill = 0;                // %
};

// Magnetic cross-sections at the current lengths, cm^2.
struct CoreSections {
  float StatorToothArea = 0;
  float RotorToothArea = 0;
  float RotorToothOuterArea = 0;   // double cage
  float RotorToothMiddleArea = 0;  // double cage; T-shape, knife, half-T
  float RotorToothInnerArea = 0;   // double cage; T-shape, knife, half-T
  float StatorYokeArea = 0;
  float RotorYokeArea = 0;
  float AirGapArea = 0;
};

}  // namespace merivant
