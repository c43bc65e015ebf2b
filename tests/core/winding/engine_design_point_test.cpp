// One design point through the engine: hand values of each group of
// formulas, the identities of a converged point, the iteration mechanics,
// the search's limits and keep-cheapest rule, failing steps and a realistic
// motor.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "winding/start_and_cost.h"
#include "winding/steel_lookup.h"

namespace merivant {
namespace {

using testing::CountingHooks;
using testing::FillSmallMotor;
using testing::ScriptedHost;

// One named check: the value the engine produced and the hand value it is held to.
struct Expected {
  const char* name;
  double actual;
  double expected;
};

// The tolerance scales with the expected value, so an expected zero demands an exact match. The
// default 1e-6 asks for about seven significant digits, which is close to what single-precision
// fields hold.
void ExpectAll(const std::vector<Expected>& rows, double relative = 1e-6) {
  for (const Expected& r : rows) {
    EXPECT_NEAR(r.actual, r.expected, relative * std::fabs(r.expected)) << r.name;
  }
}

// Each test builds a fresh EngineRun, so the session starts from the small motor and the hook
// counters start from zero. The counters then add up over repeated Compute calls on the same run.
struct EngineRun {
  DesignSession s;
  // Counts the sheets and reports the engine hands on through its hooks.
  CountingHooks follow;
  DesignPointOutcome outcome{};
  int messages = 0;
  int yields = 0;

  EngineRun() { FillSmallMotor(s); }
  // A new ScriptedHost is built from the modes at each call, so modes must be set before Compute.
  // messages and yields hold the last call's counts only.
  DesignPointOutcome Compute() {
    ScriptedHost host(s.state.modes);
    outcome = ComputeDesignPoint(s, host, follow.hooks);
    messages = host.messages;
    yields = host.yields;
    return outcome;
  }
};

// Hand values of the small motor (single-layer chain, 4 poles, D1 = 21 cm).
TEST(EngineHandValues, CoilEndsAndResistances) {
  EngineRun run;
  ASSERT_EQ(run.Compute(), DesignPointOutcome::Completed);
  const CircuitParameters& p = run.s.state.params;
  // The small motor's values hang together: sin^2 + cos^2 = 0.3424 + 0.6576 = 1, and l_av = 11.5 +
  // l_E = 27.8047. Also r2'* = R_B* + R_R* = 0.0151 + 0.0060 = 0.0211, and each per-unit
  // resistance is its ohm value times the same 0.012696.
  ExpectAll({
      {"sin alpha", p.CoilEndSin, 0.585146308},  // 1.56 / 2.666
      {"cos alpha", p.CoilEndCos, 0.810927749},
      {"tau_y", p.MeanCoilSpan, 12.4092913},  // pi x 15.8 / 4 x 9 / 9
      {"l_E", p.CoilEndLength, 16.3046951},   // 2 (0.954959 + 0.58 tau_y)
      {"f_d", p.CoilEndProjection, 4.21152544},
      {"l_av", p.HalfTurnLength, 27.8046951},
      {"K", p.ReferralFactor, 25183.7441},  // 3 (540 x 0.9598)^2 / 32
      {"R1", p.StatorResistance, 2.14705372},
      {"r1*", p.StatorResistancePu, 0.0272594541},
      {"R_B'", p.BarResistance, 1.19252431},
      {"R_B*", p.BarResistancePu, 0.0151405446},
      {"R_R'", p.RingResistance, 0.470345438},
      {"R_R*", p.RingResistancePu, 0.00597160682},
      {"r2'*", p.RotorResistancePu, 0.0211121514},
  });
}

TEST(EngineHandValues, BarResistanceOfEachCage) {
  struct Case {
    bool doubleCage;
    RotorConstruction construction;
    double barResistance;
  };
  // The double cage puts the single-cage value 1.1925 in parallel with the outer bar's 5.2130,
  // giving 1 / (0.8386 + 0.1918) = 0.9705. Copper bars scale either result by 1.04.
  const Case cases[] = {
      {false, RotorConstruction::CastAluminium, 1.19252431},
      {false, RotorConstruction::CopperBar, 1.24022532},      // x 1.04
      {true, RotorConstruction::CastAluminium, 0.970511794},  // parallel with 5.21303511
      {true, RotorConstruction::CopperBar, 1.0093323},        // parallel, then x 1.04
  };
  for (const Case& c : cases) {
    EngineRun run;
    RotorCage& cage = run.s.state.cage;
    cage.PreparedDoubleCage = c.doubleCage;
    cage.PreparedRotorConstruction = c.construction;
    cage.UpperCageBarArea = c.doubleCage ? 0.3f : 0.0f;
    // Every case gets the same tooth sections and heights, so only the cage and the construction
    // differ.
    run.s.state.sections.RotorToothOuterArea = 60;
    run.s.state.sections.RotorToothMiddleArea = 55;
    run.s.state.sections.RotorToothInnerArea = 50;
    run.s.state.core.RotorToothOuterHeight = 0.2f;
    run.s.state.core.RotorToothMiddleHeight = 0.3f;
    run.s.state.core.RotorToothInnerHeight = 1.5f;
    // The outcome is not checked; only the bar resistances are read.
    run.Compute();
    EXPECT_NEAR(run.s.state.params.BarResistance, c.barResistance, 1e-6 * c.barResistance)
        << c.doubleCage << " " << static_cast<int>(c.construction);
    if (c.doubleCage) {
      EXPECT_NEAR(run.s.state.params.OuterBarResistance, 5.21303511, 1e-6 * 5.2);
    }
  }
}

TEST(EngineHandValues, Reactances) {
  EngineRun run;
  ASSERT_EQ(run.Compute(), DesignPointOutcome::Completed);
  const CircuitParameters& p = run.s.state.params;
  // The harmonic reactances are divided by the saturation factor the run converged on, so it is
  // read back from the run rather than fixed.
  const double ks = run.s.state.magnetic.SaturationFactor;
  const double pi2 = kPi * kPi;
  // m q tau C_x / pi^2 / delta_ef, the common factor of the harmonic terms.
  const double harmonic = 3 * 3 * double(10.68f) * 0.0141042117 / pi2 / double(0.054f);
  // Float literals such as 0.9598f reproduce the single-precision inputs the engine stores, so the
  // double arithmetic here meets the same rounding.
  const double kdp2 = double(0.9598f) * double(0.9598f);
  // Most rows compare the engine's own fields with each other; the fixed numbers are the small
  // motor's hand values.
  ExpectAll({
      {"C_x", p.ReactanceCoefficient, 0.0141042117},
      {"lambda_s1", p.StatorSlotPermeanceSum, 1.2658},
      {"l_s1", p.StatorSlotLeakageLength, 11.5},
      {"X_s1*", p.StatorSlotReactancePu, 0.0177297741},
      // Full pitch: pi^2 (5 q^2 + 1) / (54 q^2) - K_dp1^2.
      {"Sigma_s", p.StatorHarmonicCoefficient, pi2 * 46 / 486 - kdp2},
      {"X_d1*", p.StatorHarmonicReactancePu, harmonic * p.StatorHarmonicCoefficient / ks},
      {"lambda_E1", p.StatorEndPermeance, 0.2 * double(p.CoilEndLength)},
      {"X_E1*", p.StatorEndReactancePu, 0.0119152786},
      {"lambda_s2", p.RotorSlotPermeanceSum, 1.98660004},  // 0.05 / 0.1 + 1.4866
      {"l_s2", p.RotorSlotLeakageLength, 11.5},
      {"X_s2*", p.RotorSlotReactancePu, 0.028837828},
      {"Sigma_R", p.RotorHarmonicCoefficient, 0.84175 / 64},
      {"X_d2*", p.RotorHarmonicReactancePu, harmonic * kdp2 * (0.84175 / 64) / ks},
      {"lambda_E2", p.RotorEndPermeance, 0.757 * double(10.9f) / 4},
      {"X_E2*", p.RotorEndReactancePu, 0.00694361096},
      {"X_sk*", p.SkewReactancePu,
       0.5 * std::pow(double(1.2f) / double(1.327f), 2) * p.RotorHarmonicReactancePu},
      {"X*", p.LeakageReactancePu, double(p.StatorLeakageReactancePu) + p.RotorLeakageReactancePu},
  });
}

TEST(EngineHandValues, Losses) {
  EngineRun run;
  ASSERT_EQ(run.Compute(), DesignPointOutcome::Completed);
  const DesignState& st = run.s.state;
  const LossResults& l = st.losses;
  // k_0 takes off the drop of the magnetising current across the stator leakage reactance: 1 -
  // I_m* times that reactance.
  const double k0 =
      1 - double(st.magnetic.MagnetisingCurrentPu) * st.params.StatorLeakageReactancePu;
  // The flux density is stored as float, scaled by 10 and stored again before the table lookup,
  // then scaled by 2.0 / 2.1. This reproduces each rounding step of the lookup.
  const auto ironLoss = [&](double tesla) {
    return steel::IronLossTableValue(StoreSingle(10 * double(StoreSingle(tesla)))) * 2.0 / 2.1;
  };
  // The no-load tooth and yoke densities scale the loaded ones by k_0 over the voltage drop
  // factor.
  const double toothB = k0 / st.currents.VoltageDropFactor * st.magnetic.StatorToothFluxDensity;
  const double yokeB = k0 / st.currents.VoltageDropFactor * st.magnetic.StatorYokeFluxDensity;
  // P_Fe weights the tooth loss by 3.0 and the yoke loss by 2.5, while the basic per-unit loss
  // takes both unweighted. Every per-unit loss here is over the 5500 base.
  ExpectAll({
      {"k_0", l.NoLoadEmfFactor, k0},
      {"B_t0", l.NoLoadToothFluxDensity, toothB},
      {"p_t", l.ToothSpecificLoss, ironLoss(toothB)},
      {"p_j", l.YokeSpecificLoss, ironLoss(yokeB)},
      {"V_t", l.StatorToothVolume, 375.657043},  // 4 x 54.38 x 1.727
      {"V_j", l.StatorYokeVolume, 1202.39038},   // 2 x 4 x 19.96 x 7.53
      {"P_Fe", l.IronLoss,
       (3.0 * l.ToothSpecificLoss * l.StatorToothVolume +
        2.5 * l.YokeSpecificLoss * l.StatorYokeVolume) /
           1000},
      {"p_Fe,b*", l.BasicIronLossPu,
       (double(l.ToothSpecificLoss) * l.StatorToothVolume +
        double(l.YokeSpecificLoss) * l.StatorYokeVolume) /
           1000 / 5500},
      {"p_Cu1*", l.StatorCopperLossPu,
       std::pow(double(st.currents.PhaseCurrentPu), 2) * st.params.StatorResistancePu},
      {"P_Cu2", l.RotorCopperLoss, 5500 * l.RotorCopperLossPu},
      {"p_fw*", l.MechanicalLossPu, 51.0 / 5500},
      {"p_s*", l.StrayLossPu, 110.0 / 5500},
      {"sum p*", l.TotalLossPu,
       double(l.StatorCopperLossPu) + l.RotorCopperLossPu + l.IronLossPu + l.MechanicalLossPu +
           l.StrayLossPu},
  });
}

TEST(EngineHandValues, CoilEndByWindingTypeAndPoles) {
  struct Case {
    WindingType type;
    int16_t poles;
    double spanFactor;  // l_E = 2 (d + factor x tau_y); 0: the lap form
  };
  const Case cases[] = {
      {WindingType::SingleLayerChain, 4, 0.58},
      {WindingType::SingleLayerCrossed, 6, 0.7},
      {WindingType::SingleLayerConcentric, 8, 0.8},
      {WindingType::DoubleLayerLap, 4, 0},
  };
  // Straight extension for the small motor's D1 of 21 cm: 0.55 + (21/33)^2 = 0.95496, the 0.954959
  // of the hand values.
  const double d = 0.55 + std::pow(21.0 / 33.0, 2);
  for (const Case& c : cases) {
    EngineRun run;
    // Each winding type runs with its own pole count, which changes tau_y. The expected l_E is
    // therefore rebuilt from the run's own span.
    run.s.settings.windingType = c.type;
    run.s.state.rated.PoleCount = c.poles;
    run.Compute();
    const CircuitParameters& p = run.s.state.params;
    const double span = p.MeanCoilSpan;
    // The lap form uses half the span over cos alpha in place of a fixed span factor.
    const double le =
        c.spanFactor == 0 ? 2 * (d + span / 2 / p.CoilEndCos) : 2 * (d + c.spanFactor * span);
    const double len = p.CoilEndLength;
    double permeance = 0;
    // The chain's end permeance grows with l_E alone. Crossed and concentric windings first take
    // off 0.64 tau_y, and the lap form depends on K_dp1^2 and the end projection.
    switch (c.type) {
      case WindingType::SingleLayerChain:
        permeance = 0.2 * len;
        break;
      case WindingType::SingleLayerCrossed:
        permeance = 0.67 * (len - 0.64 * span);
        break;
      case WindingType::SingleLayerConcentric:
        permeance = 0.47 * (len - 0.64 * span);
        break;
      case WindingType::DoubleLayerLap:
        permeance = 1.2 * std::pow(double(0.9598f), 2) * (3 + 0.5 * p.CoilEndProjection);
        break;
    }
    EXPECT_NEAR(len, le, 1e-5 * le) << static_cast<int>(c.type);
    EXPECT_NEAR(p.StatorEndPermeance, permeance, 1e-5 * permeance) << static_cast<int>(c.type);
  }
}

TEST(EngineHandValues, StraightExtensionOfTheCoil) {
  struct Case {
    float d1;
    WireKind wire;
    double extension;
  };
  // At D1 = 20, water-resistant wire gives 3.7625, four times the enamelled 0.940625. The larger
  // cores give 2.3, 3.1 and 3.3.
  const Case cases[] = {
      {20, WireKind::Enamelled, 0.940625},  // 0.55 + (20/32)^2
      {20, WireKind::WaterResistant, 3.7625}, {26.5f, WireKind::Enamelled, 2.3},
      {40, WireKind::Enamelled, 3.1},         {50, WireKind::Enamelled, 3.3},
  };
  for (const Case& c : cases) {
    EngineRun run;
    run.s.state.main.D1 = c.d1;
    run.s.settings.wireKind = c.wire;
    run.Compute();
    const CircuitParameters& p = run.s.state.params;
    // The extension is recovered as l_E / 2 - 0.58 tau_y, the chain form, because the small motor
    // winds a single-layer chain. The tolerance here is absolute, not relative.
    EXPECT_NEAR(double(p.CoilEndLength) / 2 - 0.58 * p.MeanCoilSpan, c.extension, 2e-6) << c.d1;
  }
}

TEST(EngineHandValues, MissingSlotWidthsAreTakenFromTheShapeAndKept) {
  EngineRun round;
  // rs = 0 with bs2 = 0.8 is filled in as 0.4, half of bs2, and written back into the slots.
  round.s.state.slots.rs = 0;
  round.s.state.slots.bs2 = 0.8f;
  round.Compute();
  EXPECT_FLOAT_EQ(round.s.state.slots.rs, 0.4f);

  // With ducts a zero bs becomes 2 rs for the stator, and br1 2 r2 for the rotor.
  EngineRun ducts;
  // Aligned ducts, two stator ducts of width 1, shorten the stator leakage length; the rotor keeps
  // 11.5.
  ducts.s.input.ducts = DuctLayout::Aligned;
  ducts.s.state.main.StatorDuctCount = 2;
  ducts.s.state.main.StatorDuctWidth = 1;
  ducts.s.state.slots.rs = 0.45f;
  ducts.Compute();
  EXPECT_FLOAT_EQ(ducts.s.state.slots.bs, 0.9f);
  EXPECT_FLOAT_EQ(ducts.s.state.slots.br1, 0.4f);
  // With bs = 0.9, ratio = 2.2222 and ratio / (5 + ratio) = 0.3077. The length is then 11.5 - 2 x
  // 0.3077 = 10.885, with the quotient rounded to float first.
  const double ratio = 2.0 / double(0.9f);
  EXPECT_NEAR(ducts.s.state.params.StatorSlotLeakageLength,
              11.5 - 2 * double(StoreSingle(ratio * 1 / (5 + ratio))), 1e-5);
  EXPECT_FLOAT_EQ(ducts.s.state.params.RotorSlotLeakageLength, 11.5f);  // no rotor ducts
}

// Any converged point of any rotor kind.
void ExpectIdentities(const DesignState& st, const std::string& what) {
  const PerformanceResults& p = st.perf;
  const double eta = p.Efficiency;
  // In per unit, the input power is cos phi times I_1* and the output is 1, so cos phi x eta x
  // I_1* must come to 1.
  EXPECT_NEAR(double(p.PowerFactor) * eta * st.currents.PhaseCurrentPu, 1.0, 3e-7) << what;
  EXPECT_NEAR(p.InputPower, st.op.OutputPower / eta, 1e-6 * p.InputPower) << what;
  // Synchronous speed is 120 f / p, which is 1500 rpm for 4 poles at 50 Hz, less the slip.
  EXPECT_NEAR(p.Speed, 120.0 / st.rated.PoleCount * st.rated.Frequency * (1 - double(p.Slip)),
              1e-6 * p.Speed)
      << what;
  EXPECT_NEAR(eta, 1 - double(st.losses.TotalLossPu) / st.losses.InputPowerPu, 1e-7) << what;
  const WeightsAndCosts& c = st.costs;
  // Costs are compared exactly: the three parts are summed in double and stored once as float, so
  // the check matches that rounding only.
  EXPECT_EQ(c.MaterialCost, static_cast<float>(double(c.RotorConductorCost) + c.LaminationCost +
                                               c.WindingConductorCost))
      << what;
  // The winding cost is its weight times 20, the by-weight price.
  EXPECT_EQ(c.WindingConductorCost, static_cast<float>(double(c.WindingWeight) * 20)) << what;
}

TEST(EngineIdentities, HoldForEveryRotorKind) {
  struct Case {
    const char* name;
    RotorSlotShape shape;
    bool doubleCage;
    DoubleCageShape cageShape;
  };
  const Case cases[] = {
      {"pear", RotorSlotShape::Pear, false, {}},
      {"oblique opening", RotorSlotShape::ObliqueOpening, false, {}},
      {"flat bottom", RotorSlotShape::FlatBottom, false, {}},
      {"T-shape", RotorSlotShape::TShape, false, {}},
      {"knife", RotorSlotShape::Knife, false, {}},
      {"half T", RotorSlotShape::HalfT, false, {}},
      {"round", RotorSlotShape::Round, false, {}},
      {"pear single-double", RotorSlotShape::Pear, true, DoubleCageShape::PearSingleDouble},
      {"round double", RotorSlotShape::Pear, true, DoubleCageShape::RoundDouble},
  };
  // Each rotor kind starts from a fresh baseline input with only the shape and cage fields
  // changed.
  for (const Case& c : cases) {
    DesignSession s;
    s.input = testing::BaselineMotorInput();
    s.input.rotorShape = c.shape;
    s.input.doubleCage = c.doubleCage;
    s.input.doubleCageShape = c.cageShape;
    // The steps run in the order the engine needs: prepare the input, load the settings, enter tab
    // 1, compute the winding factors, then design at a length. Each helper must report no error,
    // or the case stops.
    ASSERT_EQ(PrepareDesignInput(s).status, PrepareStatus::Accepted) << c.name;
    LoadDesignSettings(s);
    s.settings.currentTab = 1;
    ASSERT_FALSE(RunTabOneEntry(s)) << c.name;
    ASSERT_FALSE(ComputeWindingFactors(s)) << c.name;
    // The stack length and design tooth flux density are fixed, so every rotor kind is designed at
    // the same point.
    s.state.winding.StackLength = 11.5f;
    s.state.winding.DesignToothFluxDensity = 15500;
    ScriptedHost host(s.state.modes);
    CountingHooks follow;
    const DesignStepResult step = DesignAtLength(s, host, follow.hooks);
    ASSERT_EQ(step.point, DesignPointOutcome::Completed) << c.name;
    // A completed manual point hands on exactly one sheet.
    EXPECT_EQ(follow.sheets, 1) << c.name;
    ExpectIdentities(s.state, c.name);
    const PerformanceResults& p = s.state.perf;
    // Starting current and torque of a cage motor, for every kind of bar.
    EXPECT_GT(p.StartingCurrent / p.PhaseCurrent, 3.0f) << c.name;
    EXPECT_LT(p.StartingCurrent / p.PhaseCurrent, 12.0f) << c.name;
    EXPECT_GT(p.StartingTorqueRatio, 0.5f) << c.name;
    EXPECT_LT(p.StartingTorqueRatio, 6.0f) << c.name;
  }
}

TEST(EngineMechanics, EmfSeedFromItsBox) {
  struct Case {
    const char* text;
    float seed;
  };
  // Empty, unreadable and negative texts all fall back to 0.9237; only a positive number replaces
  // the seed.
  const Case cases[] = {{"", 0.9237f}, {"abc", 0.9237f}, {"-0.5", 0.9237f}, {"0.93", 0.93f}};
  for (const Case& c : cases) {
    EngineRun run;
    run.s.settings.SetText("TxtKe", c.text);
    float seenAtFirstPass = 0;
    ScriptedHost host(run.s.state.modes);
    host.onYield = [&](int k) {
      // The EMF factor is read at the second yield, where the test expects the seed still in
      // place.
      if (k == 2) seenAtFirstPass = run.s.state.magnetic.EmfFactor;
    };
    ComputeDesignPoint(run.s, host, run.follow.hooks);
    EXPECT_EQ(seenAtFirstPass, c.seed) << c.text;
  }
}

TEST(EngineMechanics, SaturationSeedFromItsBoxExceptInTheSearch) {
  struct Case {
    const char* text;
    float powerFactor;
    bool searching;
    float previous;  // the value the previous candidate ended with
    float fs;        // F_s of the first saturation pass
  };
  // In the search, a previous K_s of 1.45 is kept and gives F_s = 1.786 - 0.26 x 1.45 = 1.409.
  // Outside the search, the box's 1.52 replaces the cos phi seed and moves F_s from 1.4556 to
  // 1.3948.
  const Case cases[] = {
      {"默认", 0.85f, false, 0, 1.4556f},  // 2.14 - 0.85 = 1.29
      {"1.52", 0.85f, false, 0, 1.3948f},
      {"1.52", 0.85f, true, 1.45f, StoreSingle(1.786 - 0.26 * double(1.45f))},
      {"1.52", 0.85f, true, 0, 1.4556f},  // nothing to keep: from cos phi
  };
  for (const Case& c : cases) {
    EngineRun run;
    run.s.settings.SetText("TxtKs", c.text);
    // A rated cos phi of 0.85 gives the seed wherever no box value applies.
    run.s.state.rated.RatedPowerFactor = c.powerFactor;
    run.s.state.modes.OptimisingMode = c.searching;
    run.s.state.magnetic.SaturationFactor = c.previous;
    // The first steel lookup of the first saturation pass (one more yield in
    // the search).
    const int firstLookup = c.searching ? 4 : 3;
    float seen = 0;
    ScriptedHost host(run.s.state.modes);
    host.onYield = [&](int k) {
      if (k == firstLookup) seen = run.s.state.magnetic.WaveAmplitudeFactor;
    };
    ComputeDesignPoint(run.s, host, run.follow.hooks);
    EXPECT_NEAR(seen, c.fs, 1e-6) << c.text << " " << c.searching;
  }
}

// Modes of the callers: the message belongs to the manual commands and the
// performance point, never to the search or the curves.
struct ModeCase {
  const char* name;
  bool optimising, powerPoint, curve;
  int messages;
};
const ModeCase kModes[] = {
    {"manual", false, false, false, 1},
    {"power point", false, true, false, 1},
    {"search", true, false, false, 0},
    {"curves", false, false, true, 0},
};

void SetModes(RunModes& m, const ModeCase& c) {
  m.OptimisingMode = c.optimising;
  m.PowerPointMode = c.powerPoint;
  m.CurveMode = c.curve;
}

TEST(EngineMechanics, ThreeHundredPassesThenTheNonConvergenceEnding) {
  for (const ModeCase& c : kModes) {
    EngineRun run;
    SetModes(run.s.state.modes, c);
    // A best cost of 1e8 keeps the search from refusing on price, so only the failing iteration
    // decides the outcome.
    run.s.state.best.BestMaterialCost = 1e8f;
    run.s.state.sections.AirGapArea = 0;  // K_s' cannot be computed
    EXPECT_EQ(run.Compute(), DesignPointOutcome::NotConverged) << c.name;
    // The saturation counter reads 301 when the iteration gives up.
    EXPECT_EQ(run.s.state.magnetic.SaturationIterationCount, 301) << c.name;
    EXPECT_EQ(run.messages, c.messages) << c.name;
    // A point that did not converge hands on neither a sheet nor a report, in any mode.
    EXPECT_EQ(run.follow.sheets + run.follow.reports, 0) << c.name;
  }
}

TEST(EngineMechanics, CancelAtAGivenYield) {
  for (const ModeCase& c : kModes) {
    // Cancelling at each of these early yields, in every mode, gives Cancelled, no message and
    // nothing handed on.
    for (int k : {1, 2, 3, 5, 9}) {
      EngineRun run;
      SetModes(run.s.state.modes, c);
      ScriptedHost host(run.s.state.modes);
      host.cancelAtYield = k;
      EXPECT_EQ(ComputeDesignPoint(run.s, host, run.follow.hooks), DesignPointOutcome::Cancelled)
          << c.name << " " << k;
      EXPECT_EQ(host.messages, 0) << c.name << " " << k;
      EXPECT_EQ(run.follow.sheets + run.follow.reports, 0) << c.name << " " << k;
      if (c.curve) { EXPECT_EQ(host.clears, 1) << k; }  // the curve picture is cleared
    }
  }
  // In the search the extra yield of each EMF pass stops it before the flux.
  EngineRun search;
  search.s.state.modes.OptimisingMode = true;
  search.s.state.magnetic.MainFlux = 0.5f;
  ScriptedHost host(search.s.state.modes);
  host.cancelAtYield = 2;
  EXPECT_EQ(ComputeDesignPoint(search.s, host, search.follow.hooks), DesignPointOutcome::Cancelled);
  // The flux keeps the 0.5 set before the run, so no flux step ran.
  EXPECT_EQ(search.s.state.magnetic.MainFlux, 0.5f);
}

TEST(EngineMechanics, CancelDuringTheLastLookupsGivesNoResult) {
  // The last yield of the design point is the yoke lookup of its final
  // efficiency pass; the lookup then leaves stale outputs behind.
  EngineRun dry;
  // A curve run ends before the starting performance, so its yield count reaches only the last
  // lookup of the rated point.
  dry.s.state.modes.CurveMode = true;
  ASSERT_EQ(dry.Compute(), DesignPointOutcome::Completed);
  for (bool searching : {false, true}) {
    EngineRun run;
    run.s.state.modes.OptimisingMode = searching;
    run.s.state.best.BestMaterialCost = 1e8f;
    ScriptedHost host(run.s.state.modes);
    // In the search each EMF pass adds one yield, so the dry run's EMF pass count is added to
    // reach the same lookup.
    host.cancelAtYield = dry.yields + (searching ? dry.s.state.magnetic.EmfIterationCount : 0);
    EXPECT_EQ(ComputeDesignPoint(run.s, host, run.follow.hooks), DesignPointOutcome::Cancelled);
    EXPECT_EQ(run.follow.sheets, 0);
    // Cancelling there leaves the best cost at 1e8: the cancelled candidate is not kept.
    EXPECT_EQ(run.s.state.best.BestMaterialCost, 1e8f);
  }
}

TEST(EngineMends, MeaninglessReferencesEndAsNotConverged) {
  struct Case {
    const char* name;
    void (*spoil)(DesignState&);
  };
  const Case cases[] = {
      // r1* near 27: the voltage drop exceeds the phase voltage.
      {"1 - epsilon below zero", [](DesignState& st) { st.winding.WindingResistivity = 2170; }},
      {"assumed efficiency below zero", [](DesignState& st) { st.rated.RatedEfficiency = -0.5f; }},
      {"assumed efficiency zero", [](DesignState& st) { st.rated.RatedEfficiency = 0; }},
  };
  // Every spoiled reference runs in all four modes; the message count follows kModes.
  for (const Case& c : cases) {
    for (const ModeCase& m : kModes) {
      EngineRun run;
      SetModes(run.s.state.modes, m);
      run.s.state.best.BestMaterialCost = 1e8f;
      c.spoil(run.s.state);
      EXPECT_EQ(run.Compute(), DesignPointOutcome::NotConverged) << c.name << ", " << m.name;
      EXPECT_EQ(run.messages, m.messages) << c.name << ", " << m.name;
      EXPECT_EQ(run.follow.sheets + run.follow.reports, 0) << c.name << ", " << m.name;
      // It ends at the first test that meets the meaningless value.
      EXPECT_EQ(run.s.state.currents.EfficiencyIterationCount, 1) << c.name << ", " << m.name;
      EXPECT_LE(run.s.state.magnetic.EmfIterationCount, 2) << c.name << ", " << m.name;
    }
  }
}

TEST(EngineHandOver, FollowUpByMode) {
  for (const ModeCase& c : kModes) {
    // The search is left out here; EngineSearch covers its keep-or-refuse rule.
    if (c.optimising) continue;
    EngineRun run;
    SetModes(run.s.state.modes, c);
    // -1 marks the starting current as not computed, so a positive value afterwards shows the
    // starting performance ran.
    run.s.state.perf.StartingCurrent = -1;
    EXPECT_EQ(run.Compute(), DesignPointOutcome::Completed) << c.name;
    EXPECT_EQ(run.follow.reports, c.powerPoint ? 1 : 0) << c.name;
    // A power point hands on one report and no sheet, curves hand on neither, and a manual run
    // hands on one sheet.
    EXPECT_EQ(run.follow.sheets, c.powerPoint || c.curve ? 0 : 1) << c.name;
    // Only the manual path computes the starting performance.
    EXPECT_EQ(run.s.state.perf.StartingCurrent > 0, !c.powerPoint && !c.curve) << c.name;
  }
}

TEST(EngineSearch, LimitsAndKeepCheapest) {
  struct Case {
    const char* name;
    const char* box;
    const char* text;
    float best;  // BestMaterialCost before the candidate
    DesignPointOutcome outcome;
    bool startingComputed;
  };
  const Case cases[] = {
      {"accepted and cheaper", "", "", 1e8f, DesignPointOutcome::Completed, true},
      {"thermal load", "TxtAJ", "1000", 1e8f, DesignPointOutcome::Refused, false},
      {"current density", "TxtAmmn", "", 1e8f, DesignPointOutcome::Refused, false},
      {"speed", "TxtNn", "1480", 1e8f, DesignPointOutcome::Refused, false},
      {"maximum torque", "TxtTmax", "3.5", 1e8f, DesignPointOutcome::Refused, false},
      {"power factor", "TxtCosn", "0.83", 1e8f, DesignPointOutcome::Refused, false},
      {"efficiency", "TxtEffn", "88.5", 1e8f, DesignPointOutcome::Refused, false},
      {"starting current", "TxtIst", "50", 1e8f, DesignPointOutcome::Refused, true},
      {"starting torque", "TxtTst", "3.2", 1e8f, DesignPointOutcome::Refused, true},
      {"not cheaper", "", "", 100, DesignPointOutcome::Refused, true},
  };
  for (const Case& c : cases) {
    EngineRun run;
    run.s.state.modes.OptimisingMode = true;
    run.s.state.best.BestMaterialCost = c.best;
    run.s.state.perf.StartingCurrent = -1;
    // A loose starting-current limit of 60 and an assumed power factor of 0.8 let the accepted
    // case pass. Each other case is then refused by the one limit it tightens.
    run.s.settings.SetText("TxtIst", "60");
    run.s.input.SetText("TxtCosn", "0.8");
    // The rated power factor and efficiency belong to the design input, while every other limit is
    // a settings box. An empty box name changes nothing.
    if (std::string(c.box) == "TxtCosn" || std::string(c.box) == "TxtEffn") {
      run.s.input.SetText(c.box, c.text);
    } else if (*c.box != '\0') {
      run.s.settings.SetText(c.box, c.text);
    }
    EXPECT_EQ(run.Compute(), c.outcome) << c.name;
    // The starting limits refuse a candidate only after its starting performance is computed; the
    // other limits refuse it before that.
    EXPECT_EQ(run.s.state.perf.StartingCurrent > 0, c.startingComputed) << c.name;
    const bool kept = c.outcome == DesignPointOutcome::Completed;
    EXPECT_EQ(run.follow.sheets, kept ? 1 : 0) << c.name;
    // The best cost moves only to a kept candidate's material cost; a refused candidate leaves it
    // as it was.
    EXPECT_EQ(run.s.state.best.BestMaterialCost, kept ? run.s.state.costs.MaterialCost : c.best)
        << c.name;
    // The search shows no message, whether it keeps or refuses a candidate.
    EXPECT_EQ(run.messages, 0) << c.name;
  }
}

TEST(EngineSearch, AnEqualCostIsNotCheaper) {
  EngineRun first;
  first.s.state.modes.OptimisingMode = true;
  first.s.settings.SetText("TxtIst", "60");
  first.s.input.SetText("TxtCosn", "0.8");
  first.s.state.best.BestMaterialCost = 1e8f;
  ASSERT_EQ(first.Compute(), DesignPointOutcome::Completed);
  const float cost = first.s.state.costs.MaterialCost;
  ASSERT_EQ(first.s.state.best.BestMaterialCost, cost);
  // The same candidate again meets its own cost.
  EXPECT_EQ(first.Compute(), DesignPointOutcome::Refused);
  EXPECT_EQ(first.follow.sheets, 1);
  // Raising the best cost by one float step above the candidate's cost is enough to keep it again.
  // The sheet count reaches 2 because the run's counters persist across calls.
  first.s.state.best.BestMaterialCost = std::nextafter(cost, 1e9f);
  EXPECT_EQ(first.Compute(), DesignPointOutcome::Completed);
  EXPECT_EQ(first.follow.sheets, 2);
}

TEST(EngineSearch, OutsideTheSearchTheSheetIgnoresTheStartingLimits) {
  EngineRun run;
  // Limits of 10 and 9 would refuse a search candidate, yet a manual run still hands on its sheet.
  run.s.settings.SetText("TxtIst", "10");
  run.s.settings.SetText("TxtTst", "9");
  EXPECT_EQ(run.Compute(), DesignPointOutcome::Completed);
  EXPECT_EQ(run.follow.sheets, 1);
}

TEST(EngineCost, WireLengthWeightAndPriceBasis) {
  struct Case {
    WireKind wire;
    ConductorPriceBasis basis;
  };
  const Case cases[] = {
      {WireKind::Enamelled, ConductorPriceBasis::ByWeight},
      {WireKind::Enamelled, ConductorPriceBasis::ByLength},
      {WireKind::WaterResistant, ConductorPriceBasis::ByLength},
  };
  for (const Case& c : cases) {
    EngineRun run;
    run.s.settings.wireKind = c.wire;
    run.s.settings.conductorPrice = c.basis;
    ASSERT_EQ(run.Compute(), DesignPointOutcome::Completed);
    const WeightsAndCosts& w = run.s.state.costs;
    // Whole centimetres of wire in metres; water-resistant wire adds the 21 of D1.
    const double length = IntFloor(double(run.s.state.params.HalfTurnLength) * 45 * 36) / 100 +
                          (c.wire == WireKind::WaterResistant ? 21 : 0);
    // The weight is the length times 1.5175 times 9.2 over 1000, so 450.43 m of enamelled wire
    // weighs 6.288.
    const double weight = double(w.WireLength) * double(1.5175f) * 9.2 / 1000;
    // By weight, the price is 20 per unit of weight; by length, it is 0.5 per metre. The same
    // enamelled wire therefore costs 125.8 or 225.2.
    const double price = c.basis == ConductorPriceBasis::ByWeight ? double(w.WindingWeight) * 20
                                                                  : double(w.WireLength) * 0.5;
    ExpectAll({{"wire length", w.WireLength, length},
               {"winding weight", w.WindingWeight, weight},
               {"winding cost", w.WindingConductorCost, price}});
    // l_av = 27.8047 times 1620 is 45043.6, floored to 45043 and divided by 100 to give 450.43.
    if (c.wire == WireKind::Enamelled) { EXPECT_FLOAT_EQ(w.WireLength, 450.43f); }  // Int(50052.45)
  }
}

// Outputs that the sheet, the summaries and the search read.
std::vector<Expected> Outputs(const DesignState& st) {
  const MagneticCircuit& m = st.magnetic;
  const PerformanceResults& p = st.perf;
  const LossResults& l = st.losses;
  const CircuitParameters& c = st.params;
  // Callers read only the names and actual values, to check that each output is finite; the zeros
  // are never compared.
  return {
      {"Phi", m.MainFlux, 0},
      {"K_s", m.SaturationFactor, 0},
      {"K_s'", m.CalculatedSaturationFactor, 0},
      {"B_t1", m.StatorToothFluxDensity, 0},
      {"B_delta", m.AirGapFluxDensity, 0},
      {"F", m.TotalMmf, 0},
      {"I_m*", m.MagnetisingCurrentPu, 0},
      {"r1*", c.StatorResistancePu, 0},
      {"r2*", c.RotorResistancePu, 0},
      {"X*", c.LeakageReactancePu, 0},
      {"P_Fe", l.IronLoss, 0},
      {"p_Cu2*", l.RotorCopperLossPu, 0},
      {"p_Fe,b*", l.BasicIronLossPu, 0},
      {"I_1", p.PhaseCurrent, 0},
      {"A J", p.ThermalLoad, 0},
      {"eta", p.Efficiency, 0},
      {"cos phi", p.PowerFactor, 0},
      {"s", p.Slip, 0},
      {"n", p.Speed, 0},
      {"T_m*", p.MaxTorqueRatio, 0},
      {"I_st", p.StartingCurrent, 0},
      {"T_st*", p.StartingTorqueRatio, 0},
      {"cost", st.costs.MaterialCost, 0},
  };
}

TEST(EngineSteps, AFailingStepKeepsItsTarget) {
  EngineRun run;
  // A converged run comes first, so the flux that the failing step should keep is known.
  ASSERT_EQ(run.Compute(), DesignPointOutcome::Completed);
  const float flux = run.s.state.magnetic.MainFlux;
  // Without turns the flux step divides by zero: the flux stays, and the
  // rest goes on with it.
  run.s.state.winding.TurnsPerPhase = 0;
  run.Compute();
  EXPECT_EQ(run.s.state.magnetic.MainFlux, flux);
  // Every output must still be finite, since the run goes on with the kept flux.
  for (const Expected& o : Outputs(run.s.state)) EXPECT_TRUE(std::isfinite(o.actual)) << o.name;
}

// The iteration whose pass a spoil is aimed at.
enum class Iteration { Emf, Saturation, Efficiency, Starting };

// The pass counters at one yield of a run.
struct YieldMark {
  // Counter values at one yield; comparing them with the next yield's values shows whether a pass
  // began.
  int emf, saturation, efficiency;
  bool rated;  // after the rated performance: the starting iteration
};

// The yields (1-based) at which the passes of an iteration start, those of
// the saturation and efficiency iterations in the kept EMF pass: a yield
// after which the iteration's counter goes up, or in the starting iteration
// each of its yields.
std::vector<int> PassStarts(const std::vector<YieldMark>& marks, Iteration iteration) {
  std::vector<int> starts;
  // The last mark's EMF count is the pass the design keeps.
  const int keptEmf = marks.back().emf;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const YieldMark& a = marks[i];
    if (iteration == Iteration::Starting) {
      if (a.rated) starts.push_back(static_cast<int>(i) + 1);
      continue;
    }
    // The last mark has no successor, and rated marks belong to the starting iteration, so neither
    // can start an earlier iteration's pass.
    if (i + 1 == marks.size() || a.rated) continue;
    const YieldMark& b = marks[i + 1];
    const bool inKeptEmfPass = a.emf == keptEmf && b.emf == keptEmf;
    if ((iteration == Iteration::Emf && b.emf == a.emf + 1) ||
        (iteration == Iteration::Saturation && inKeptEmfPass &&
         b.saturation == a.saturation + 1) ||
        (iteration == Iteration::Efficiency && inKeptEmfPass &&
         b.efficiency == a.efficiency + 1)) {
      starts.push_back(static_cast<int>(i) + 1);
    }
  }
  return starts;
}

// One step fails in one pass and is mended at the next yield. A pass that its
// iteration then repeats is forgotten with the failure: all its values are
// computed again and the point is a design. A failure in the pass the design
// keeps makes it no design.
TEST(EngineSteps, OnlyTheKeptPassOfAnIterationCountsItsFailedSteps) {
  struct Case {
    const char* name;
    Iteration iteration;
    bool keptPass;  // else the first pass, which the iteration repeats
    void (*seed)(DesignSession&);  // so that the iteration takes several passes
    void (*spoil)(DesignState&, const DesignState& converged);
  };
  // Seeds far from the converged values make each iteration take more than one pass, so a first
  // pass and a kept pass both exist.
  const auto noSeed = [](DesignSession&) {};
  const auto farEmfSeed = [](DesignSession& s) { s.settings.SetText("TxtKe", "0.7"); };
  const auto farEfficiencySeed = [](DesignSession& s) { s.state.rated.RatedEfficiency = 0.6f; };
  const auto farStartingSeed = [](DesignSession& s) { s.settings.SetText("TxtIst", "500"); };
  // The flux divides by the turns and keeps the converged flux.
  const auto spoilFlux = [](DesignState& st, const DesignState& converged) {
    st.winding.TurnsPerPhase = 0;
    st.magnetic.MainFlux = converged.magnetic.MainFlux;
  };
  // The tooth flux density divides by the tooth section.
  const auto spoilTooth = [](DesignState& st, const DesignState&) {
    st.sections.StatorToothArea = 0;
  };
  // The leakage reactive current overflows.
  const auto spoilLeakage = [](DesignState& st, const DesignState&) {
    st.params.LeakageReactancePu = 1e30f;
  };
  // The reduction of the stator opening's permeance divides by the opening;
  // it keeps the pass before's value, so the kept pass still converges.
  const auto spoilStarting = [](DesignState& st, const DesignState&) { st.slots.b01 = 0; };
  const Case cases[] = {
      {"EMF, repeated", Iteration::Emf, false, farEmfSeed, spoilFlux},
      {"EMF, kept", Iteration::Emf, true, farEmfSeed, spoilFlux},
      {"saturation, repeated", Iteration::Saturation, false, noSeed, spoilTooth},
      {"saturation, kept", Iteration::Saturation, true, noSeed, spoilTooth},
      {"efficiency, repeated", Iteration::Efficiency, false, farEfficiencySeed, spoilLeakage},
      {"efficiency, kept", Iteration::Efficiency, true, farEfficiencySeed, spoilLeakage},
      {"starting, repeated", Iteration::Starting, false, farStartingSeed, spoilStarting},
      {"starting, kept", Iteration::Starting, true, farStartingSeed, spoilStarting},
  };
  for (const Case& c : cases) {
    for (const ModeCase& m : {kModes[0], kModes[3]}) {
      // The curves end before the starting performance.
      if (m.curve && c.iteration == Iteration::Starting) continue;
      SCOPED_TRACE(::testing::Message() << c.name << ", " << m.name);

      // The undisturbed run: where the passes start, and the converged values.
      DesignSession reference;
      // The reference run uses the same prepared baseline, seed and modes, so its yields line up
      // with the spoiled run's.
      ASSERT_TRUE(testing::PrepareBaselineMotor(reference));
      c.seed(reference);
      SetModes(reference.state.modes, m);
      ScriptedHost referenceHost(reference.state.modes);
      std::vector<YieldMark> marks;
      // Each yield of the reference records the pass counters; a positive speed marks the rated
      // performance as done.
      referenceHost.onYield = [&](int) {
        const DesignState& st = reference.state;
        marks.push_back({st.magnetic.EmfIterationCount, st.magnetic.SaturationIterationCount,
                         st.currents.EfficiencyIterationCount, st.perf.Speed > 0});
      };
      CountingHooks referenceFollow;
      ASSERT_EQ(ComputeDesignPoint(reference, referenceHost, referenceFollow.hooks),
                DesignPointOutcome::Completed);
      const std::vector<int> starts = PassStarts(marks, c.iteration);
      // At least two starts are needed so that the first pass and the last are different passes.
      ASSERT_GE(starts.size(), 2u);
      const int spoilAt = c.keptPass ? starts.back() : starts.front();

      DesignSession s;
      ASSERT_TRUE(testing::PrepareBaselineMotor(s));
      c.seed(s);
      SetModes(s.state.modes, m);
      ScriptedHost host(s.state.modes);
      DesignState kept;
      host.onYield = [&](int k) {
        if (k == spoilAt) {
          // The whole state is copied before spoiling, so the next yield can mend it.
          kept = s.state;
          c.spoil(s.state, reference.state);
        } else if (k == spoilAt + 1) {
          // Only the winding, sections, slots and leakage reactance are restored. These cover
          // every field the spoils change except the flux.
          s.state.winding = kept.winding;
          s.state.sections = kept.sections;
          s.state.slots = kept.slots;
          s.state.params.LeakageReactancePu = kept.params.LeakageReactancePu;
        }
      };
      CountingHooks follow;
      const DesignPointOutcome outcome = ComputeDesignPoint(s, host, follow.hooks);
      // The run must reach the spoiled yield, or the case tests nothing.
      ASSERT_GE(host.yields, spoilAt);
      const bool curves = s.state.modes.CurveMode;
      // A failure in the kept pass gives StepFailed. A failure in a repeated pass is computed
      // over, and the point completes.
      EXPECT_EQ(outcome, c.keptPass ? DesignPointOutcome::StepFailed : DesignPointOutcome::Completed);
      // Outside the curves: the non-convergence message, a cleared picture and no sheet.
      EXPECT_EQ(host.messages, c.keptPass && !curves ? 1 : 0);
      if (c.keptPass && !curves) { EXPECT_GE(host.clears, 1); }
      // Curves never hand on a sheet, and a failed kept pass stops the manual sheet.
      EXPECT_EQ(follow.sheets, c.keptPass || curves ? 0 : 1);
      for (const Expected& o : Outputs(s.state)) EXPECT_TRUE(std::isfinite(o.actual)) << o.name;
    }
  }
}

TEST(EngineSteps, NoNaNOrInfinityFromDegenerateInput) {
  struct Case {
    const char* name;
    void (*spoil)(DesignSession&);
  };
  const Case cases[] = {
      {"nothing prepared", [](DesignSession& s) { s = DesignSession{}; }},
      {"no sections", [](DesignSession& s) { s.state.sections = CoreSections{}; }},
      {"no slots", [](DesignSession& s) { s.state.slots = SlotDimensions{}; }},
      {"no cage", [](DesignSession& s) { s.state.cage = RotorCage{}; }},
      {"no output",
       [](DesignSession& s) {
         s.state.op.OutputPower = 0;
         s.state.op.CurrentBase = 0;
       }},
      {"huge numbers",
       [](DesignSession& s) {
         s.settings.SetText("TxtKe", "1e300");
         s.state.op.PhaseVoltage = 32767;
         s.state.winding.TurnsPerPhase = 1;
       }},
  };
  for (const Case& c : cases) {
    for (const ModeCase& m : kModes) {
      EngineRun run;
      // The spoil comes before SetModes, so the case that replaces the whole session still runs in
      // the intended mode.
      c.spoil(run.s);
      SetModes(run.s.state.modes, m);
      run.s.state.best.BestMaterialCost = 1e8f;
      run.Compute();
      for (const Expected& o : Outputs(run.s.state)) {
        EXPECT_TRUE(std::isfinite(o.actual)) << c.name << ", " << m.name << ": " << o.name;
      }
      // At most one non-convergence message may appear, whatever the mode.
      EXPECT_LE(run.messages, 1) << c.name << ", " << m.name;
    }
  }
}

TEST(EnginePlausibility, BaselineFourPoleMotor) {
  DesignSession s;
  ASSERT_TRUE(testing::PrepareBaselineMotor(s));
  ScriptedHost host(s.state.modes);
  CountingHooks follow;
  ASSERT_EQ(ComputeDesignPoint(s, host, follow.hooks), DesignPointOutcome::Completed);
  EXPECT_EQ(follow.sheets, 1);
  EXPECT_EQ(host.messages, 0);
  const PerformanceResults& p = s.state.perf;
  struct Range {
    const char* name;
    double value, low, high;
  };
  // Bounds for the 4-pole baseline. The speed range matches the slip range: 1500 x (1 - 0.05) =
  // 1425.
  const Range ranges[] = {
      {"efficiency", p.Efficiency, 0.84, 0.91},
      {"power factor", p.PowerFactor, 0.76, 0.90},
      {"slip", p.Slip, 0.015, 0.05},
      {"speed", p.Speed, 1425, 1480},
      {"maximum torque ratio", p.MaxTorqueRatio, 2.0, 3.6},
      {"starting current ratio", p.StartingCurrent / p.PhaseCurrent, 5.5, 8.0},
      {"starting torque ratio", p.StartingTorqueRatio, 1.6, 3.2},
      {"stator current density", p.StatorCurrentDensity, 3, 7},
      {"saturation factor", s.state.magnetic.CalculatedSaturationFactor, 1.2, 1.7},
      {"stator tooth flux density", s.state.magnetic.StatorToothFluxDensity, 1.4, 1.7},
      {"air-gap flux density", s.state.magnetic.AirGapFluxDensity, 0.6, 0.8},
      {"magnetising current", s.state.magnetic.MagnetisingCurrentPu, 0.35, 0.7},
  };
  for (const Range& r : ranges) {
    EXPECT_GE(r.value, r.low) << r.name;
    EXPECT_LE(r.value, r.high) << r.name;
  }
  // The identities of a converged point must hold for the baseline too.
  ExpectIdentities(s.state, "baseline");
}

}  // namespace
}  // namespace merivant
