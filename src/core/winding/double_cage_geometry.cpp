/*
 * Reads the double-cage rotor slot dimensions from the input record and derives the sectioned
 * rotor teeth, the yoke, both bar areas and the lower slot permeance into the calculation state.
 * PrepareDoubleCageRotor reads each box through the prepare helpers, which refuse a bad value. It
 * then branches on pear against round lower bars and checks every derived size at the end.
 * ClearUnusedDoubleCageFields zeroes the slot dimensions the chosen shape leaves unused; the state
 * is never cleared as a whole, so without it they would keep earlier values.
 */
#include "winding/double_cage_geometry.h"

#include "model/checked.h"
#include "winding/prepare_input.h"
#include "winding/prepare_steps.h"
#include "winding/rotor_geometry.h"
#include "winding/slot_permeance.h"

namespace merivant {
namespace {

// The pear kinds are the only ones whose lower bar has an upper arc r1 and a body hr2, so only
// they read those two boxes.
bool IsPearKind(DoubleCageShape shape) {
  return shape == DoubleCageShape::PearSingleDouble || shape == DoubleCageShape::PearDouble;
}

// A single-double slot holds two upper bars (n = 2) and widens the slot pitch by 1.15 for the
// tooth width, against 1.3 for the other kinds.
bool IsSingleDoubleKind(DoubleCageShape shape) {
  return shape == DoubleCageShape::PearSingleDouble || shape == DoubleCageShape::RoundSingleDouble;
}

}  // namespace

void PrepareDoubleCageRotor(DesignSession& session) {
  using prepare::ReadPositive;
  const DesignInput& in = session.input;
  DesignState& st = session.state;
  SlotDimensions& s = st.slots;
  CoreGeometry& core = st.core;
  RotorCage& cage = st.cage;
  const int page = kPageDoubleCage;

  // The box value is scaled by 1e-6 into ohm cm; zero means a missing or unparsable entry, and
  // that box sits on the key-dimensions page, not the double-cage one.
  cage.OuterCageResistivity = StoreSingle(in.Value("TxtALwai") * 1e-6);
  if (cage.OuterCageResistivity == 0) {
    prepare::Refuse(kPageKeyDimensions, "TxtALwai",
                    "转子导体外层电阻率输入错误或没有输入，请重新输入");
  }
  s.b02 = prepare::ReadOpening(in, "Txtb02s");
  ReadPositive(in, "Txtr0s", s.r0, page, "转子槽形尺寸r0输入错误或没有输入，请重新输入");
  ReadPositive(in, "Txtr2s", s.r2, page, "转子槽形尺寸r2输入错误或没有输入，请重新输入");
  ReadPositive(in, "Txth0s", s.h0, page, "转子槽形尺寸h0输入错误或没有输入，请重新输入");
  ReadPositive(in, "Txth1s", s.h1, page, "转子槽形尺寸h1输入错误或没有输入，请重新输入");
  s.hr0 = StoreSingle(double(s.h0) - s.r0);

  if (!in.doubleCageShape) {
    prepare::Refuse(page, "OptShuanDanli", "请选择双层槽的槽形", false);
  }
  const DoubleCageShape shape = *in.doubleCageShape;
  const double n = IsSingleDoubleKind(shape) ? 2 : 1;  // upper bars per slot
  const double f = IsSingleDoubleKind(shape) ? 1.15 : 1.3;

  const double D2 = st.main.D2, Di2 = st.main.Di2, Q2 = st.main.Q2;
  auto pitch = [&](double d) { return RotorSlotPitchAt(st, d); };
  const double b02 = s.b02, r0 = s.r0, r2 = s.r2, h0 = s.h0, h1 = s.h1, hr0 = s.hr0;

  // The pear kinds' own boxes come first: a refusal there leaves the
  // geometry of the previous run untouched.
  if (IsPearKind(shape)) {
    ReadPositive(in, "Txtr1s", s.r1, page, "转子槽形尺寸r1输入错误或没有输入，请重新输入");
    ReadPositive(in, "Txthr2s", s.hr2, page, "转子槽形尺寸hr2输入错误或没有输入，请重新输入");
  }
  // The circumference at the upper bar centres, split among n*Q2 upper bars, less one bar
  // diameter: D2 = 20, h0 = 0.5, Q2 = 30, n = 1, r0 = 0.3 gives π*19/30 - 0.6 ≈ 1.39.
  core.RotorToothOuterWidth = StoreSingle(CheckedDiv(kPi * (D2 - 2 * h0), n * Q2) - 2 * r0);
  core.RotorToothOuterHeight = StoreSingle(2 * r0 / 3);
  // n round upper bars plus the opening strip b02*hr0 above them.
  cage.UpperCageBarArea = StoreSingle(n * kPi * r0 * r0 + b02 * hr0);
  std::string_view innerBox = "Txtr2s";

  if (IsPearKind(shape)) {
    const double r1 = s.r1, hr2 = s.hr2;
    innerBox = "Txtr1s";
    core.RotorToothMiddleWidth =
        ThirdPointWidth(pitch(h0 + r0) - b02, pitch(h0 + h1 - r1) - b02);
    core.RotorToothMiddleHeight = StoreSingle(h1 - r1 - r0);
    core.RotorToothInnerWidth =
        ThirdPointWidth(pitch(h0 + h1) - 2 * r1, pitch(h0 + h1 + hr2) - 2 * r2);
    core.RotorToothInnerHeight = StoreSingle(r1 + hr2 + 2 * r2 / 3);
    core.RotorToothWidth =
        ThirdPointWidth(f * pitch(h0 + h1) - 2 * r1, f * pitch(h0 + h1 + hr2) - 2 * r2);
    // Tooth height runs from the surface to a third of the way up the lower arc; with D2 = 20, Di2
    // = 6 the yoke height is 7 - L.
    const double L = h0 + h1 + r1 + hr2 + 2 * r2 / 3;
    core.RotorYokeHeight = StoreSingle((D2 - Di2) / 2 - L);
    core.RotorToothHeight = StoreSingle(L);
    // Two half circles and a trapezoid with parallel sides 2*r1 and 2*r2 over hr2, plus the neck
    // strip of width b02 between the upper bar and the lower bar's arc.
    cage.RotorBarArea = StoreSingle((kPi * r1 * r1 + kPi * r2 * r2 + (2 * r1 + 2 * r2) * hr2) / 2 +
                                    b02 * (h1 - r0 - r1));
    // beta compares the two arc radii and eta the body height with the lower diameter; the
    // permeance is the neck term plus the pear body term scaled by eta/fill².
    const double beta = StoreSingle(r1 / r2);
    const double eta = StoreSingle(hr2 / 2 / r2);
    const double fill = CheckedDiv(kPi / 8, eta) * (1 + beta * beta) + (1 + beta) / 2;
    core.RotorSlotPermeanceLower = StoreSingle(
        CheckedDiv(h1 - r1 - r0, b02) / 3 +
        CheckedDiv(eta, fill * fill) *
            (double(TrapezoidPermeanceFactor(beta)) + RoundBottomPermeanceTerm(beta, eta) +
             RoundTopPermeanceTerm(beta, eta)));
  } else {
    // The lower bar is a single circle of radius r2, so its inner section is one width taken at
    // depth h0 + h1 with height 2*r2/3.
    core.RotorToothMiddleWidth =
        ThirdPointWidth(pitch(h0 + r0) - b02, pitch(h0 + h1 - r2) - b02);
    core.RotorToothMiddleHeight = StoreSingle(h1 - r2 - r0);
    core.RotorToothInnerWidth = StoreSingle(pitch(h0 + h1) - 2 * r2);
    core.RotorToothInnerHeight = StoreSingle(2 * r2 / 3);
    core.RotorToothWidth = StoreSingle(f * pitch(h0 + h1) - 2 * r2);
    core.RotorToothHeight = StoreSingle(2 * r2 / 3 + h0 + h1);
    core.RotorYokeHeight = StoreSingle((D2 - Di2) / 2 - double(core.RotorToothHeight));
    cage.RotorBarArea = StoreSingle(b02 * (h1 - r0 - r2) + kPi * r2 * r2);
    // The constant 0.623 is the round lower bar's own term; the neck adds its length over b02,
    // divided by 3.
    core.RotorSlotPermeanceLower = StoreSingle(0.623 + CheckedDiv(h1 - r2 - r0, b02) / 3);
  }
  // Runs after the tooth and yoke heights above are stored, since it takes the whole state.
  core.RotorYokeLength = RotorYokePathLength(st);

  // Bars that overlap, or a slot deeper than the rotor, would run on nonsense.
  prepare::RequirePositive(page, {
      {core.RotorToothOuterWidth, "转子外层齿宽", "Txtr0s"},
      {core.RotorToothMiddleWidth, "转子中部齿宽", "Txtb02s"},
      {core.RotorToothInnerWidth, "转子内层齿宽", innerBox},
      {core.RotorToothWidth, "转子齿宽", innerBox},
      {core.RotorToothMiddleHeight, "转子中部齿高", "Txth1s"},
      {core.RotorToothInnerHeight, "转子内层齿高", innerBox},
      {core.RotorToothHeight, "转子齿高", "Txth1s"},
      {core.RotorYokeHeight, "转子轭高", "Txth1s"},
      {cage.UpperCageBarArea, "转子上层导条面积", "Txtr0s"},
      {cage.RotorBarArea, "转子下层导条面积", "Txth1s"},
  });
}

// hr1, hr3 and br1 to br4 belong to the single-cage slots. The round kinds also drop r1 and hr2,
// so a pear entry from an earlier run cannot linger in the state.
void ClearUnusedDoubleCageFields(DesignState& state, DoubleCageShape shape) {
  SlotDimensions& s = state.slots;
  s.hr1 = s.hr3 = s.br1 = s.br2 = s.br3 = s.br4 = 0;
  if (!IsPearKind(shape)) s.r1 = s.hr2 = 0;
}

}  // namespace merivant
