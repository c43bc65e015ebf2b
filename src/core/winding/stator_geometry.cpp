/*
 * Reads the stator slot page into the session's slot record and derives the stator tooth width and
 * height, yoke height and length, the upper and lower slot permeance terms, and the gross and net
 * slot areas. PrepareStatorSlot first reads hs0, hs1, hs2 and b01, then the shape, then only the
 * width boxes that shape uses. It relies on the main dimensions (D1, Di1, Q1) and the rated pole
 * count being set before it runs. ClearUnusedStatorFields zeroes the widths a shape never reads,
 * so values typed for another shape do not stay in the record.
 */
#include "winding/stator_geometry.h"

#include "model/checked.h"
#include "winding/prepare_input.h"
#include "winding/prepare_steps.h"
#include "winding/slot_permeance.h"

namespace merivant {

using prepare::ReadPositive;

void PrepareStatorSlot(DesignSession& session) {
  const DesignInput& in = session.input;
  SlotDimensions& s = session.state.slots;
  CoreGeometry& core = session.state.core;
  const MainDimensions& m = session.state.main;
  const int page = kPageStatorSlot;

  // ReadPositive writes into s, so the locals taken further down come from the record after every
  // read has passed.
  ReadPositive(in, "Txths0", s.hs0, page, "定子槽形尺寸hs0输入错误或没有输入，请重新输入");
  ReadPositive(in, "Txths1", s.hs1, page, "定子槽形尺寸hs1输入错误或没有输入，请重新输入");
  ReadPositive(in, "Txths2", s.hs2, page, "定子槽形尺寸hs2输入错误或没有输入，请重新输入");
  s.b01 = prepare::ReadOpening(in, "Txtb01");

  if (!in.statorShape) {
    // Without a shape the stator geometry would be whatever an earlier run left.
    prepare::Refuse(page, "OptDinglx", "请选择定子槽形", false);
  }
  // The dereference relies on Refuse leaving the function by throwing, as the header states for a
  // refused value.
  const StatorSlotShape shape = *in.statorShape;
  const double Di1 = m.Di1;
  const double Q1 = m.Q1;
  const double hs0 = s.hs0, hs1 = s.hs1, hs2 = s.hs2, b01 = s.b01;
  // H is the full slot depth from the bore: opening, wedge and body, e.g. 0.8 + 1.2 + 14 = 16. The
  // flat-bottom and parallel shapes use H itself as their tooth height.
  const double H = hs0 + hs1 + hs2;
  const double rim = (m.D1 - Di1) / 2;  // radial depth of the core
  // The box named if the tooth width is refused: bs1 for the pear and flat-bottom shapes, switched
  // to bs for the two parallel-sided shapes.
  std::string_view widthBox = "Txtbs1";

  if (shape == StatorSlotShape::Pear) {
    ReadPositive(in, "Txtbs1", s.bs1, page, "定子槽形尺寸bs1输入错误或没有输入，请重新输入");
    ReadPositive(in, "Txtrs", s.rs, page, "定子槽形尺寸rs输入错误或没有输入，请重新输入");
    const double bs1 = s.bs1, rs = s.rs;
    // The tooth width is found at two circles, the top of the slot body (Di1 + 2(hs0+hs1)) and its
    // bottom (Di1 + 2H). Each width is the slot pitch on that circle less the slot width there,
    // and ThirdPointWidth combines the two.
    const double wTop = CheckedDiv((Di1 + 2 * (hs0 + hs1)) * kPi, Q1) - bs1;
    const double wBottom = CheckedDiv((Di1 + 2 * H) * kPi, Q1) - 2 * rs;
    core.StatorToothWidth = ThirdPointWidth(wTop, wBottom);
    // The pear's round bottom adds rs/3 to the tooth and takes H + 2rs/3 out of the core depth for
    // the yoke.
    core.StatorYokeHeight = StoreSingle(rim - (H + 2 * rs / 3));
    core.StatorToothHeight = StoreSingle(H + rs / 3);
    // Width and depth ratios fed to the permeance factors, measured against the round bottom's
    // radius here and against bs2 for the flat bottom.
    const double beta = StoreSingle(bs1 / 2 / rs);
    const double eta = StoreSingle(hs2 / 2 / rs);
    // Opening term hs0/b01 plus the wedge taken at the mean of b01 and bs1, which gives
    // 2hs1/(b01+bs1).
    core.StatorSlotPermeanceUpper =
        StoreSingle(CheckedDiv(hs0, b01) + CheckedDiv(2 * hs1, b01 + bs1));
    const double fill = CheckedDiv(kPi / 8, eta) + (1 + beta) / 2;
    core.StatorSlotPermeanceLower =
        StoreSingle(CheckedDiv(eta, fill * fill) *
                    (double(TrapezoidPermeanceFactor(beta)) + RoundBottomPermeanceTerm(beta, eta)));
    // Gross area: opening rectangle, wedge trapezoid, body trapezoid and half circle. The net area
    // leaves out the opening and wedge and shrinks the body and radius by fixed allowances.
    core.StatorSlotArea = StoreSingle(hs0 * b01 + (b01 + bs1) / 2 * hs1 +
                                      (bs1 + 2 * rs) / 2 * hs2 + kPi * rs * rs / 2);
    core.StatorSlotNetArea =
        StoreSingle((bs1 + 2 * rs - 0.04) / 2 * (hs2 - 0.15) + kPi * (rs - 0.02) * (rs - 0.02) / 2);
  } else if (shape == StatorSlotShape::FlatBottom) {
    ReadPositive(in, "Txtbs1", s.bs1, page, "定子槽形尺寸bs1输入错误或没有输入，请重新输入");
    ReadPositive(in, "Txtbs2", s.bs2, page, "定子槽形尺寸bs2输入错误或没有输入，请重新输入");
    const double bs1 = s.bs1, bs2 = s.bs2;
    const double wTop = CheckedDiv((Di1 + 2 * (hs0 + hs1)) * kPi, Q1) - bs1;
    const double wBottom = CheckedDiv((Di1 + 2 * H) * kPi, Q1) - bs2;
    core.StatorToothWidth = ThirdPointWidth(wTop, wBottom);
    core.StatorYokeHeight = StoreSingle(rim - H);
    core.StatorToothHeight = StoreSingle(H);
    const double beta = StoreSingle(bs1 / bs2);
    const double eta = StoreSingle(hs2 / bs2);
    core.StatorSlotPermeanceUpper =
        StoreSingle(CheckedDiv(hs0, b01) + CheckedDiv(2 * hs1, b01 + bs1));
    core.StatorSlotPermeanceLower =
        StoreSingle(CheckedDiv(4 * eta, (1 + beta) * (1 + beta)) * TrapezoidPermeanceFactor(beta));
    core.StatorSlotArea =
        StoreSingle(hs0 * b01 + (b01 + bs1) / 2 * hs1 + (bs1 + bs2) / 2 * hs2);
    core.StatorSlotNetArea = StoreSingle((bs1 + bs2 - 0.04) / 2 * (hs2 - 0.15));
  } else {
    ReadPositive(in, "Txtbs", s.bs, page, "定子槽形尺寸bs输入错误或没有输入，请重新输入");
    widthBox = "Txtbs";
    const double bs = s.bs;
    const double wTop = CheckedDiv((Di1 + 2 * (hs0 + hs1)) * kPi, Q1) - bs;
    const double wBottom = CheckedDiv((Di1 + 2 * H) * kPi, Q1) - bs;
    core.StatorToothWidth = ThirdPointWidth(wTop, wBottom);
    core.StatorYokeHeight = StoreSingle(rim - H);
    core.StatorToothHeight = StoreSingle(H);
    // The open slot counts hs0+hs1 over the opening width alone. The oblique opening takes the
    // wedge at its mean width and adds a fixed 0.1/bs.
    core.StatorSlotPermeanceUpper =
        shape == StatorSlotShape::OpenSlot
            ? StoreSingle(CheckedDiv(hs0 + hs1, b01))
            : StoreSingle(CheckedDiv(hs0, b01) + CheckedDiv(2 * hs1, b01 + bs) +
                          CheckedDiv(0.1, bs));
    core.StatorSlotPermeanceLower = StoreSingle(CheckedDiv(hs2 / 3, bs));
    core.StatorSlotArea = StoreSingle(hs0 * b01 + (b01 + bs) / 2 * hs1 + bs * hs2);
    core.StatorSlotNetArea = StoreSingle((bs - 0.02) * (hs2 - 0.15));
  }
  // Half the mean circumference through the middle of the yoke, divided by PoleCount. For example,
  // D1 = 26, yoke 3 and PoleCount 4 give π·23/2/4 ≈ 9.03.
  core.StatorYokeLength =
      StoreSingle(CheckedDiv(kPi * (m.D1 - double(core.StatorYokeHeight)) / 2,
                             session.state.rated.PoleCount));

  // A slot wider than its pitch, or deeper than the core, gives a negative
  // tooth or yoke; the design would then run on nonsense.
  prepare::RequirePositive(page, {
      {core.StatorToothWidth, "定子齿宽", widthBox},
      {core.StatorToothHeight, "定子齿高", "Txths2"},
      {core.StatorYokeHeight, "定子轭高", "Txths2"},
      {core.StatorSlotArea, "定子槽面积", "Txths2"},
      {core.StatorSlotNetArea, "定子槽净面积", "Txths2"},
  });
}

// Pear keeps bs1 and rs, flat bottom keeps bs1 and bs2, and the open and oblique shapes keep only
// bs. A shape value outside these four changes nothing.
void ClearUnusedStatorFields(SlotDimensions& slots, StatorSlotShape shape) {
  switch (shape) {
    case StatorSlotShape::Pear:
      slots.bs2 = slots.bs = 0;
      break;
    case StatorSlotShape::FlatBottom:
      slots.rs = slots.bs = 0;
      break;
    case StatorSlotShape::OpenSlot:
    case StatorSlotShape::ObliqueOpening:
      slots.bs1 = slots.rs = slots.bs2 = 0;
      break;
  }
}

}  // namespace merivant
