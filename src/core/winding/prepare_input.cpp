/*
 * Turns the design input window's boxes into the calculation state one step at a time: rated data,
 * ducts, key dimensions, grade and losses, end ring and conductor, stator slot, one of the two
 * rotor kinds, then pitches and air gap. Later steps read what earlier ones stored, so the order
 * is fixed. A refused box throws InputRefused and a run-time failure throws StepFailure.
 * PrepareDesignInput catches both, ends the design in use and reports the outcome; only a complete
 * run keeps the prepared input.
 */
#include "winding/prepare_input.h"

#include <exception>

#include "model/checked.h"
#include "model/lamination_grades.h"
#include "winding/design_in_use.h"
#include "winding/double_cage_geometry.h"
#include "winding/prepare_steps.h"
#include "winding/rotor_geometry.h"
#include "winding/stator_geometry.h"

namespace merivant {
namespace {

using prepare::ReadPositive;
using prepare::ReadSingle;
using prepare::Refuse;

void PrepareRatedData(DesignSession& session) {
  const DesignInput& in = session.input;
  RatedValues& r = session.state.rated;
  const int page = kPageRatedData;

  const std::string& type = in.Text("TxtType");
  r.MotorType = type.empty() ? "(型号未定)" : type;

  r.LineVoltage = RoundToInteger(in.Value("TxtU"));
  if (r.LineVoltage <= 0) Refuse(page, "TxtU", "电压输入错误或没有输入，请重新输入");
  r.Frequency = RoundToInteger(in.Value("Txtf"));
  if (r.Frequency <= 0) Refuse(page, "Txtf", "频率输入错误或没有输入，请重新输入");
  r.PoleCount = RoundToInteger(in.Value("Txtp"));
  // Odd pole counts and counts that are not positive are both refused.
  if (r.PoleCount % 2 != 0 || r.PoleCount <= 0) {
    Refuse(page, "Txtp", "极数输入错误或没有输入,应输入偶数,请重新输入");
  }
  r.PhaseCount = 3;

  double& output = session.state.op.OutputPower;
  output = CheckedFinite(in.Value("TxtP2n"));
  if (output < 0 || output == 0) Refuse(page, "TxtP2n", "输出功率输入错误或没有输入，请重新输入");

  // The box holds a percentage, so 92 becomes 0.92. Only 15 % to 99 % passes.
  r.RatedEfficiency = StoreSingle(in.Value("TxtEffn") / 100);
  if (r.RatedEfficiency < 0.15f || r.RatedEfficiency > 0.99f) {
    Refuse(page, "TxtEffn", "效率输入错误或没有输入,请重新输入");
  }
  r.RatedPowerFactor = ReadSingle(in, "TxtCosn");
  if (r.RatedPowerFactor == 0 || r.RatedPowerFactor >= 1 || r.RatedPowerFactor < 0) {
    Refuse(page, "TxtCosn", "功率因数输入错误或没有输入,应输入小于1的数据,请重新输入");
  }
}

void PrepareDucts(DesignSession& session) {
  const DesignInput& in = session.input;
  MainDimensions& m = session.state.main;
  // Without an aligned or staggered layout the duct boxes are not read, and FinishAcceptedRun
  // zeroes the duct fields instead.
  if (in.ducts != DuctLayout::Aligned && in.ducts != DuctLayout::Staggered) return;
  const int page = kPageRatedData;
  m.StatorDuctCount = RoundToInteger(in.Value("TxtNvDing"));
  if (m.StatorDuctCount < 1) {
    Refuse(page, "TxtNvDing", "定子通风道数输入错误或没有输入，请重新输入");
  }
  ReadPositive(in, "TxtBvDing", m.StatorDuctWidth, page,
               "定子通风道宽度输入错误或没有输入，请重新输入");
  m.RotorDuctCount = RoundToInteger(in.Value("TxtNvZhuan"));
  if (m.RotorDuctCount < 1) {
    Refuse(page, "TxtNvZhuan", "转子通风道数输入错误或没有输入，请重新输入");
  }
  ReadPositive(in, "TxtBvZhuan", m.RotorDuctWidth, page,
               "转子通风道宽度输入错误或没有输入，请重新输入");
}

void PrepareKeyDimensions(DesignSession& session) {
  const DesignInput& in = session.input;
  MainDimensions& m = session.state.main;
  const RatedValues& r = session.state.rated;
  const int page = kPageKeyDimensions;

  ReadPositive(in, "TxtD1", m.D1, page, "定子直径输入错误或没有输入,应输入数据,请重新输入");
  ReadPositive(in, "TxtDi1", m.Di1, page, "定子内径输入错误或没有输入，请重新输入");
  m.g = ReadSingle(in, "Txtg");
  if (m.g == 0 || m.g > 0.15f || m.g < 0) {
    Refuse(page, "Txtg", "气隙尺寸输入错误或没有输入，请重新输入");
  }
  // The rotor's outer diameter is the bore less two gaps: a bore of 13.6 and g of 0.035 give
  // 13.53.
  m.D2 = StoreSingle(double(m.Di1) - 2 * double(m.g));
  ReadPositive(in, "TxtDi2", m.Di2, page, "转子内径输入错误或没有输入，请重新输入");
  // Two-pole motors keep a third of the bore; the rotor's room is the bore typed.
  const float rotorBore = m.Di2;
  // With 2 poles an entered 6 is stored as 2, while rotorBore keeps 6 for the check against D2
  // below.
  if (r.PoleCount == 2) m.Di2 = StoreSingle(double(m.Di2) / 3);
  ReadPositive(in, "TxtS1", m.Q1, page, "定子槽数输入错误或没有输入，请重新输入");
  // For example, 36 slots with 4 poles and 3 phases give q1 = 36 / 4 / 3 = 3.
  m.SlotsPerPolePerPhase = StoreSingle(double(m.Q1) / r.PoleCount / r.PhaseCount);
  ReadPositive(in, "TxtS2", m.Q2, page, "转子槽数输入错误或没有输入，请重新输入");
  // Without room between the diameters no yoke is left; the diameter is the
  // value to correct, not the slot below it.
  if (m.D1 <= m.Di1) Refuse(page, "TxtD1", kOuterDiameterMessage);
  if (rotorBore >= m.D2) Refuse(page, "TxtDi2", kRotorInnerDiameterMessage);
}

void PrepareGradeAndLosses(DesignSession& session) {
  const DesignInput& in = session.input;
  RatedValues& r = session.state.rated;
  const double output = session.state.op.OutputPower;

  const auto grade = LaminationGradeIndex(in.grade);
  // FinishAcceptedRun dereferences this index again and relies on this check having passed.
  if (!grade) Refuse(kPageKeyDimensions, "CmbCL", "材料只能在列表中选择", false);
  r.SteelLossCoefficient = kLaminationGrades[*grade].lossCoefficient;

  // Loss defaults shrink just above 30 kW and recover towards large outputs.
  float k = StoreSingle(1 - 3 / (output / 10000));
  // k is 1 - 30000 / output. At 60 kW k is 0.5, so a motor that is not submersible gets a default
  // mechanical loss of 60000 × 0.0093 × 0.5 = 279 W and a stray loss of 600 W. At 30 kW or less k
  // is not positive and becomes 1.
  if (k <= 0) k = 1;

  r.MechanicalLoss = ReadSingle(in, "TxtPfw");
  if (r.MechanicalLoss <= 0) {
    const double share = in.cooling == CoolingMode::Submersible ? 0.0545 : 0.0093;
    r.MechanicalLoss = StoreSingle(output * share * k);
  }
  r.StrayLoss = ReadSingle(in, "TxtZahao");
  if (r.StrayLoss <= 0) r.StrayLoss = StoreSingle(output * 0.02 * k);
}

void PrepareEndRingAndConductor(DesignSession& session) {
  const DesignInput& in = session.input;
  RotorCage& c = session.state.cage;
  const int page = kPageKeyDimensions;
  struct RingEntry {
    std::string_view box;
    float RotorCage::*field;
    std::string_view message;
  };
  static constexpr RingEntry kRing[] = {
      {"TxtDri", &RotorCage::Dri, "端环尺寸Dri输入错误或没有输入，请重新输入"},
      {"TxtDre", &RotorCage::Dre, "端环尺寸Dre输入错误或没有输入，请重新输入"},
      {"Txtlr", &RotorCage::lr, "端环尺寸lr输入错误或没有输入，请重新输入"},
      {"Txthr", &RotorCage::hr, "端环尺寸hr输入错误或没有输入，请重新输入"},
  };
  // Each ring box is refused only when it is exactly zero. Negative entries pass here and are
  // caught by ComputeEndRing's derived checks, which need all four values read first.
  for (const RingEntry& e : kRing) {
    c.*e.field = ReadSingle(in, e.box);
    if (c.*e.field == 0) Refuse(page, e.box, e.message);
  }
  session.state.main.SK = ReadSingle(in, "TxtSK");
  ComputeEndRing(session);
  // The box value is scaled by 1e-6 before it is stored, so 0.0434 becomes 4.34e-8.
  c.RotorResistivity = StoreSingle(in.Value("TxtAl") * 1e-6);
  if (c.RotorResistivity == 0) {
    Refuse(page, "TxtAl", "转子导体电阻率输入错误或没有输入，请重新输入");
  }
}

// Carter factor t / (t - gamma g); an opening so wide that the denominator is
// not positive would give an infinite or negative effective air gap.
float CarterFactor(double pitch, double gamma, double g, int page, std::string_view box,
                   std::string_view message) {
  const double denominator = pitch - gamma * g;
  // Written as !(> 0) so that a NaN denominator is refused too. For example, t = 1.187, gamma =
  // 8.40 and g = 0.035 give 1.187 / 0.893 ≈ 1.33.
  if (!(denominator > 0)) Refuse(page, box, message);
  return StoreSingle(pitch / denominator);
}

void PreparePitchesAndAirGap(DesignSession& session) {
  const DesignInput& in = session.input;
  MainDimensions& m = session.state.main;
  const SlotDimensions& s = session.state.slots;
  const double g = m.g;

  m.PolePitch = StoreSingle(CheckedDiv(kPi * m.Di1, session.state.rated.PoleCount));
  m.StatorSlotPitch = StoreSingle(CheckedDiv(kPi * m.Di1, m.Q1));
  m.RotorSlotPitch = StoreSingle(CheckedDiv(kPi * m.D2, m.Q2));

  // The openings were stored by the slot steps, so this step must run after them. An opening of
  // 0.35 over g = 0.035 gives r = 10, so gamma is 100 / 11.9 ≈ 8.40 for the shaped formula and 100
  // / 15 ≈ 6.67 for an open or oblique-opening stator slot.
  const double r2 = CheckedDiv(double(s.b02), g);
  const float gamma2 = StoreSingle(r2 * r2 / (4.4 + 0.75 * r2));
  const bool doubleCage = in.doubleCage;
  // A rotor opening that is too wide is refused on the box the input actually uses: Txtb02s on the
  // double-cage page, or Txtb02 on the first rotor page.
  const float k2 = CarterFactor(m.RotorSlotPitch, gamma2, g,
                                doubleCage ? kPageDoubleCage : kPageRotorSlot,
                                doubleCage ? "Txtb02s" : "Txtb02",
                                "转子槽口宽度b02相对转子齿距过大，请重新输入");

  const double r1 = CheckedDiv(double(s.b01), g);
  const bool straight = in.statorShape == StatorSlotShape::OpenSlot ||
                        in.statorShape == StatorSlotShape::ObliqueOpening;
  const float gamma1 =
      StoreSingle(straight ? r1 * r1 / (5 + r1) : r1 * r1 / (4.4 + 0.75 * r1));
  const float k1 = CarterFactor(m.StatorSlotPitch, gamma1, g, kPageStatorSlot, "Txtb01",
                                "定子槽口宽度b01相对定子齿距过大，请重新输入");
  // Both Carter factors multiply the gap: 1.33 × 1.10 × 0.035 ≈ 0.051.
  m.EffectiveAirGap = StoreSingle(double(k1) * k2 * g);
}

float InsulationFactorOf(InsulationClass c) {
  switch (c) {
    case InsulationClass::ClassE: return 1.0f;
    case InsulationClass::ClassB: return 1.05f;
    case InsulationClass::ClassF: return 1.15f;
    case InsulationClass::ClassH: return 1.2f;
  }
  // An enum value not listed falls through to a factor of 1.
  return 1.0f;
}

float CoolingFactorOf(CoolingMode c) {
  switch (c) {
    case CoolingMode::Submersible: return 2.0f;
    case CoolingMode::SelfCooled: return 1.34f;
    case CoolingMode::FanCooled: return 1.67f;
    case CoolingMode::HighTemperature: return 1.0f;
  }
  return 1.0f;
}

// What an accepted run leaves behind: no field from an earlier run's shapes,
// the factors the settings defaults need, and what the engine must use.
void FinishAcceptedRun(DesignSession& session) {
  const DesignInput& in = session.input;
  DesignState& st = session.state;
  // Only here are the duct fields zeroed for a layout without ducts, since PrepareDucts returned
  // without touching them.
  if (in.ducts != DuctLayout::Aligned && in.ducts != DuctLayout::Staggered) {
    st.main.StatorDuctCount = st.main.RotorDuctCount = 0;
    st.main.StatorDuctWidth = st.main.RotorDuctWidth = 0;
  }
  // These dereferences run only after every slot step has accepted the input; for the single cage
  // that includes the refusal of a missing rotor shape.
  ClearUnusedStatorFields(st.slots, *in.statorShape);
  if (in.doubleCage) {
    ClearUnusedDoubleCageFields(st, *in.doubleCageShape);
  } else {
    ClearUnusedSingleCageFields(st, *in.rotorShape);
  }

  // A group without a selection leaves its factor as it was.
  if (in.insulation) st.rated.InsulationFactor = InsulationFactorOf(*in.insulation);
  if (in.cooling) st.rated.CoolingFactor = CoolingFactorOf(*in.cooling);

  st.rated.LaminationGradeIndex = static_cast<int16_t>(*LaminationGradeIndex(in.grade));
  RotorCage& c = st.cage;
  c.PreparedDoubleCage = in.doubleCage;
  // The shape field of the cage kind not in use gets a fixed value, so it never carries a
  // selection from the other group.
  c.PreparedRotorShape = in.doubleCage ? RotorSlotShape::Pear : *in.rotorShape;
  c.PreparedDoubleCageShape =
      in.doubleCage ? *in.doubleCageShape : DoubleCageShape::PearSingleDouble;
  // A missing construction selection counts as cast aluminium.
  c.PreparedRotorConstruction = in.rotorConstruction.value_or(RotorConstruction::CastAluminium);
}

}  // namespace

PrepareOutcome PrepareDesignInput(DesignSession& session,
                                  const InputSectionWriter& writeInputSection) {
  PrepareOutcome outcome;
  // The preparation rewrites the state and the input section from the input:
  // an input changed since the design in use ends it. Until it is accepted
  // nothing is prepared, so no command runs on a half-written state.
  EndDesignInUseIfFieldsChanged(session);
  // The prepared input is forgotten first, so InputAsPrepared fails for every command until
  // KeepPreparedInput runs at the end.
  ForgetPreparedInput(session);
  try {
    // The order matters. Rated data supplies the pole count and output read by the key dimensions
    // and losses. The key dimensions supply D2, Di2, Q1 and Q2 for the rotor and pitch steps. The
    // slot steps store the openings that the air gap reads.
    PrepareRatedData(session);
    PrepareDucts(session);
    PrepareKeyDimensions(session);
    PrepareGradeAndLosses(session);
    PrepareEndRingAndConductor(session);
    PrepareStatorSlot(session);
    if (session.input.doubleCage) {
      PrepareDoubleCageRotor(session);
    } else {
      PrepareSingleCageRotor(session);
    }
    PreparePitchesAndAirGap(session);
    FinishAcceptedRun(session);
    if (writeInputSection && !writeInputSection(session)) {
      // The input section may be cut short: no sheet may be built on it. A
      // file that could not be made or written says which and why.
      EndDesignInUse(session);
      // The status stays Failed, the outcome's default. A writer that throws StepFailure ends in
      // the generic catch below instead.
      const std::string untold = session.sheet.TakeUntoldFailures();
      outcome.message = untold.empty() ? std::string(kPrepareFailureMessage) : untold;
      return outcome;
    }
  } catch (const prepare::InputRefused& refused) {
    // A rejected run also ends the design in use, so commands refuse even though the state holds
    // its new values.
    EndDesignInUse(session);
    outcome.status = PrepareStatus::Rejected;
    outcome.rejection = refused.rejection;
    outcome.message = refused.rejection.message;
    return outcome;
  } catch (const std::exception&) {
    // StepFailure and anything else unexpected: stop where it happened, with
    // the state partly rewritten.
    EndDesignInUse(session);
    outcome.status = PrepareStatus::Failed;
    outcome.message = std::string(kPrepareFailureMessage);
    return outcome;
  }
  KeepPreparedInput(session);
  outcome.status = PrepareStatus::Accepted;
  return outcome;
}

}  // namespace merivant
