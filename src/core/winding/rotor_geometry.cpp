/*
 * Prepares the single-cage rotor. It reads the slot dimensions the chosen shape uses and derives
 * the tooth widths and heights, yoke height and path length, bar area and lower slot permeance
 * from them. Any derived value that is not positive is refused. The pitch helper measures the
 * rotor at a depth below its surface from D2 and Q2, so PrepareKeyDimensions must have stored
 * those. ComputeEndRing runs once the four ring boxes are read, and ClearUnusedSingleCageFields
 * runs after an accepted preparation to zero what the chosen shape leaves unused.
 */
#include "winding/rotor_geometry.h"

#include "model/checked.h"
#include "winding/prepare_input.h"
#include "winding/prepare_steps.h"
#include "winding/slot_permeance.h"

namespace merivant {
namespace {

using prepare::ReadPositive;

constexpr std::string_view kR1 = "转子槽形尺寸r1输入错误或没有输入，请重新输入";
constexpr std::string_view kR2 = "转子槽形尺寸r2输入错误或没有输入，请重新输入";
constexpr std::string_view kHr1 = "转子槽形尺寸hr1输入错误或没有输入，请重新输入";
constexpr std::string_view kHr2 = "转子槽形尺寸hr2输入错误或没有输入，请重新输入";
constexpr std::string_view kHr3 = "转子槽形尺寸hr3输入错误或没有输入，请重新输入";
constexpr std::string_view kBr1 = "转子槽形尺寸br1输入错误或没有输入，请重新输入";
constexpr std::string_view kBr2 = "转子槽形尺寸br2输入错误或没有输入，请重新输入";
constexpr std::string_view kBr3 = "转子槽形尺寸br3输入错误或没有输入，请重新输入";
constexpr std::string_view kBr4 = "转子槽形尺寸br4输入错误或没有输入，请重新输入";

// These three shapes fill the middle and inner tooth fields, and they are checked and cleared
// together.
bool IsTFamily(RotorSlotShape shape) {
  return shape == RotorSlotShape::TShape || shape == RotorSlotShape::HalfT ||
         shape == RotorSlotShape::Knife;
}

}  // namespace

// The yoke's mean diameter is Di2 plus the yoke height, and this takes half its arc per pole. Di2
// = 4, a yoke of 2 and 4 poles give π × 6 / 2 / 4 ≈ 2.36. The function reads core.RotorYokeHeight,
// so that must be stored first.
double RotorYokePathLength(const DesignState& state) {
  return CheckedDiv(kPi * (double(state.main.Di2) + state.core.RotorYokeHeight) / 2,
                    state.rated.PoleCount);
}

// The circumference at depth d is shared among Q2 slots: D2 = 13.53, depth 0.5 and Q2 = 26 give π
// × 12.53 / 26 ≈ 1.51.
double RotorSlotPitchAt(const DesignState& state, double depth) {
  return CheckedDiv((double(state.main.D2) - 2 * depth) * kPi, state.main.Q2);
}

void ComputeEndRing(DesignSession& session) {
  RotorCage& c = session.state.cage;
  const double Dri = c.Dri, Dre = c.Dre;
  // Dri = 10, Dre = 13, hr = 1 and lr = 2 give a mean diameter of 11.5 and an area of (1.5 + 1) ×
  // 2 / 2 = 2.5.
  c.EndRingMeanDiameter = StoreSingle(Dri + (Dre - Dri) / 2);
  c.EndRingArea = StoreSingle(((Dre - Dri) / 2 + c.hr) * c.lr / 2);
  // Negative entries are allowed one by one, but a ring of negative size would
  // give a negative end-ring resistance.
  prepare::RequirePositive(kPageKeyDimensions, {
      {c.EndRingMeanDiameter, "端环平均直径", "TxtDre"},
      {c.EndRingArea, "端环截面积", c.lr < 0 ? "Txtlr" : "Txthr"},
  });
}

void PrepareSingleCageRotor(DesignSession& session) {
  const DesignInput& in = session.input;
  DesignState& st = session.state;
  SlotDimensions& s = st.slots;
  CoreGeometry& core = st.core;
  RotorCage& cage = st.cage;
  const int page = kPageRotorSlot;

  ReadPositive(in, "Txthr0", s.hr0, page, "转子槽形尺寸hr0输入错误或没有输入，请重新输入");
  s.b02 = prepare::ReadOpening(in, "Txtb02");
  // A single cage has no upper bar, so this area is zeroed and no earlier double-cage run leaves
  // one behind.
  cage.UpperCageBarArea = 0;

  if (!in.rotorShape) {
    // The refusal selects no text, and it is reached only after hr0 and b02 are stored.
    prepare::Refuse(page, "OptZhuanlx", "请选择转子槽形", false);
  }
  const RotorSlotShape shape = *in.rotorShape;
  switch (shape) {
    case RotorSlotShape::Pear:
      ReadPositive(in, "Txtr1", s.r1, page, kR1);
      ReadPositive(in, "Txtr2", s.r2, page, kR2);
      // The pear shape reads no box for hr1; hr1 takes r1's value instead.
      s.hr1 = s.r1;
      ReadPositive(in, "Txthr2", s.hr2, page, kHr2);
      break;
    case RotorSlotShape::ObliqueOpening:
      ReadPositive(in, "Txtbr1", s.br1, page, kBr1);
      ReadPositive(in, "Txtr2", s.r2, page, kR2);
      ReadPositive(in, "Txthr1", s.hr1, page, kHr1);
      ReadPositive(in, "Txthr2", s.hr2, page, kHr2);
      break;
    case RotorSlotShape::FlatBottom:
      ReadPositive(in, "Txtbr1", s.br1, page, kBr1);
      ReadPositive(in, "Txtbr2", s.br2, page, kBr2);
      ReadPositive(in, "Txthr1", s.hr1, page, kHr1);
      ReadPositive(in, "Txthr2", s.hr2, page, kHr2);
      break;
    case RotorSlotShape::TShape:
    case RotorSlotShape::HalfT:
      ReadPositive(in, "Txtbr1", s.br1, page, kBr1);
      ReadPositive(in, "Txtbr2", s.br2, page, kBr2);
      ReadPositive(in, "Txtbr3", s.br3, page, kBr3);
      ReadPositive(in, "Txtbr4", s.br4, page, kBr4);
      s.hr1 = prepare::ReadSingle(in, "Txthr1");  // no neck when left empty
      ReadPositive(in, "Txthr2", s.hr2, page, kHr2);
      ReadPositive(in, "Txthr3", s.hr3, page, kHr3);
      break;
    case RotorSlotShape::Knife:
      ReadPositive(in, "Txtbr3", s.br3, page, kBr3);
      ReadPositive(in, "Txtbr4", s.br4, page, kBr4);
      ReadPositive(in, "Txthr2", s.hr2, page, kHr2);
      ReadPositive(in, "Txthr3", s.hr3, page, kHr3);
      // The knife reads no box for br1, br2 or hr1: br1 takes the opening b02, br2 equals br3, and
      // hr1 is zero.
      s.br1 = s.b02;
      s.br2 = s.br3;
      s.hr1 = 0;
      break;
    case RotorSlotShape::Round:
      ReadPositive(in, "Txtr2", s.r2, page, kR2);
      break;
  }

  const double D2 = st.main.D2, Di2 = st.main.Di2, Q2 = st.main.Q2;
  auto pitch = [&](double d) { return RotorSlotPitchAt(st, d); };
  const double rim = (D2 - Di2) / 2;
  const double hr0 = s.hr0, b02 = s.b02, r1 = s.r1, r2 = s.r2, hr1 = s.hr1, hr2 = s.hr2;
  const double hr3 = s.hr3, br1 = s.br1, br2 = s.br2, br3 = s.br3, br4 = s.br4;
  // These are the default boxes named by the derived checks; each shape below may point them
  // elsewhere.
  std::string_view widthBox = "Txtbr1";
  std::string_view depthBox = "Txthr2";

  if (shape == RotorSlotShape::Pear) {
    widthBox = "Txtr1";
    // The tooth widths are taken at the centres of the upper and lower circles: the pitch there
    // less each circle's diameter.
    core.RotorToothWidth =
        ThirdPointWidth(pitch(hr0 + r1) - 2 * r1, pitch(hr0 + r1 + hr2) - 2 * r2);
    const double L = hr0 + r1 + hr2;
    core.RotorYokeHeight = StoreSingle(rim - (L + 2 * r2 / 3));
    core.RotorToothHeight = StoreSingle(L + r2 / 3);
    // The bar area is two half circles plus the trapezoid between them: r1 = 0.3, r2 = 0.2 and hr2
    // = 1 give 0.141 + 0.063 + 0.5 ≈ 0.704.
    cage.RotorBarArea = StoreSingle((kPi * r1 * r1 + kPi * r2 * r2 + (2 * r1 + 2 * r2) * hr2) / 2);
    const double beta = StoreSingle(r1 / r2);
    const double eta = StoreSingle(hr2 / 2 / r2);
    const double fill = CheckedDiv(kPi / 8, eta) * (1 + beta * beta) + (1 + beta) / 2;
    core.RotorSlotPermeanceLower = StoreSingle(
        CheckedDiv(eta, fill * fill) *
        (double(TrapezoidPermeanceFactor(beta)) + RoundBottomPermeanceTerm(beta, eta) +
         RoundTopPermeanceTerm(beta, eta)));
  } else if (shape == RotorSlotShape::ObliqueOpening) {
    core.RotorToothWidth =
        ThirdPointWidth(pitch(hr0 + hr1) - br1, pitch(hr0 + hr1 + hr2) - 2 * r2);
    const double L = hr0 + hr1 + hr2;
    core.RotorYokeHeight = StoreSingle(rim - (L + 2 * r2 / 3));
    core.RotorToothHeight = StoreSingle(L + r2 / 3);
    cage.RotorBarArea =
        StoreSingle((b02 + br1) * hr1 / 2 + (br1 + 2 * r2) * hr2 / 2 + kPi * r2 * r2 / 2);
    const double beta = StoreSingle(br1 / 2 / r2);
    const double eta = StoreSingle(hr2 / 2 / r2);
    const double fill = CheckedDiv(kPi / 8, eta) + (1 + beta) / 2;
    core.RotorSlotPermeanceLower = StoreSingle(
        CheckedDiv(eta, fill * fill) *
        (double(TrapezoidPermeanceFactor(beta)) + RoundBottomPermeanceTerm(beta, eta)));
  } else if (shape == RotorSlotShape::FlatBottom) {
    core.RotorToothWidth =
        ThirdPointWidth(pitch(hr0 + hr1) - br1, pitch(hr0 + hr1 + hr2) - br2);
    const double L = hr0 + hr1 + hr2;
    // A flat bottom adds nothing beyond the slot depth L to the yoke loss or the tooth height,
    // unlike the round bottoms above.
    core.RotorYokeHeight = StoreSingle(rim - L);
    core.RotorToothHeight = StoreSingle(L);
    cage.RotorBarArea = StoreSingle((b02 + br1) * hr1 / 2 + (br1 + br2) * hr2 / 2);
    const double beta = StoreSingle(br1 / br2);
    const double eta = StoreSingle(hr2 / br2);
    core.RotorSlotPermeanceLower =
        StoreSingle(CheckedDiv(2 * hr1, b02 + br1) +
                    CheckedDiv(4 * eta, (1 + beta) * (1 + beta)) * TrapezoidPermeanceFactor(beta));
  } else if (IsTFamily(shape)) {
    if (shape == RotorSlotShape::Knife) widthBox = "Txtbr3";
    const double w1 = pitch(hr0 + hr1) - br1;
    const double w2 = pitch(hr0 + hr1 + hr2) - br2;
    core.RotorToothMiddleWidth = ThirdPointWidth(w1, w2);
    core.RotorToothMiddleHeight = StoreSingle(hr1 + hr2);
    core.RotorToothInnerWidth =
        ThirdPointWidth(pitch(hr0 + hr1 + hr2 + hr3) - br4, pitch(hr0 + hr1 + hr2) - br3);
    core.RotorToothInnerHeight = StoreSingle(hr3);
    // The overall tooth width repeats the middle width. The tooth height stops above hr3, which
    // the inner fields cover, while the yoke loses all four depths.
    core.RotorToothWidth = ThirdPointWidth(w1, w2);
    core.RotorYokeHeight = StoreSingle(rim - (hr0 + hr1 + hr2 + hr3));
    core.RotorToothHeight = StoreSingle(hr0 + hr1 + hr2);
    const double A2 = StoreSingle((br2 + br1) * hr2 / 2);
    const double A3 = StoreSingle((br3 + br4) * hr3 / 2);
    // A always includes A1 for the permeance, but the knife's bar area leaves out the region above
    // br1, and for the knife A1 also spans hr0.
    const double A1 = shape == RotorSlotShape::Knife ? StoreSingle((b02 + br1) * (hr1 + hr0) / 2)
                                                     : StoreSingle((b02 + br1) * hr1 / 2);
    const double A = StoreSingle(A1 + A2 + A3);
    cage.RotorBarArea =
        shape == RotorSlotShape::Knife
            ? StoreSingle((br1 + br2) * hr2 / 2 + (br3 + br4) * hr3 / 2)
            : StoreSingle((b02 + br1) * hr1 / 2 + (br1 + br2) * hr2 / 2 + (br3 + br4) * hr3 / 2);
    const double K3 = TrapezoidPermeanceFactor(StoreSingle(br3 / br4));
    const double beta = StoreSingle(br1 / br2);
    // Each term is a length to the fourth power over A^2: the foot of area A3
    // lies below the body, whose own, cross and through terms follow from
    // integrating A_below^2 / b over the body.
    const double body = br2 * hr2 * hr2 * hr2 * TrapezoidPermeanceFactor(beta) +
                        A3 * hr2 * hr2 * CrossTermFactor(beta) +
                        CheckedDiv(A3 * A3 * hr2, br2) * ThroughTermFactor(beta);
    const double foot = br4 * hr3 * hr3 * hr3 * K3;
    core.RotorSlotPermeanceLower =
        StoreSingle(CheckedDiv(2 * hr1, b02 + br1) + CheckedDiv(body + foot, A * A));
  } else {  // Round
    widthBox = depthBox = "Txtr2";
    // For the round slot the tooth width is the pitch at the circle's centre depth less its
    // diameter, and the permeance is a fixed value.
    core.RotorToothWidth = StoreSingle(CheckedDiv(kPi * (D2 - 2 * hr0 - 2 * r2), Q2) - 2 * r2);
    core.RotorYokeHeight = StoreSingle(rim - hr0 - 2 * r2 / 3);
    core.RotorToothHeight = StoreSingle(2 * r2 / 3);
    cage.RotorBarArea = StoreSingle(kPi * r2 * r2);
    core.RotorSlotPermeanceLower = 0.623f;
  }
  // This is set after every branch because it reads the yoke height just stored.
  core.RotorYokeLength = RotorYokePathLength(st);

  // The T-family tooth parts are checked first, so their message wins when both sets fail.
  if (IsTFamily(shape)) {
    prepare::RequirePositive(page, {
        {core.RotorToothMiddleWidth, "转子上部齿宽", widthBox},
        {core.RotorToothInnerWidth, "转子下部齿宽", "Txtbr4"},
        {core.RotorToothMiddleHeight, "转子上部齿高", depthBox},
    });
  }
  prepare::RequirePositive(page, {
      {core.RotorToothWidth, "转子齿宽", widthBox},
      {core.RotorToothHeight, "转子齿高", depthBox},
      {core.RotorYokeHeight, "转子轭高", depthBox},
      {cage.RotorBarArea, "转子槽面积", depthBox},
  });
}

// For every shape this zeroes r0, h0, h1, the outer-cage resistivity and the outer tooth fields.
// It then zeroes the tooth fields the shape leaves unused. hr0, b02 and the values a shape
// derived, such as the knife's br1 and br2, stay.
void ClearUnusedSingleCageFields(DesignState& state, RotorSlotShape shape) {
  SlotDimensions& s = state.slots;
  CoreGeometry& core = state.core;
  s.r0 = s.h0 = s.h1 = 0;
  state.cage.OuterCageResistivity = 0;
  core.RotorToothOuterWidth = core.RotorToothOuterHeight = 0;
  if (!IsTFamily(shape)) {
    core.RotorToothMiddleWidth = core.RotorToothMiddleHeight = 0;
    core.RotorToothInnerWidth = core.RotorToothInnerHeight = 0;
    s.hr3 = s.br3 = s.br4 = 0;
  }
  // Each case zeroes the dimensions that the same shape's branch in PrepareSingleCageRotor neither
  // reads nor derives.
  switch (shape) {
    case RotorSlotShape::Pear:
      s.br1 = s.br2 = 0;
      break;
    case RotorSlotShape::ObliqueOpening:
      s.r1 = s.br2 = 0;
      break;
    case RotorSlotShape::FlatBottom:
      s.r1 = s.r2 = 0;
      break;
    case RotorSlotShape::TShape:
    case RotorSlotShape::HalfT:
    case RotorSlotShape::Knife:
      s.r1 = s.r2 = 0;
      break;
    case RotorSlotShape::Round:
      s.r1 = s.hr1 = s.hr2 = s.br1 = s.br2 = 0;
      break;
  }
}

}  // namespace merivant
