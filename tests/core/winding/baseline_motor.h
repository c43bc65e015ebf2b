#pragma once
// A realistic 4-pole, 5.5 kW, 380 V, 50 Hz cast-aluminium motor with pear-shaped
// stator and rotor slots, filled in on every page of the design input. The
// rotor page also holds consistent dimensions for the other single-cage
// shapes, and the double-cage page (left unticked) for the double cages, so a
// test can switch shape by selecting it.

#include "model/design_input.h"

namespace merivant::testing {

inline void FillBaselineMotor(DesignInput& in) {
  // Rated data.
  in.SetText("TxtType", "Y132S-4");
  in.SetText("TxtU", "380");
  in.SetText("Txtf", "50");
  in.SetText("Txtp", "4");
  in.SetText("TxtP2n", "5500");
  in.SetText("TxtEffn", "85.5");
  in.SetText("TxtCosn", "0.84");
  in.insulation = InsulationClass::ClassB;
  in.cooling = CoolingMode::FanCooled;
  in.ducts = DuctLayout::NoDucts;
  in.SetText("TxtNvDing", "2");
  in.SetText("TxtBvDing", "1");
  in.SetText("TxtNvZhuan", "2");
  in.SetText("TxtBvZhuan", "1");
  // Key dimensions, cm.
  in.SetText("TxtD1", "21");
  in.SetText("TxtDi1", "13.6");
  in.SetText("Txtg", "0.04");
  in.SetText("TxtDi2", "4.8");
  in.SetText("TxtS1", "36");
  in.SetText("TxtS2", "32");
  in.grade = "DR490-50";
  in.SetText("TxtPfw", "51");
  in.SetText("TxtZahao", "110");
  // End ring, skew, rotor conductor.
  in.SetText("TxtDri", "8.6");
  in.SetText("TxtDre", "13.2");
  in.SetText("Txtlr", "1.5");
  in.SetText("Txthr", "2");
  in.SetText("TxtSK", "1.2");
  in.SetText("TxtAl", "4.34");
  in.SetText("TxtALwai", "5.4");
  in.rotorConstruction = RotorConstruction::CastAluminium;
  // Stator slot, cm.
  in.statorShape = StatorSlotShape::Pear;
  in.SetText("Txths0", "0.08");
  in.SetText("Txtb01", "0.35");
  in.SetText("Txths1", "0.1");
  in.SetText("Txtbs1", "0.68");
  in.SetText("Txths2", "1.4");
  in.SetText("Txtrs", "0.44");
  in.SetText("Txtbs2", "0.9");
  in.SetText("Txtbs", "0.75");
  // Rotor slot (single cage), cm.
  in.rotorShape = RotorSlotShape::Pear;
  in.SetText("Txthr0", "0.05");
  in.SetText("Txtb02", "0.1");
  in.SetText("Txthr1", "0.1");
  in.SetText("Txtr1", "0.3");
  in.SetText("Txthr2", "1.7");
  in.SetText("Txtr2", "0.2");
  in.SetText("Txtbr1", "0.5");
  in.SetText("Txtbr2", "0.4");
  in.SetText("Txtbr3", "0.6");
  in.SetText("Txthr3", "0.8");
  in.SetText("Txtbr4", "0.4");
  // Double-cage slot, cm (used only when ticked).
  in.doubleCage = false;
  in.doubleCageShape = DoubleCageShape::PearSingleDouble;
  in.SetText("Txtb02s", "0.1");
  in.SetText("Txtr0s", "0.25");
  in.SetText("Txth0s", "0.35");
  in.SetText("Txth1s", "0.8");
  in.SetText("Txtr1s", "0.2");
  in.SetText("Txtr2s", "0.3");
  in.SetText("Txthr2s", "1");
}

inline DesignInput BaselineMotorInput() {
  DesignInput in;
  FillBaselineMotor(in);
  return in;
}

}  // namespace merivant::testing
