/*
 * Runs the manual design and the check calculation on the design-data window, and holds the steps
 * the search shares with them. RunManualDesign reads the stack length, asks for the tooth flux
 * density and computes the winding factors; DesignAtLength then derives the core lengths and
 * sections, the turns per slot, the wire diameter and the weights and costs, and hands over to
 * ComputeDesignPoint. RunCheckCalculation instead takes the wire diameter and turns from their
 * boxes and derives the slot fill from them. Every formula runs inside Step, so a failing one
 * leaves its field as it was and later steps read that older value. All of them read and write the
 * shared session.state, so the order of the calls matters: the lengths come before the sections,
 * and the sections come before the turns.
 */
#include "winding/manual_design.h"

#include <cmath>
#include <span>

#include "model/checked.h"
#include "model/number_text.h"
#include "winding/design_in_use.h"
#include "winding/design_point.h"
#include "winding/design_session.h"
#include "winding/design_settings_rules.h"
#include "winding/engine_host.h"
#include "winding/prompt_host.h"

namespace merivant {

namespace {

// A failing step is skipped: its target keeps its previous value.
using engine::Step;

double Squared(double x) { return x * x; }

// A box's value stored as a Single; nullopt when the text's number is out of
// range, which the commands treat like a value that is not positive.
std::optional<float> ReadSingleBox(const DesignSettings& settings, std::string_view box) {
  try {
    return StoreSingle(settings.Value(box));
  } catch (const StepFailure&) {
    return std::nullopt;
  }
}

InputRejection RejectBox(std::string_view box, std::string_view message) {
  InputRejection rejection;
  rejection.page = kManualDesignTab;
  rejection.box = std::string(box);
  rejection.message = std::string(message);
  rejection.selectText = true;
  return rejection;
}

// The full pitch m q in slots, as a Single.
float FullPitch(const DesignState& st) {
  // The product is taken in double and rounded to a Single once. For example, 3 phases at 4 slots
  // per pole per phase give 12.
  return StoreSingle(static_cast<double>(st.rated.PhaseCount) *
                     static_cast<double>(st.main.SlotsPerPolePerPhase));
}

// Reads the coil pitch into CoilPitch and tests it against m q.
bool ReadCoilPitch(DesignSession& session) {
  auto& st = session.state;
  // A refused pitch is still stored in CoilPitch before the test. The accepted range is 0 < pitch
  // <= full pitch. With a full pitch of 12, a pitch of 10 passes and 13 is refused.
  const auto pitch = ReadSingleBox(session.settings, "TxtKp1");
  if (!pitch) return false;
  st.winding.CoilPitch = *pitch;
  float fullPitch = 0;
  if (!Step([&] { fullPitch = FullPitch(st); })) return false;
  return !(*pitch <= 0.0f || *pitch > fullPitch);
}

// A double cage has three rotor tooth sections (outer, middle and inner); the shapes in
// SectionedByTwo have only the middle and the inner one.
bool SectionedByThree(const RotorCage& cage) { return cage.PreparedDoubleCage; }

bool SectionedByTwo(const RotorCage& cage) {
  switch (cage.PreparedRotorShape) {
    case RotorSlotShape::TShape:
    case RotorSlotShape::Knife:
    case RotorSlotShape::HalfT: return true;
    default: return false;
  }
}

}  // namespace

double WireAllowance(WireKind kind, float d) {
  // The limits are compared in single precision; the allowance itself is a
  // decimal that takes part in double arithmetic, not a rounded Single.
  struct Band {
    float upTo;  // the band excludes this limit
    double allowance;
  };
  static constexpr Band kEnamelled[] = {
      {0.05f, 0.02}, {0.14f, 0.03}, {0.23f, 0.04}, {0.35f, 0.05}, {0.51f, 0.06}, {0.64f, 0.07},
      {0.74f, 0.08}, {1.0f, 0.09},  {1.2f, 0.11},  {1.8f, 0.13},  {2.6f, 0.14}};
  static constexpr Band kWaterResistant[] = {{1.0f, 0.8},  {1.8f, 0.85}, {2.24f, 0.95},
                                             {2.5f, 1.1},  {3.55f, 1.2}, {4.5f, 1.3}};
  const bool enamelled = kind == WireKind::Enamelled;
  for (const Band& band : enamelled ? std::span<const Band>(kEnamelled)
                                    : std::span<const Band>(kWaterResistant)) {
    // The bands are sorted upward and the first limit above d wins. An enamelled 0.35 is not below
    // 0.35, so it falls in the next band and gets 0.06.
    if (d < band.upTo) return band.allowance;
  }
  // Diameters beyond the last band get this fixed allowance.
  return enamelled ? 0.16 : 1.4;
}

WireKind AllowanceWireKind(const DesignSettings& settings) {
  // Every wire kind other than Enamelled is treated as water-resistant.
  return settings.wireKind == WireKind::Enamelled ? WireKind::Enamelled : WireKind::WaterResistant;
}

void ComputeCoreLengths(DesignSession& session) {
  auto& w = session.state.winding;
  const auto& m = session.state.main;
  // With no duct layout chosen, both lengths keep their previous values.
  if (!session.input.ducts) return;
  const double l = w.StackLength;
  const double g = m.g;
  const double kfe = w.StackingFactor;
  const double c1 = m.StatorDuctCount, c2 = m.RotorDuctCount;
  const double b1 = m.StatorDuctWidth, b2 = m.RotorDuctWidth;

  switch (*session.input.ducts) {
    case DuctLayout::NoDucts:
      // Example: l=100, g=0.5 and kfe=0.95 give an iron length of 95 and an effective length of
      // 101.
      Step([&] { w.IronLength = StoreSingle(kfe * l); });
      Step([&] { w.EffectiveLength = StoreSingle(l + 2 * g); });
      break;
    case DuctLayout::Aligned:
      // Half of the total duct width is taken off before the stacking factor applies. Two ducts of
      // 10 on each side remove (20+20)/2=20.
      Step([&] { w.IronLength = StoreSingle(kfe * (l - (c1 * b1 + c2 * b2) / 2)); });
      // Aligned ducts share one reduced width built from both widths. For b1=b2=10 and g=0.5:
      // u=20, ug=40, width=400/45≈8.889, and with four ducts the effective length is
      // 100−2·8.889≈82.22.
      Step([&] {
        const double u = b1 + b2;
        const double ug = CheckedDiv(u, g);
        const float width = StoreSingle(CheckedDiv(ug * u / 2, 5 + ug));
        // An odd duct sum keeps its half.
        w.EffectiveLength = StoreSingle(l - (c1 + c2) / 2 * width);
      });
      break;
    case DuctLayout::Staggered:
      Step([&] { w.IronLength = StoreSingle(kfe * (l - (c1 * b1 + c2 * b2) / 2)); });
      // Staggered ducts reduce each side on its own. For b1=10 and g=0.5: r1=20, w1=200/25=8, and
      // two stator ducts remove 16 in full, not halved.
      Step([&] {
        const double r1 = CheckedDiv(b1, g);
        const float w1 = StoreSingle(CheckedDiv(r1 * b1, 5 + r1));
        const double r2 = CheckedDiv(b2, g);
        const float w2 = StoreSingle(CheckedDiv(r2 * b2, 5 + r2));
        w.EffectiveLength = StoreSingle(l - (c1 * w1 + c2 * w2));
      });
      break;
  }
}

void ComputeCoreSections(DesignSession& session) {
  auto& st = session.state;
  auto& sec = st.sections;
  const auto& core = st.core;
  // This reads the IronLength that ComputeCoreLengths left, so the lengths must be computed first.
  const double iron = st.winding.IronLength;
  const double q1 = st.main.Q1, q2 = st.main.Q2;
  const double poles = st.rated.PoleCount;
  // The area is width·iron·slots/poles. For example, 5·95·36/4 gives 4275.
  auto toothArea = [&](float& area, double width, double slots) {
    Step([&] { area = StoreSingle(CheckedDiv(width * iron * slots, poles)); });
  };

  toothArea(sec.StatorToothArea, core.StatorToothWidth, q1);
  toothArea(sec.RotorToothArea, core.RotorToothWidth, q2);
  // Rotor section areas that do not belong to the prepared shape are not touched and keep their
  // earlier values.
  if (SectionedByThree(st.cage)) {
    toothArea(sec.RotorToothOuterArea, core.RotorToothOuterWidth, q2);
    toothArea(sec.RotorToothMiddleArea, core.RotorToothMiddleWidth, q2);
    toothArea(sec.RotorToothInnerArea, core.RotorToothInnerWidth, q2);
  } else if (SectionedByTwo(st.cage)) {
    toothArea(sec.RotorToothMiddleArea, core.RotorToothMiddleWidth, q2);
    toothArea(sec.RotorToothInnerArea, core.RotorToothInnerWidth, q2);
  }
  Step([&] { sec.StatorYokeArea = StoreSingle(static_cast<double>(core.StatorYokeHeight) * iron); });
  Step([&] { sec.RotorYokeArea = StoreSingle(static_cast<double>(core.RotorYokeHeight) * iron); });
  Step([&] {
    // The air-gap area uses the effective length, not the net iron length.
    sec.AirGapArea = StoreSingle(static_cast<double>(st.main.PolePitch) * st.winding.EffectiveLength);
  });
}

void ComputeCoreWeightsAndCosts(DesignSession& session) {
  auto& st = session.state;
  auto& c = st.costs;
  const auto& m = st.main;
  const auto& cage = st.cage;
  const double l = st.winding.StackLength;

  // The stator core is the outer disc less the bore and the Q1 slot areas, times the stack length
  // and 7.8, divided by 1000.
  Step([&] {
    c.StatorCoreWeight =
        StoreSingle(7.8 *
                    (kPi * Squared(m.D1 / 2.0) - kPi * Squared(m.Di1 / 2.0) -
                     m.Q1 * static_cast<double>(st.core.StatorSlotArea)) *
                    l / 1000);
  });
  Step([&] {
    // The outer circle is the bore; the inner one the box as typed.
    const double di2 = session.input.Value("TxtDi2");
    c.RotorCoreWeight = StoreSingle(7.8 *
                                    (kPi * Squared(m.Di1 / 2.0) - kPi * Squared(di2 / 2) -
                                     m.Q2 * static_cast<double>(cage.RotorBarArea)) *
                                    l / 1000);
  });
  // The blank is the full D1 square, not a disc, so it weighs more than the core.
  Step([&] { c.BlankWeight = StoreSingle(7.8 * Squared(m.D1) * l / 1000); });
  Step([&] {
    // The lamination cost is either the blank weight times one price box, or the stack length
    // times the other price box divided by 0.05.
    if (session.settings.laminationPrice == LaminationPriceBasis::ByWeight) {
      c.LaminationCost =
          StoreSingle(static_cast<double>(c.BlankWeight) * session.settings.Value("TxtJAPianZ"));
    } else {
      c.LaminationCost = StoreSingle(l * session.settings.Value("TxtJAPianP") / 0.05);
    }
  });
  const double density =
      cage.PreparedRotorConstruction == RotorConstruction::CastAluminium ? 2.7 : 8.9;
  Step([&] {
    // The bar areas, including the upper cage, run the stack length; the end-ring term is 2π times
    // its mean diameter times its section.
    c.RotorConductorWeight = StoreSingle(
        (m.Q2 * (static_cast<double>(cage.RotorBarArea) + cage.UpperCageBarArea) * l +
         6.28318530718 * cage.EndRingMeanDiameter * cage.EndRingArea) *
        density / 1000);
  });
  Step([&] {
    c.RotorConductorCost = StoreSingle(static_cast<double>(c.RotorConductorWeight) *
                                       session.settings.Value("TxtJAZhuan"));
  });
}

void ComputeDistributionFactor(DesignState& st) {
  Step([&] {
    const double q = st.main.SlotsPerPolePerPhase;
    // Example: 4 poles and Q1=36 give alpha=π/18 (10°). With q=3 that is
    // sin30°/(3·sin10°)≈0.5/0.521≈0.960.
    const double alpha = CheckedDiv(st.rated.PoleCount * kPi, st.main.Q1) / 2;
    st.winding.DistributionFactor =
        StoreSingle(CheckedDiv(CheckedDiv(std::sin(q * alpha), q), std::sin(alpha)));
  });
}

void ComputePitchFactor(DesignState& st) {
  Step([&] {
    // The ratio is pitch/(m·q). A pitch of 7 with m=3 and q=3 gives 7/9, and sin(70°)≈0.940.
    const double ratio = CheckedDiv(CheckedDiv(st.winding.CoilPitch, st.rated.PhaseCount),
                                    st.main.SlotsPerPolePerPhase);
    st.winding.PitchFactor = StoreSingle(std::sin(ratio * kPi / 2));
  });
}

void CompleteWindingFactors(DesignState& st) {
  auto& w = st.winding;
  Step([&] {
    w.WindingFactor = StoreSingle(static_cast<double>(w.DistributionFactor) * w.PitchFactor);
  });
  Step([&] {
    w.PitchRatio = StoreSingle(CheckedDiv(CheckedDiv(w.CoilPitch, st.rated.PhaseCount),
                                          st.main.SlotsPerPolePerPhase));
  });
  // The leakage factors follow which third of (0, 1] the ratio lies in; a ratio outside that range
  // leaves both factors as they were. For β=7/9: upper=(3β+1)/4≈0.833 and lower=(9β+7)/16=0.875.
  const float beta = w.PitchRatio;
  const double b = beta;
  if (beta > 0.0f && beta <= 1.0f / 3.0f) {
    w.UpperLeakageFactor = StoreSingle(0.75 * b);
    w.LowerLeakageFactor = StoreSingle((9 * b + 4) / 16);
  } else if (beta > 1.0f / 3.0f && beta <= 2.0f / 3.0f) {
    w.UpperLeakageFactor = StoreSingle((6 * b - 1) / 4);
    w.LowerLeakageFactor = StoreSingle((18 * b + 1) / 16);
  } else if (beta > 2.0f / 3.0f && beta <= 1.0f) {
    w.UpperLeakageFactor = StoreSingle((3 * b + 1) / 4);
    w.LowerLeakageFactor = StoreSingle((9 * b + 7) / 16);
  }
}

std::optional<InputRejection> ComputeWindingFactors(DesignSession& session) {
  auto& st = session.state;
  const auto& settings = session.settings;
  // Only the 60-degree belt computes kd; any other belt takes kd from TxtKd1 and always reads the
  // pitch box.
  if (settings.phaseBelt == PhaseBelt::SixtyDegreeBelt) {
    ComputeDistributionFactor(st);
    if (settings.windingType != WindingType::DoubleLayerLap) {
      // Single-layer windings take the full pitch; the pitch box is not read.
      Step([&] { st.winding.CoilPitch = FullPitch(st); });
    } else if (!ReadCoilPitch(session)) {
      return RejectBox("TxtKp1", kPitchMessage);
    }
    ComputePitchFactor(st);
  } else {
    if (!ReadCoilPitch(session)) return RejectBox("TxtKp1", kPitchMessage);
    ComputePitchFactor(st);
    const auto kd = ReadSingleBox(settings, "TxtKd1");
    // The typed kd is stored even when it is refused on the next line.
    if (kd) st.winding.DistributionFactor = *kd;
    if (!kd || *kd <= 0.0f) return RejectBox("TxtKd1", kDistributionFactorMessage);
  }
  CompleteWindingFactors(st);
  return std::nullopt;
}

DesignStepResult DesignAtLength(DesignSession& session, EngineHost& host,
                                const DesignPointHooks& hooks) {
  auto& st = session.state;
  auto& w = st.winding;
  // Cancel is tested only here, once for each candidate the search passes in.
  if (st.modes.CancelRequested) return {DesignStep::Cancelled};

  const engine::FailedStepWatch watch;
  ComputeCoreLengths(session);
  ComputeCoreSections(session);

  // Turns per slot for the chosen tooth flux density; the parallel paths
  // multiply it so that every path sees the full phase voltage.
  int16_t turns = 0;
  // A failure anywhere in the division chain, or a count too large for StoreInteger, makes turnsOk
  // false. TurnsPerSlot is then left unassigned, so a stop never runs on the previous design's
  // turns.
  const bool turnsOk = Step([&] {
    double x = 3.9 * st.op.PhaseVoltage * 1e8;
    x = CheckedDiv(x, 2.22);
    x = CheckedDiv(x, st.rated.Frequency);
    x = CheckedDiv(x, st.sections.StatorToothArea);
    x = CheckedDiv(x, w.WindingFactor);
    x = CheckedDiv(x, w.DesignToothFluxDensity);
    x = CheckedDiv(x, st.main.Q1);
    turns = StoreInteger(IntFloor(x * w.ParallelPaths));
  });
  if (!turnsOk || turns <= 0) return {DesignStep::NoTurns};
  w.TurnsPerSlot = turns;

  Step([&] {
    // Example: Q1=36, 20 turns, m=3 and a=1 give 240 turns per phase.
    w.TurnsPerPhase = StoreInteger(CheckedDiv(
        CheckedDiv(static_cast<double>(st.main.Q1) * w.TurnsPerSlot, st.rated.PhaseCount),
        w.ParallelPaths));
  });
  Step([&] { w.SlotFill = StoreSingle(session.settings.Value("TxtManlv")); });

  // Insulated diameter from the allowed fill, then the allowance taken off.
  float bare = 0;
  // The allowed area per turn is the net slot area times the fill, divided by the strand count and
  // the turns. An area of 0.8 gives √0.8≈0.894, truncated to 0.89; taking off the enamelled
  // allowance of 0.09 leaves a bare 0.80.
  const bool wireOk = Step([&] {
    const double n = session.settings.Value("TxtBing");
    const double area = CheckedDiv(
        CheckedDiv(static_cast<double>(st.core.StatorSlotNetArea) * w.SlotFill, n), w.TurnsPerSlot);
    const float insulated = StoreSingle(IntFloor(100 * CheckedSqrt(area)) / 100);
    const double allowance = WireAllowance(AllowanceWireKind(session.settings), insulated);
    bare = StoreSingle(static_cast<double>(insulated) - allowance);
  });
  if (!wireOk || bare <= 0.0f) return {DesignStep::WireTooThin};
  w.WireDiameter = bare;

  Step([&] {
    // The conductor area uses the bare diameter times the strand count.
    w.ConductorArea = StoreSingle(kPi * Squared(w.WireDiameter / 2.0) *
                                  session.settings.Value("TxtBing"));
  });
  // Weights and costs come only after the turns and wire tests pass, so a NoTurns or WireTooThin
  // stop leaves the earlier costs in place.
  ComputeCoreWeightsAndCosts(session);
  return {DesignStep::Ran, ComputeDesignPoint(session, host, hooks)};
}

namespace {

// The start both commands share: only on the input as 下一步 prepared it,
// and the settings copied into the state. False, with the outcome filled
// in, where the command stops. The design in use ends only when the command
// computes (StopKeepsDesign), or here when its fields changed since.
bool StartOnPreparedInput(DesignSession& session, CommandOutcome& outcome) {
  if (!InputAsPrepared(session)) {
    outcome.message = std::string(kInputChangedMessage);
    return false;
  }
  // A setting that fails to copy stops the command with that rejection.
  outcome.rejection = CopySettingsIntoState(session);
  return !outcome.rejection;
}

}  // namespace

CommandOutcome RunManualDesign(DesignSession& session, PromptHost& prompt, EngineHost& host,
                               const DesignPointHooks& hooks) {
  auto& st = session.state;
  CommandOutcome outcome;
  EndDesignInUseIfFieldsChanged(session);
  StopKeepsDesign stop(session);
  if (!StartOnPreparedInput(session, outcome)) return outcome;
  // These flags are cleared before any box is read, so even a refused length leaves them cleared.
  st.modes.PowerPointMode = false;
  st.modes.CurveMode = false;
  // A design after a search must not run with the search's tests.
  st.modes.OptimisingMode = false;

  const auto length = ReadSingleBox(session.settings, "TxtLsuan");
  if (length) st.winding.StackLength = *length;
  if (!length || *length <= 0.0f) {
    outcome.rejection = RejectBox("TxtLsuan", kStackLengthMessage);
    return outcome;
  }

  const auto reply = prompt.Ask(kToothFluxPrompt, kToothFluxDefault);
  std::optional<float> flux;
  try {
    // A cancelled prompt becomes an empty reply; the leading number of the reply is rounded to a
    // Single.
    flux = StoreSingle(ReadLeadingNumber(reply.value_or(std::string())));
  } catch (const StepFailure&) {
    flux.reset();  // a number beyond any range: out of range below
  }
  if (flux) {
    st.winding.DesignToothFluxDensity = *flux;
    if (*flux == 0.0f) return outcome;  // Cancel, empty or no number: silent
  }
  // The range is inclusive: 10000 and 25000 pass, while 9999 is refused.
  if (!flux || *flux < 10000.0f || *flux > 25000.0f) {
    outcome.message = std::string(kToothFluxRangeMessage);
    return outcome;
  }

  if (auto rejection = ComputeWindingFactors(session)) {
    outcome.rejection = std::move(rejection);
    return outcome;
  }

  // Every return above this line leaves the design in use as StopKeepsDesign found it.
  stop.Computing();
  // A cancel left over from an earlier run would otherwise stop this design at its first test.
  st.modes.CancelRequested = false;
  const DesignStepResult result = DesignAtLength(session, host, hooks);
  switch (result.step) {
    case DesignStep::Ran:
      outcome.point = result.point;
      // Only a completed point keeps the design in use; other outcomes still report the point.
      if (result.point == DesignPointOutcome::Completed) KeepDesignInUse(session);
      break;
    case DesignStep::Cancelled: break;
    case DesignStep::NoTurns: outcome.message = std::string(kNoTurnsMessage); break;
    case DesignStep::WireTooThin: outcome.message = std::string(kWireTooThinMessage); break;
  }
  return outcome;
}

CommandOutcome RunCheckCalculation(DesignSession& session, EngineHost& host,
                                   const DesignPointHooks& hooks) {
  auto& st = session.state;
  auto& w = st.winding;
  CommandOutcome outcome;
  EndDesignInUseIfFieldsChanged(session);
  StopKeepsDesign stop(session);
  if (!StartOnPreparedInput(session, outcome)) return outcome;
  // A check after a search must not run with the search's tests.
  st.modes.OptimisingMode = false;

  const auto length = ReadSingleBox(session.settings, "TxtLsuan");
  if (length) w.StackLength = *length;
  if (!length || *length <= 0.0f) {
    outcome.rejection = RejectBox("TxtLsuan", kStackLengthMessage);
    return outcome;
  }

  const engine::FailedStepWatch watch;
  // Unlike the manual design, the geometry, weights and costs are recomputed before the winding
  // factors, so a refused pitch or kd still leaves them updated.
  ComputeCoreLengths(session);
  ComputeCoreSections(session);
  ComputeCoreWeightsAndCosts(session);

  if (auto rejection = ComputeWindingFactors(session)) {
    outcome.rejection = std::move(rejection);
    return outcome;
  }

  const auto diameter = ReadSingleBox(session.settings, "TxtDmsuan");
  if (diameter) w.WireDiameter = *diameter;
  // A missing or non-positive diameter stops silently, with no message, after the geometry above
  // has changed.
  if (!diameter || *diameter <= 0.0f) return outcome;

  // A count too large for the field cannot be read and counts as not positive.
  std::optional<int16_t> turns;
  try {
    turns = RoundToInteger(session.settings.Value("TxtZasuan"));
  } catch (const StepFailure&) {
    turns.reset();
  }
  if (turns) w.TurnsPerSlot = *turns;
  if (!turns || *turns <= 0) return outcome;

  // The modes are cleared only after every box has passed, whereas the manual design clears some
  // of them at its start.
  stop.Computing();
  st.modes.CancelRequested = false;
  st.modes.PowerPointMode = false;
  st.modes.CurveMode = false;

  // Here the allowance is added to the bare diameter, the reverse of DesignAtLength. Example: 0.8
  // enamelled gives 0.89² = 0.7921; with 20 turns, one strand and a net area of 100, the fill is
  // about 0.158.
  const double allowance = WireAllowance(AllowanceWireKind(session.settings), w.WireDiameter);
  Step([&] {
    const double n = session.settings.Value("TxtBing");
    w.SlotFill = StoreSingle(CheckedDiv(
        w.TurnsPerSlot * n * Squared(static_cast<double>(w.WireDiameter) + allowance),
        st.core.StatorSlotNetArea));
  });
  Step([&] {
    const double n = session.settings.Value("TxtBing");
    // Two strands of 0.8 act as one wire of about 1.131. The area on the next line equals
    // n·π·d²/4, the same value DesignAtLength computes.
    w.EquivalentWireDiameter = StoreSingle(w.WireDiameter * CheckedSqrt(n));
  });
  Step([&] { w.ConductorArea = StoreSingle(kPi * Squared(w.EquivalentWireDiameter / 2.0)); });
  Step([&] {
    w.TurnsPerPhase = StoreInteger(CheckedDiv(
        CheckedDiv(static_cast<double>(st.main.Q1) * w.TurnsPerSlot, st.rated.PhaseCount),
        w.ParallelPaths));
  });

  outcome.point = ComputeDesignPoint(session, host, hooks);
  if (outcome.point == DesignPointOutcome::Completed) KeepDesignInUse(session);
  return outcome;
}

}  // namespace merivant
