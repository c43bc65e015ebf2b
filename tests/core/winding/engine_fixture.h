#pragma once
// Sessions and a host for the design-point engine tests: a small 4-pole
// motor set directly in the calculation state with round figures, the
// baseline 5.5 kW motor taken through the input preparation and the design
// windows, and a host that counts what the engine shows and can cancel.

#include <functional>

#include "baseline_motor.h"
#include "winding/design_in_use.h"
#include "winding/design_point.h"
#include "winding/design_settings_rules.h"
#include "winding/manual_design.h"
#include "winding/prepare_input.h"

namespace merivant::testing {

// A cast-aluminium 4-pole motor, pear stator and rotor slots, single-layer
// chain winding, no ducts, as the preparation and the design commands leave
// it (figures rounded from the baseline motor at 11.5 cm).
inline void FillSmallMotor(DesignSession& s) {
  DesignState& st = s.state;
  st.rated.LineVoltage = 380;
  st.rated.Frequency = 50;
  st.rated.PoleCount = 4;
  st.rated.PhaseCount = 3;
  st.rated.RatedEfficiency = 0.855f;
  st.rated.RatedPowerFactor = 0.84f;
  st.rated.SteelLossCoefficient = 2.0f;
  st.rated.LaminationGradeIndex = 2;  // DR490-50
  st.rated.MechanicalLoss = 51;
  st.rated.StrayLoss = 110;

  st.main.D1 = 21;
  st.main.Di1 = 13.6f;
  st.main.g = 0.04f;
  st.main.D2 = 13.52f;
  st.main.Di2 = 4.8f;
  st.main.Q1 = 36;
  st.main.Q2 = 32;
  st.main.SK = 1.2f;
  st.main.PolePitch = 10.68f;
  st.main.StatorSlotPitch = 1.187f;
  st.main.RotorSlotPitch = 1.327f;
  st.main.SlotsPerPolePerPhase = 3;
  st.main.EffectiveAirGap = 0.054f;

  st.slots.hs0 = 0.08f;
  st.slots.hs1 = 0.1f;
  st.slots.hs2 = 1.4f;
  st.slots.b01 = 0.35f;
  st.slots.bs1 = 0.68f;
  st.slots.rs = 0.44f;
  st.slots.hr0 = 0.05f;
  st.slots.b02 = 0.1f;
  st.slots.r1 = 0.3f;
  st.slots.r2 = 0.2f;
  st.slots.hr1 = 0.3f;
  st.slots.hr2 = 1.7f;

  st.core.StatorToothWidth = 0.553f;
  st.core.StatorYokeHeight = 1.827f;
  st.core.StatorToothHeight = 1.727f;
  st.core.StatorYokeLength = 7.53f;
  st.core.StatorSlotPermeanceUpper = 0.4227f;
  st.core.StatorSlotPermeanceLower = 0.8431f;
  st.core.RotorToothWidth = 0.5694f;
  st.core.RotorYokeHeight = 2.177f;
  st.core.RotorToothHeight = 2.117f;
  st.core.RotorYokeLength = 2.74;
  st.core.RotorSlotPermeanceLower = 1.4866f;

  st.cage.EndRingMeanDiameter = 10.9f;
  st.cage.EndRingArea = 3.225f;
  st.cage.RotorResistivity = 4.34e-6f;
  st.cage.OuterCageResistivity = 5.4e-6f;
  st.cage.RotorBarArea = 1.054f;
  st.cage.UpperCageBarArea = 0;

  st.op.OutputPower = 5500;
  st.op.PhaseVoltage = 380;
  st.op.CurrentBase = 5500.0f / 1140.0f;

  st.winding.StackingFactor = 0.95f;
  st.winding.ParallelPaths = 1;
  st.winding.WindingResistivity = 2.17f;
  st.winding.StackLength = 11.5f;
  st.winding.WindingFactor = 0.9598f;
  st.winding.CoilPitch = 9;
  st.winding.PitchRatio = 1;
  st.winding.UpperLeakageFactor = 1;
  st.winding.LowerLeakageFactor = 1;
  st.winding.IronLength = 10.925f;
  st.winding.EffectiveLength = 11.58f;
  st.winding.TurnsPerSlot = 45;
  st.winding.TurnsPerPhase = 540;
  st.winding.WireDiameter = 1.39f;
  st.winding.ConductorArea = 1.5175f;

  st.sections.StatorToothArea = 54.38f;
  st.sections.RotorToothArea = 49.77f;
  st.sections.StatorYokeArea = 19.96f;
  st.sections.RotorYokeArea = 23.78f;
  st.sections.AirGapArea = 123.7f;

  st.costs.LaminationCost = 150.32f;
  st.costs.RotorConductorCost = 23.01f;

  s.input.ducts = DuctLayout::NoDucts;
  s.input.statorShape = StatorSlotShape::Pear;
  s.input.SetText("TxtCosn", "0.84");
  s.input.SetText("TxtEffn", "85.5");

  s.settings.windingType = WindingType::SingleLayerChain;
  s.settings.wireKind = WireKind::Enamelled;
  s.settings.conductorPrice = ConductorPriceBasis::ByWeight;
  s.settings.SetText("TxtKe", ".9237");
  s.settings.SetText("TxtKs", "1.3");
  s.settings.SetText("TxtIst", "47");
  s.settings.SetText("TxtTst", "2.2");
  s.settings.SetText("TxtTmax", "2.4");
  s.settings.SetText("TxtNn", "1400");
  s.settings.SetText("TxtAmmn", "7");
  s.settings.SetText("TxtAJ", "1402");
  s.settings.SetText("TxtJATongZ", "20");
  s.settings.SetText("TxtJATongL", "0.5");
}

// The baseline motor through the input preparation, the design-data window's
// defaults and tab-1 entry, and the winding of the manual design at 11.5 cm
// and 15500 Gs, ready for the engine (which has not run on it). The load-point
// commands take it as the design in use.
inline bool PrepareBaselineMotor(DesignSession& s) {
  s.input = BaselineMotorInput();
  if (PrepareDesignInput(s).status != PrepareStatus::Accepted) return false;
  LoadDesignSettings(s);
  s.settings.currentTab = 1;
  if (RunTabOneEntry(s) || ComputeWindingFactors(s)) return false;
  DesignState& st = s.state;
  st.winding.StackLength = 11.5f;
  ComputeCoreLengths(s);
  ComputeCoreSections(s);
  ComputeCoreWeightsAndCosts(s);
  st.winding.TurnsPerSlot = 45;
  st.winding.TurnsPerPhase = 540;
  st.winding.WireDiameter = 1.39f;
  st.winding.ConductorArea = static_cast<float>(kPi * 0.695 * 0.695);
  KeepDesignInUse(s);
  return true;
}

// Counts yields, messages and clears; optionally cancels on the k-th yield
// (1-based) or runs a spy on every yield.
struct ScriptedHost final : EngineHost {
  RunModes* modes = nullptr;
  int cancelAtYield = 0;
  std::function<void(int)> onYield;
  int yields = 0;
  int messages = 0;
  int clears = 0;

  explicit ScriptedHost(RunModes& m) : modes(&m) {}
  void Yield() override {
    ++yields;
    if (onYield) onYield(yields);
    if (cancelAtYield != 0 && yields == cancelAtYield) modes->CancelRequested = true;
  }
  void ClearPicture() override { ++clears; }
  void ShowNonConvergence() override { ++messages; }
};

// Follow-ups that only count their calls.
struct CountingHooks {
  int sheets = 0;
  int reports = 0;
  DesignPointHooks hooks{[this] { ++sheets; }, [this] { ++reports; }};
};

}  // namespace merivant::testing
