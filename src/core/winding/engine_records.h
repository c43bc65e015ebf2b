#pragma once
// Records of the calculation state filled by the design-point engine: the
// magnetic circuit, the equivalent-circuit parameters, the currents, the
// losses, the performance and the material cost of one design point.
// Per-unit values refer to the phase voltage and the active current base;
// per-unit losses to the output power. Lengths in cm, flux densities in T.

#include <cstdint>

namespace merivant {

struct MagneticCircuit {
  float EmfFactor = 0;                   // K_E, variable of the EMF iteration
  float MainFlux = 0;                    // Wb per pole
  float SaturationFactor = 0;            // K_s, variable of the saturation iteration
  float WaveAmplitudeFactor = 0;         // F_s
  float StatorToothFluxDensity = 0;
  float RotorToothFluxDensity = 0;       // rotor tooth of one section
  float RotorToothOuterFluxDensity = 0;  // double cage
  float RotorToothMiddleFluxDensity = 0;
  float RotorToothInnerFluxDensity = 0;
  float AirGapFluxDensity = 0;
  float StatorYokeFluxDensity = 0;
  float RotorYokeFluxDensity = 0;
  float StatorToothMmf = 0;              // A
  float RotorToothMmf = 0;
  float RotorToothOuterMmf = 0;
  float RotorToothMiddleMmf = 0;
  float RotorToothInnerMmf = 0;
  float AirGapMmf = 0;
  float StatorYokeMmf = 0;
  float RotorYokeMmf = 0;
  float TotalMmf = 0;
  float MagnetisingCurrent = 0;          // A
  float MagnetisingCurrentPu = 0;
  float CalculatedSaturationFactor = 0;  // K_s' of the last saturation pass
  // Passes of the EMF and saturation iterations in the current call.
  int16_t EmfIterationCount = 0;
  int16_t SaturationIterationCount = 0;
};

struct CircuitParameters {
  float CoilEndSin = 0;
  float CoilEndCos = 0;
  float MeanCoilSpan = 0;         // tau_y, cm
  float CoilEndLength = 0;        // l_E, cm
  float CoilEndProjection = 0;    // f_d, cm
  float HalfTurnLength = 0;       // l_av, cm
  float ReferralFactor = 0;       // K
  float StatorResistance = 0;     // ohm
  float StatorResistancePu = 0;
  float OuterBarResistance = 0;   // ohm, double cage only
  float BarResistance = 0;        // ohm, referred to the stator
  float BarResistancePu = 0;
  float RingResistance = 0;       // ohm, referred to the stator
  float RingResistancePu = 0;
  float RotorResistancePu = 0;
  float ReactanceCoefficient = 0; // C_x
  float StatorSlotPermeanceSum = 0;
  float StatorSlotLeakageLength = 0;
  float StatorSlotReactancePu = 0;
  float StatorHarmonicCoefficient = 0;
  float StatorHarmonicReactancePu = 0;
  float StatorEndPermeance = 0;
  float StatorEndReactancePu = 0;
  float StatorLeakageReactancePu = 0;
  float RotorSlotPermeanceSum = 0;
  float RotorSlotLeakageLength = 0;
  float RotorSlotReactancePu = 0;
  float RotorHarmonicCoefficient = 0;
  float RotorHarmonicReactancePu = 0;
  float RotorEndPermeance = 0;
  float RotorEndReactancePu = 0;
  float SkewReactancePu = 0;
  float RotorLeakageReactancePu = 0;
  float LeakageReactancePu = 0;
};

struct OperatingCurrents {
  float AssumedEfficiency = 0;        // eta', variable of the efficiency iteration
  float ActiveCurrentPu = 0;
  float LeakageReactiveCurrentPu = 0;
  float ReactiveCurrentPu = 0;
  float VoltageDropFactor = 0;        // 1 - epsilon
  float PhaseCurrentPu = 0;
  float RotorCurrentPu = 0;
  float BarCurrent = 0;               // A
  float RingCurrent = 0;              // A
  int16_t EfficiencyIterationCount = 0;  // passes in the current EMF pass
};

struct LossResults {
  float NoLoadEmfFactor = 0;          // k_0
  float NoLoadToothFluxDensity = 0;
  float NoLoadYokeFluxDensity = 0;
  float ToothSpecificLoss = 0;        // W/dm^3
  float YokeSpecificLoss = 0;
  float StatorToothVolume = 0;        // cm^3
  float StatorYokeVolume = 0;
  float IronLoss = 0;                 // W
  float IronLossPu = 0;
  double BasicIronLossPu = 0;
  float StatorCopperLoss = 0;         // W
  float StatorCopperLossPu = 0;
  float RotorCopperLoss = 0;          // W
  double RotorCopperLossPu = 0;
  float MechanicalLossPu = 0;
  float StrayLossPu = 0;
  float TotalLossPu = 0;
  float InputPowerPu = 0;
};

struct PerformanceResults {
  float PhaseCurrent = 0;             // A
  float StatorCurrentDensity = 0;     // A/mm^2
  double ThermalLoad = 0;             // A/cm x A/mm^2
  float BarCurrentDensity = 0;
  float RingCurrentDensity = 0;
  float InputPower = 0;               // W
  float Efficiency = 0;
  float PowerFactor = 0;
  float ElectromagneticPowerPu = 0;
  float Slip = 0;
  float Speed = 0;                    // r/min
  float MaxTorqueRatio = 0;
  float StartingCurrent = 0;          // A, starting phase current
  float StartingTorqueRatio = 0;
};

struct WeightsAndCosts {
  float StatorCoreWeight = 0;         // kg
  float RotorCoreWeight = 0;
  float BlankWeight = 0;
  float RotorConductorWeight = 0;
  float LaminationCost = 0;           // yuan
  float RotorConductorCost = 0;
  float WireLength = 0;               // m
  float WindingWeight = 0;            // kg
  float WindingConductorCost = 0;
  float MaterialCost = 0;
};

}  // namespace merivant
