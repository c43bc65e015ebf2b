#pragma once
// Records of the calculation state filled by the run commands.

#include <array>
#include <cstdint>

namespace merivant {

struct RunModes {
  bool CancelRequested = false;  // set by a second click on a running command
  bool OptimisingMode = false;   // the search; stays set until tab 1 is entered
  bool PowerPointMode = false;
  bool CurveMode = false;
};

struct BestCandidate {
  float BestMaterialCost = 0;   // yuan; 1e8 at the start of a search
  float BestStackLength = 0;    // cm, of the last design whose sheet was written
  int16_t BestTurnsPerSlot = 0;
  float BestWireDiameter = 0;   // mm, bare
};

// The points of the last load-curve run, indices 1 to CurvePointCount used.
struct CurveBuffers {
  static constexpr int kEntries = 160;

  int16_t CurvePointIndex = 0;  // point being computed, then being drawn
  int16_t CurvePointCount = 0;  // points run to their end (computed or failed)
  // Largest values over the computed points; 0 at the start of a run.
  float CurveMaxEfficiency = 0;
  float CurveMaxPowerFactor = 0;
  double CurveMaxThermalLoad = 0;
  float CurveMaxSpeed = 0;
  float CurveMaxPhaseCurrent = 0;

  std::array<double, kEntries> CurveOutputPower{};  // W
  std::array<float, kEntries> CurveEfficiency{};
  std::array<float, kEntries> CurvePowerFactor{};
  std::array<double, kEntries> CurveThermalLoad{};
  std::array<float, kEntries> CurveSpeed{};         // r/min
  std::array<float, kEntries> CurvePhaseCurrent{};  // A
  // A point whose design point did not converge holds no results; it is left
  // out of the maxima and the drawing.
  std::array<bool, kEntries> CurvePointFailed{};
};

}  // namespace merivant
