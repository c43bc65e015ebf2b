#pragma once
// Rated data and main dimensions converted for calculation; filled by the
// input preparation, read by the engine, the settings defaults and the sheet.

#include <cstdint>
#include <string>

namespace merivant {

struct RatedValues {
  std::string MotorType;            // "(型号未定)" when the box is empty
  int16_t LineVoltage = 0;          // V
  int16_t Frequency = 0;            // Hz
  int16_t PoleCount = 0;            // number of poles 2p
  int16_t PhaseCount = 0;           // always 3
  float RatedEfficiency = 0;        // fraction
  float RatedPowerFactor = 0;
  float SteelLossCoefficient = 0;   // W/kg, p10/50 of the grade
  float MechanicalLoss = 0;         // W
  float StrayLoss = 0;              // W
  float InsulationFactor = 0;       // scales the default thermal-load limits
  float CoolingFactor = 0;
  // List index of the grade accepted by the last successful preparation; the
  // engine uses it rather than what the grade list shows later.
  int16_t LaminationGradeIndex = -1;

  bool operator==(const RatedValues&) const = default;
};

struct MainDimensions {
  int16_t StatorDuctCount = 0;
  int16_t RotorDuctCount = 0;
  float StatorDuctWidth = 0;        // cm
  float RotorDuctWidth = 0;         // cm
  float D1 = 0;                     // stator outer diameter, cm
  float Di1 = 0;                    // stator bore, cm
  float g = 0;                      // air gap, cm
  float D2 = 0;                     // rotor outer diameter, cm
  float Di2 = 0;                    // rotor inner diameter, cm (a third of the entry for 2 poles)
  float Q1 = 0;                     // stator slots, not rounded
  float Q2 = 0;                     // rotor slots, not rounded
  float SK = 0;                     // rotor skew, cm
  float PolePitch = 0;              // cm
  float StatorSlotPitch = 0;        // cm
  float RotorSlotPitch = 0;         // cm
  float SlotsPerPolePerPhase = 0;   // q1, not rounded
  float EffectiveAirGap = 0;        // cm, Carter factors of both sides applied

  bool operator==(const MainDimensions&) const = default;
};

}  // namespace merivant
