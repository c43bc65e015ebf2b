// Input preparation: order of the checks, exact messages, pages and boxes,
// rated values, main dimensions, loss defaults and what a run leaves behind.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "prepare_fixture.h"

namespace merivant {
namespace {

using Edit = std::function<void(DesignInput&)>;

// Returns an edit that writes one text into one named box. Box and text are captured by value, so
// the edit can be stored in a case table and run after this call has returned.
Edit Set(std::string box, std::string text) {
  return [box, text](DesignInput& in) { in.SetText(box, text); };
}

// Applies a and then b to the same input, so if both write one box the second one wins. Nesting
// Both combines three or more edits, as the duct and double-cage cases do.
Edit Both(Edit a, Edit b) {
  return [a, b](DesignInput& in) { a(in); b(in); };
}

// Switching to aligned ducts makes preparation read the four duct boxes. Without ducts those boxes
// are never read, as the unused-box test shows.
const Edit kDucts = [](DesignInput& in) { in.ducts = DuctLayout::Aligned; };
// A double cage makes preparation read the outer resistivity on page 1 and the page 4 boxes
// instead of the page 3 rotor slot boxes.
const Edit kDoubleCage = [](DesignInput& in) { in.doubleCage = true; };

// An empty std::function tests false and is skipped, so Prep(s) prepares the baseline unchanged
// through the one-argument PrepareDesignInput.
PrepareOutcome Prep(DesignSession& s, const Edit& edit = {}) {
  if (edit) edit(s.input);
  return PrepareDesignInput(s);
}

// Each call builds a new session from the baseline input, so no state from an earlier case carries
// into the next one.
DesignSession Baseline() { return testing::BaselineSession(); }

TEST(PrepareInput, BaselineIsAcceptedWithItsRatedValuesAndMainDimensions) {
  DesignSession s = Baseline();
  int written = 0;
  // The writer is called with the session after every check has passed. Counting its calls shows
  // that an accepted run writes exactly once.
  PrepareOutcome out = PrepareDesignInput(s, [&](DesignSession& session) {
    ++written;
    // The effective air gap is one of the last derived values, so seeing it set inside the writer
    // shows the state is finished before anything is written.
    EXPECT_FLOAT_EQ(session.state.main.EffectiveAirGap, 0.053932793f);  // state is complete
    // Returning true reports a successful write. The failure test below shows that returning false
    // turns the whole run into Failed.
    return true;
  });
  ASSERT_EQ(out.status, PrepareStatus::Accepted) << out.message;
  EXPECT_EQ(written, 1);
  EXPECT_TRUE(out.message.empty());

  const RatedValues& r = s.state.rated;
  EXPECT_EQ(r.MotorType, "Y132S-4");
  EXPECT_EQ(r.LineVoltage, 380);
  EXPECT_EQ(r.Frequency, 50);
  EXPECT_EQ(r.PoleCount, 4);
  EXPECT_EQ(r.PhaseCount, 3);
  // The efficiency box is read as a percentage: the bounds test stores a typed 15 as 0.15.
  EXPECT_EQ(r.RatedEfficiency, 0.855f);
  EXPECT_EQ(r.RatedPowerFactor, 0.84f);
  EXPECT_EQ(r.SteelLossCoefficient, 2.0f);
  EXPECT_EQ(r.MechanicalLoss, 51.0f);
  EXPECT_EQ(r.StrayLoss, 110.0f);
  EXPECT_EQ(r.InsulationFactor, 1.05f);
  EXPECT_EQ(r.CoolingFactor, 1.67f);
  EXPECT_EQ(r.LaminationGradeIndex, 2);
  EXPECT_EQ(s.state.op.OutputPower, 5500.0);

  const MainDimensions& m = s.state.main;
  // D2 is the stator bore less two gaps: 13.6 − 2·0.04 = 13.52. That is not exact in float, hence
  // the FLOAT_EQ.
  EXPECT_EQ(m.D1, 21.0f);
  EXPECT_EQ(m.Di1, 13.6f);
  EXPECT_EQ(m.g, 0.04f);
  EXPECT_FLOAT_EQ(m.D2, 13.52f);
  EXPECT_EQ(m.Di2, 4.8f);
  EXPECT_EQ(m.Q1, 36.0f);
  EXPECT_EQ(m.Q2, 32.0f);
  EXPECT_EQ(m.SK, 1.2f);
  // Q1 divided by poles times phases: 36 / (4·3) = 3.
  EXPECT_FLOAT_EQ(m.SlotsPerPolePerPhase, 3.0f);
  // The bore circumference is split among the poles: π·13.6 / 4 ≈ 10.6814.
  EXPECT_FLOAT_EQ(m.PolePitch, 10.681416f);
  // The bore circumference is split among the stator slots: π·13.6 / 36 ≈ 1.18682.
  EXPECT_FLOAT_EQ(m.StatorSlotPitch, 1.1868240f);
  // The rotor is measured on its own diameter: π·13.52 / 32 ≈ 1.32732.
  EXPECT_FLOAT_EQ(m.RotorSlotPitch, 1.3273230f);
  EXPECT_FLOAT_EQ(m.EffectiveAirGap, 0.053932793f);

  const RotorCage& c = s.state.cage;
  EXPECT_EQ(c.Dri, 8.6f);
  EXPECT_FLOAT_EQ(c.EndRingMeanDiameter, 10.9f);
  EXPECT_FLOAT_EQ(c.EndRingArea, 3.225f);
  // The expected value is formed in double and then narrowed to float, so the exact comparison
  // holds only if preparation narrows the same product.
  EXPECT_EQ(c.RotorResistivity, static_cast<float>(4.34 * 1e-6));
  // The Prepared* fields record the rotor options the design was prepared with, separately from
  // the options now chosen in the input.
  EXPECT_FALSE(c.PreparedDoubleCage);
  EXPECT_EQ(c.PreparedRotorShape, RotorSlotShape::Pear);
  EXPECT_EQ(c.PreparedRotorConstruction, RotorConstruction::CastAluminium);
}

// page is the index of the input window page that holds the box. box is the control given focus,
// and message is the exact text shown.
struct RejectCase {
  const char* name;
  Edit edit;
  int page;
  const char* box;
  const char* message;
};

// Each refusal against the baseline: exact message, page and focus box.
TEST(PrepareInput, EachBadValueIsRefusedWithItsMessagePageAndBox) {
  const Edit kFlat = [](DesignInput& in) { in.statorShape = StatorSlotShape::FlatBottom; };
  const Edit kOpen = [](DesignInput& in) { in.statorShape = StatorSlotShape::OpenSlot; };
  // rotor wraps only the shape, so each case picks the one rotor shape whose own boxes it then
  // empties.
  auto rotor = [](RotorSlotShape shape) {
    return Edit([shape](DesignInput& in) { in.rotorShape = shape; });
  };
  // The shape is only read for a double cage, so the cage edit sets both together. Otherwise the
  // edit would leave the input single-cage and change nothing that is checked.
  auto cage = [](DoubleCageShape shape) {
    return Edit([shape](DesignInput& in) { in.doubleCage = true; in.doubleCageShape = shape; });
  };
  // Each case changes one box, plus at most one option, away from an accepted baseline, so the
  // refusal can only come from the intended check. "0.4" for voltage shows that counts are rounded
  // before the positivity test.
  const std::vector<RejectCase> cases = {
      {"voltage empty", Set("TxtU", ""), 0, "TxtU", "电压输入错误或没有输入，请重新输入"},
      {"voltage rounds to 0", Set("TxtU", "0.4"), 0, "TxtU", "电压输入错误或没有输入，请重新输入"},
      {"frequency", Set("Txtf", "abc"), 0, "Txtf", "频率输入错误或没有输入，请重新输入"},
      {"poles odd", Set("Txtp", "3"), 0, "Txtp", "极数输入错误或没有输入,应输入偶数,请重新输入"},
      {"poles zero", Set("Txtp", "0"), 0, "Txtp", "极数输入错误或没有输入,应输入偶数,请重新输入"},
      {"poles negative", Set("Txtp", "-2"), 0, "Txtp",
       "极数输入错误或没有输入,应输入偶数,请重新输入"},
      {"output empty", Set("TxtP2n", ""), 0, "TxtP2n", "输出功率输入错误或没有输入，请重新输入"},
      {"output negative", Set("TxtP2n", "-5"), 0, "TxtP2n",
       "输出功率输入错误或没有输入，请重新输入"},
      {"efficiency low", Set("TxtEffn", "14.9"), 0, "TxtEffn", "效率输入错误或没有输入,请重新输入"},
      {"efficiency high", Set("TxtEffn", "99.5"), 0, "TxtEffn", "效率输入错误或没有输入,请重新输入"},
      {"power factor 1", Set("TxtCosn", "1"), 0, "TxtCosn",
       "功率因数输入错误或没有输入,应输入小于1的数据,请重新输入"},
      {"power factor empty", Set("TxtCosn", ""), 0, "TxtCosn",
       "功率因数输入错误或没有输入,应输入小于1的数据,请重新输入"},
      {"power factor negative", Set("TxtCosn", "-0.8"), 0, "TxtCosn",
       "功率因数输入错误或没有输入,应输入小于1的数据,请重新输入"},
      {"stator ducts", Both(kDucts, Set("TxtNvDing", "0.4")), 0, "TxtNvDing",
       "定子通风道数输入错误或没有输入，请重新输入"},
      {"stator duct width", Both(kDucts, Set("TxtBvDing", "0")), 0, "TxtBvDing",
       "定子通风道宽度输入错误或没有输入，请重新输入"},
      {"rotor ducts", Both(kDucts, Set("TxtNvZhuan", "")), 0, "TxtNvZhuan",
       "转子通风道数输入错误或没有输入，请重新输入"},
      {"rotor duct width", Both(kDucts, Set("TxtBvZhuan", "-1")), 0, "TxtBvZhuan",
       "转子通风道宽度输入错误或没有输入，请重新输入"},
      {"D1", Set("TxtD1", ""), 1, "TxtD1", "定子直径输入错误或没有输入,应输入数据,请重新输入"},
      {"Di1", Set("TxtDi1", "0"), 1, "TxtDi1", "定子内径输入错误或没有输入，请重新输入"},
      {"gap above limit", Set("Txtg", "0.1501"), 1, "Txtg", "气隙尺寸输入错误或没有输入，请重新输入"},
      {"gap zero", Set("Txtg", ""), 1, "Txtg", "气隙尺寸输入错误或没有输入，请重新输入"},
      {"gap negative", Set("Txtg", "-0.04"), 1, "Txtg", "气隙尺寸输入错误或没有输入，请重新输入"},
      {"Di2", Set("TxtDi2", ""), 1, "TxtDi2", "转子内径输入错误或没有输入，请重新输入"},
      {"Q1", Set("TxtS1", ""), 1, "TxtS1", "定子槽数输入错误或没有输入，请重新输入"},
      {"Q2", Set("TxtS2", "-32"), 1, "TxtS2", "转子槽数输入错误或没有输入，请重新输入"},
      {"Dri", Set("TxtDri", ""), 1, "TxtDri", "端环尺寸Dri输入错误或没有输入，请重新输入"},
      {"Dre", Set("TxtDre", "0"), 1, "TxtDre", "端环尺寸Dre输入错误或没有输入，请重新输入"},
      {"lr", Set("Txtlr", ""), 1, "Txtlr", "端环尺寸lr输入错误或没有输入，请重新输入"},
      {"hr", Set("Txthr", ""), 1, "Txthr", "端环尺寸hr输入错误或没有输入，请重新输入"},
      {"resistivity", Set("TxtAl", "0"), 1, "TxtAl", "转子导体电阻率输入错误或没有输入，请重新输入"},
      {"hs0", Set("Txths0", ""), 2, "Txths0", "定子槽形尺寸hs0输入错误或没有输入，请重新输入"},
      {"hs1", Set("Txths1", "0"), 2, "Txths1", "定子槽形尺寸hs1输入错误或没有输入，请重新输入"},
      {"hs2", Set("Txths2", ""), 2, "Txths2", "定子槽形尺寸hs2输入错误或没有输入，请重新输入"},
      {"pear bs1", Set("Txtbs1", ""), 2, "Txtbs1", "定子槽形尺寸bs1输入错误或没有输入，请重新输入"},
      {"pear rs", Set("Txtrs", ""), 2, "Txtrs", "定子槽形尺寸rs输入错误或没有输入，请重新输入"},
      {"flat bs1", Both(kFlat, Set("Txtbs1", "")), 2, "Txtbs1",
       "定子槽形尺寸bs1输入错误或没有输入，请重新输入"},
      {"flat bs2", Both(kFlat, Set("Txtbs2", "")), 2, "Txtbs2",
       "定子槽形尺寸bs2输入错误或没有输入，请重新输入"},
      {"open bs", Both(kOpen, Set("Txtbs", "")), 2, "Txtbs",
       "定子槽形尺寸bs输入错误或没有输入，请重新输入"},
      {"hr0", Set("Txthr0", ""), 3, "Txthr0", "转子槽形尺寸hr0输入错误或没有输入，请重新输入"},
      {"pear r1", Set("Txtr1", ""), 3, "Txtr1", "转子槽形尺寸r1输入错误或没有输入，请重新输入"},
      {"pear r2", Set("Txtr2", ""), 3, "Txtr2", "转子槽形尺寸r2输入错误或没有输入，请重新输入"},
      {"pear hr2", Set("Txthr2", ""), 3, "Txthr2", "转子槽形尺寸hr2输入错误或没有输入，请重新输入"},
      {"oblique br1", Both(rotor(RotorSlotShape::ObliqueOpening), Set("Txtbr1", "")), 3, "Txtbr1",
       "转子槽形尺寸br1输入错误或没有输入，请重新输入"},
      {"oblique hr1", Both(rotor(RotorSlotShape::ObliqueOpening), Set("Txthr1", "")), 3, "Txthr1",
       "转子槽形尺寸hr1输入错误或没有输入，请重新输入"},
      {"flat br2", Both(rotor(RotorSlotShape::FlatBottom), Set("Txtbr2", "")), 3, "Txtbr2",
       "转子槽形尺寸br2输入错误或没有输入，请重新输入"},
      {"T br3", Both(rotor(RotorSlotShape::TShape), Set("Txtbr3", "")), 3, "Txtbr3",
       "转子槽形尺寸br3输入错误或没有输入，请重新输入"},
      {"half-T br4", Both(rotor(RotorSlotShape::HalfT), Set("Txtbr4", "")), 3, "Txtbr4",
       "转子槽形尺寸br4输入错误或没有输入，请重新输入"},
      {"knife hr3", Both(rotor(RotorSlotShape::Knife), Set("Txthr3", "")), 3, "Txthr3",
       "转子槽形尺寸hr3输入错误或没有输入，请重新输入"},
      {"round r2", Both(rotor(RotorSlotShape::Round), Set("Txtr2", "0")), 3, "Txtr2",
       "转子槽形尺寸r2输入错误或没有输入，请重新输入"},
      {"outer resistivity", Both(kDoubleCage, Set("TxtALwai", "")), 1, "TxtALwai",
       "转子导体外层电阻率输入错误或没有输入，请重新输入"},
      {"r0", Both(kDoubleCage, Set("Txtr0s", "")), 4, "Txtr0s",
       "转子槽形尺寸r0输入错误或没有输入，请重新输入"},
      {"double r2", Both(kDoubleCage, Set("Txtr2s", "")), 4, "Txtr2s",
       "转子槽形尺寸r2输入错误或没有输入，请重新输入"},
      {"h0", Both(kDoubleCage, Set("Txth0s", "")), 4, "Txth0s",
       "转子槽形尺寸h0输入错误或没有输入，请重新输入"},
      {"h1", Both(kDoubleCage, Set("Txth1s", "")), 4, "Txth1s",
       "转子槽形尺寸h1输入错误或没有输入，请重新输入"},
      {"double r1", Both(cage(DoubleCageShape::PearDouble), Set("Txtr1s", "")), 4, "Txtr1s",
       "转子槽形尺寸r1输入错误或没有输入，请重新输入"},
      {"double hr2", Both(kDoubleCage, Set("Txthr2s", "")), 4, "Txthr2s",
       "转子槽形尺寸hr2输入错误或没有输入，请重新输入"},
  };
  for (const RejectCase& c : cases) {
    SCOPED_TRACE(c.name);
    DesignSession s = Baseline();
    bool written = false;
    c.edit(s.input);
    // The lambda returns the value of the assignment, which is true. It exists only to show
    // whether a refused run ever reaches the writer.
    PrepareOutcome out = PrepareDesignInput(s, [&](DesignSession&) { return written = true; });
    ASSERT_EQ(out.status, PrepareStatus::Rejected);
    EXPECT_EQ(out.rejection.page, c.page);
    EXPECT_EQ(out.rejection.box, c.box);
    EXPECT_EQ(out.rejection.message, c.message);
    // The top-level message repeats the rejection message, so a caller that only shows out.message
    // still gives the exact text.
    EXPECT_EQ(out.message, c.message);
    // Text boxes have their contents selected on refusal. The grade list below is the one box that
    // is not.
    EXPECT_TRUE(out.rejection.selectText);
    EXPECT_FALSE(written);
  }
}

TEST(PrepareInput, GradeOutsideTheListFocusesTheListWithoutSelecting) {
  // The grade must match a list entry exactly. A lower-case spelling, an empty text and a
  // truncated name are each refused.
  for (const char* grade : {"dr490-50", "", "DR490-5"}) {
    DesignSession s = Baseline();
    s.input.grade = grade;
    PrepareOutcome out = Prep(s);
    ASSERT_EQ(out.status, PrepareStatus::Rejected) << grade;
    EXPECT_EQ(out.rejection.page, 1);
    EXPECT_EQ(out.rejection.box, "CmbCL");
    EXPECT_EQ(out.rejection.message, "材料只能在列表中选择");
    // CmbCL is a list rather than a text box, so focus moves to it without selecting anything.
    EXPECT_FALSE(out.rejection.selectText);
  }
}

// Two bad fields: the one checked first is reported.
TEST(PrepareInput, TheEarlierCheckWins) {
  struct Case {
    const char* name;
    Edit edit;
    const char* box;
  };
  // Together the pairs fix the check order: voltage, output, efficiency, ducts, gap, slot counts,
  // diameter comparisons, grade, end ring, stator slot, rotor slot, and the outer resistivity
  // before page 4. With D1 = 10 and Di2 = 20, D1 is already smaller than the 13.6 bore, so the
  // stator diameters are reported first.
  const std::vector<Case> cases = {
      {"voltage before frequency", Both(Set("TxtU", ""), Set("Txtf", "")), "TxtU"},
      {"output before efficiency", Both(Set("TxtEffn", "5"), Set("TxtP2n", "")), "TxtP2n"},
      {"ducts before key dimensions", Both(kDucts, Both(Set("TxtD1", ""), Set("TxtBvZhuan", ""))),
       "TxtBvZhuan"},
      {"gap before rotor bore", Both(Set("TxtDi2", ""), Set("Txtg", "1")), "Txtg"},
      {"slot counts before the diameters", Both(Set("TxtD1", "10"), Set("TxtS2", "")), "TxtS2"},
      {"stator diameters before the rotor's", Both(Set("TxtD1", "10"), Set("TxtDi2", "20")),
       "TxtD1"},
      {"diameters before grade", Both(Set("TxtDi2", "20"), [](DesignInput& in) { in.grade = "x"; }),
       "TxtDi2"},
      {"grade before end ring", Both([](DesignInput& in) { in.grade = "x"; }, Set("TxtDri", "")),
       "CmbCL"},
      {"end ring before stator slot", Both(Set("Txths0", ""), Set("Txthr", "")), "Txthr"},
      {"bs1 before rs", Both(Set("Txtrs", ""), Set("Txtbs1", "")), "Txtbs1"},
      {"stator before rotor", Both(Set("Txtr1", ""), Set("Txths2", "")), "Txths2"},
      {"outer resistivity before page 4",
       Both(kDoubleCage, Both(Set("Txtr0s", ""), Set("TxtALwai", "0"))), "TxtALwai"},
      {"rotor order r2 before hr2 (oblique)",
       Both([](DesignInput& in) { in.rotorShape = RotorSlotShape::ObliqueOpening; },
            Both(Set("Txthr2", ""), Set("Txtr2", ""))),
       "Txtr2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignSession s = Baseline();
    // Only the box is compared, since messages and pages are already covered case by case above.
    PrepareOutcome out = Prep(s, c.edit);
    ASSERT_EQ(out.status, PrepareStatus::Rejected);
    EXPECT_EQ(out.rejection.box, c.box);
  }
}

// Boxes that the chosen options do not use are never read.
TEST(PrepareInput, UnusedBoxesAreNotReported) {
  // Every case here would be refused if the box were read, yet the run is accepted. An end ring
  // box is refused when empty or zero, but a value of −1 passes. Empty or non-positive openings
  // are replaced by 0.02, as the next test shows.
  const std::vector<std::pair<const char*, Edit>> cases = {
      {"ducts unread without ducts", Both(Set("TxtNvDing", "x"), Set("TxtBvZhuan", ""))},
      {"page 4 unread for a single cage", Both(Set("Txtr0s", ""), Set("TxtALwai", ""))},
      {"page 3 unread for a double cage",
       Both(kDoubleCage, Both(Set("Txthr0", ""), Set("Txtr1", "")))},
      {"pear ignores hr1", Set("Txthr1", "")},
      {"bs1 unread for an open slot",
       Both([](DesignInput& in) { in.statorShape = StatorSlotShape::OpenSlot; }, Set("Txtbs1", ""))},
      {"openings may stay empty", Both(Set("Txtb01", ""), Set("Txtb02", "0"))},
      {"skew may stay empty", Set("TxtSK", "")},
      {"end ring entries may be negative", Set("TxtDri", "-1")},
  };
  for (const auto& [name, edit] : cases) {
    SCOPED_TRACE(name);
    DesignSession s = Baseline();
    PrepareOutcome out = Prep(s, edit);
    EXPECT_EQ(out.status, PrepareStatus::Accepted) << out.message;
  }
}

// Single-precision bounds and half-to-even rounding of counts.
TEST(PrepareInput, BoundsAndRounding) {
  struct Case {
    const char* name;
    Edit edit;
    bool accepted;
    std::function<void(const DesignState&)> check;
  };
  // The efficiency and gap limits are inclusive, and values just outside them are refused at
  // single precision. The power factor must be below 1. Counts are rounded half to even: 380.5 →
  // 380, 381.5 → 382, 4.5 → 4, 5.5 → 6, 2.5 → 2.
  const std::vector<Case> cases = {
      {"efficiency 15", Set("TxtEffn", "15"), true,
       [](const DesignState& st) { EXPECT_EQ(st.rated.RatedEfficiency, 0.15f); }},
      {"efficiency 99", Set("TxtEffn", "99"), true,
       [](const DesignState& st) { EXPECT_EQ(st.rated.RatedEfficiency, 0.99f); }},
      {"efficiency just above 99", Set("TxtEffn", "99.001"), false, {}},
      {"efficiency just below 15", Set("TxtEffn", "14.999"), false, {}},
      {"gap 0.15", Set("Txtg", "0.15"), true,
       [](const DesignState& st) { EXPECT_EQ(st.main.g, 0.15f); }},
      {"gap just above 0.15", Set("Txtg", "0.15001"), false, {}},
      {"power factor 0.99", Set("TxtCosn", "0.99"), true, {}},
      {"voltage 380.5 reads 380", Set("TxtU", "380.5"), true,
       [](const DesignState& st) { EXPECT_EQ(st.rated.LineVoltage, 380); }},
      {"voltage 381.5 reads 382", Set("TxtU", "381.5"), true,
       [](const DesignState& st) { EXPECT_EQ(st.rated.LineVoltage, 382); }},
      {"poles 3.6 reads 4", Set("Txtp", "3.6"), true,
       [](const DesignState& st) { EXPECT_EQ(st.rated.PoleCount, 4); }},
      {"poles 4.5 reads 4", Set("Txtp", "4.5"), true,
       [](const DesignState& st) { EXPECT_EQ(st.rated.PoleCount, 4); }},
      {"poles 5.5 reads 6", Set("Txtp", "5.5"), true,
       [](const DesignState& st) { EXPECT_EQ(st.rated.PoleCount, 6); }},
      {"duct count 2.5 reads 2", Both(kDucts, Set("TxtNvDing", "2.5")), true,
       [](const DesignState& st) {
         // Only the stator count is edited, yet the rotor count is also expected to be 2. The
         // width is expected to stay 1.0.
         EXPECT_EQ(st.main.StatorDuctCount, 2);
         EXPECT_EQ(st.main.RotorDuctCount, 2);
         EXPECT_EQ(st.main.StatorDuctWidth, 1.0f);
       }},
      {"slot counts are not rounded", Set("TxtS1", "36.5"), true,
       [](const DesignState& st) { EXPECT_EQ(st.main.Q1, 36.5f); }},
      // The bore compared with the rotor's diameter is the one typed, not the
      // third that is stored.
      {"two poles: a bore of 20 cm does not fit a rotor of 13.52 cm",
       Both(Set("Txtp", "2"), Set("TxtDi2", "20")), false,
       [](const DesignState& st) { EXPECT_EQ(st.main.Di2, static_cast<float>(20.0 / 3)); }},
      {"two poles take a third of the rotor bore", Both(Set("Txtp", "2"), Set("TxtDi2", "6")), true,
       [](const DesignState& st) {
         // With two poles a typed bore of 6 is stored as 6 / 3 = 2, which is exact in float.
         EXPECT_EQ(st.main.Di2, 2.0f);
         // Two poles double the slots per pole per phase: 36 / (2·3) = 6.
         EXPECT_FLOAT_EQ(st.main.SlotsPerPolePerPhase, 6.0f);
       }},
      {"empty type", Set("TxtType", ""), true,
       [](const DesignState& st) { EXPECT_EQ(st.rated.MotorType, "(型号未定)"); }},
      {"empty openings count as 0.02", Both(Set("Txtb01", ""), Set("Txtb02", "-1")), true,
       [](const DesignState& st) {
         EXPECT_EQ(st.slots.b01, 0.02f);
         EXPECT_EQ(st.slots.b02, 0.02f);
         // The 0.02 substitute enters the upper stator slot permeance as the opening width, so an
         // empty opening still gives a finite value.
         EXPECT_FLOAT_EQ(st.core.StatorSlotPermeanceUpper, 0.08f / 0.02f + 2 * 0.1f / (0.02f + 0.68f));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignSession s = Baseline();
    PrepareOutcome out = Prep(s, c.edit);
    EXPECT_EQ(out.status, c.accepted ? PrepareStatus::Accepted : PrepareStatus::Rejected)
        << out.message;
    // The check also runs on refused cases. This lets them inspect what was stored before the
    // refusal, such as the 20/3 bore.
    if (c.check) c.check(s.state);
  }
}

// Loss defaults when the boxes hold no positive number, and the factors of
// insulation and cooling.
TEST(PrepareInput, LossDefaultsAndFactors) {
  struct Case {
    const char* output;
    CoolingMode cooling;
    InsulationClass insulation;
    const char* pfw;
    const char* zahao;
    float mechanical, stray, coolingFactor, insulationFactor;
  };
  // The 30001 row shows a factor k = 1 − 3/(P/10000). At 60000, k = 1 − 3/6 = 0.5, so
  // 60000·0.0093·0.5 = 279 and 60000·0.02·0.5 = 600. At 11000 no k appears: 11000·0.0093 = 102.3
  // and 11000·0.02 = 220. Empty, zero and negative boxes all take the defaults, while 12.5 and 7
  // are kept as typed.
  const std::vector<Case> cases = {
      {"11000", CoolingMode::FanCooled, InsulationClass::ClassE, "", "", 102.3f, 220.0f, 1.67f, 1.0f},
      {"60000", CoolingMode::SelfCooled, InsulationClass::ClassF, "0", "0", 279.0f, 600.0f, 1.34f,
       1.15f},
      {"60000", CoolingMode::Submersible, InsulationClass::ClassH, "", "-3", 1635.0f, 600.0f, 2.0f,
       1.2f},
      // k = 1 - 3/3 = 0 is replaced by 1.
      {"30000", CoolingMode::HighTemperature, InsulationClass::ClassB, "", "", 279.0f, 600.0f, 1.0f,
       1.05f},
      // Just above 30 kW the defaults all but vanish, as they always have.
      {"30001", CoolingMode::FanCooled, InsulationClass::ClassB, "", "",
       static_cast<float>(30001 * 0.0093 * double(static_cast<float>(1 - 3 / 3.0001))),
       static_cast<float>(30001 * 0.02 * double(static_cast<float>(1 - 3 / 3.0001))), 1.67f, 1.05f},
      {"60000", CoolingMode::FanCooled, InsulationClass::ClassB, "12.5", "7", 12.5f, 7.0f, 1.67f,
       1.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.output) + " " + c.pfw + "/" + c.zahao);
    DesignSession s = Baseline();
    s.input.SetText("TxtP2n", c.output);
    s.input.SetText("TxtPfw", c.pfw);
    s.input.SetText("TxtZahao", c.zahao);
    s.input.cooling = c.cooling;
    s.input.insulation = c.insulation;
    ASSERT_EQ(Prep(s).status, PrepareStatus::Accepted);
    // Losses are compared with FLOAT_EQ because their expected values come from products rounded
    // in a different order. The factors are table values and are compared exactly.
    EXPECT_FLOAT_EQ(s.state.rated.MechanicalLoss, c.mechanical);
    EXPECT_FLOAT_EQ(s.state.rated.StrayLoss, c.stray);
    EXPECT_EQ(s.state.rated.CoolingFactor, c.coolingFactor);
    EXPECT_EQ(s.state.rated.InsulationFactor, c.insulationFactor);
  }
}

TEST(PrepareInput, RunTimeFailuresEndInTheFailureMessage) {
  // Each value gets past its own range check but cannot be held where preparation stores it. The
  // run ends as Failed with the general message, and nothing is written.
  const std::vector<std::pair<const char*, Edit>> cases = {
      {"voltage overflows a count", Set("TxtU", "40000")},
      {"poles overflow", Set("Txtp", "1e6")},
      {"duct count overflows", Both(kDucts, Set("TxtNvZhuan", "-70000"))},
      {"a dimension beyond single precision", Set("TxtD1", "1e39")},
  };
  for (const auto& [name, edit] : cases) {
    SCOPED_TRACE(name);
    DesignSession s = Baseline();
    bool written = false;
    edit(s.input);
    PrepareOutcome out = PrepareDesignInput(s, [&](DesignSession&) { return written = true; });
    EXPECT_EQ(out.status, PrepareStatus::Failed);
    EXPECT_EQ(out.message, "出错啦。");
    EXPECT_FALSE(written);
  }
  // A sheet that cannot be written is a failure, not a success.
  DesignSession s = Baseline();
  // A writer that reports false turns an otherwise accepted run into Failed, with the same general
  // message.
  PrepareOutcome out = PrepareDesignInput(s, [](DesignSession&) { return false; });
  EXPECT_EQ(out.status, PrepareStatus::Failed);
  EXPECT_EQ(out.message, "出错啦。");
}

TEST(PrepareInput, ARefusedRunKeepsWhatItStoredSoFar) {
  DesignSession s = Baseline();
  s.input.SetText("Txtg", "0.2");
  ASSERT_EQ(Prep(s).status, PrepareStatus::Rejected);
  EXPECT_EQ(s.state.rated.PoleCount, 4);
  EXPECT_EQ(s.state.op.OutputPower, 5500.0);
  EXPECT_EQ(s.state.main.Di1, 13.6f);
  // The gap is stored before its range check, so the refused 0.2 stays in the state.
  EXPECT_EQ(s.state.main.g, 0.2f);  // the refused value itself is stored
  EXPECT_EQ(s.state.main.D2, 0.0f);  // nothing after the check ran
  EXPECT_EQ(s.state.main.Q1, 0.0f);
  // Still zero here, which shows the steel loss coefficient is set only after the main dimension
  // checks.
  EXPECT_EQ(s.state.rated.SteelLossCoefficient, 0.0f);

  // After an accepted run, a refusal overwrites only up to the refused box.
  s = Baseline();
  ASSERT_EQ(Prep(s).status, PrepareStatus::Accepted);
  const DesignState before = s.state;
  s.input.SetText("TxtU", "400");
  s.input.SetText("TxtS1", "");
  s.input.SetText("TxtS2", "48");
  // The new voltage and the emptied Q1 are stored before the Q1 refusal. The 48 typed for Q2 is
  // never reached, so Q2 keeps 32.
  ASSERT_EQ(Prep(s).status, PrepareStatus::Rejected);
  EXPECT_EQ(s.state.rated.LineVoltage, 400);
  EXPECT_EQ(s.state.main.Q1, 0.0f);
  // Derived values are not recomputed on a refused run: the ratio keeps its old 3 even though Q1
  // is now 0.
  EXPECT_EQ(s.state.main.SlotsPerPolePerPhase, before.main.SlotsPerPolePerPhase);
  EXPECT_EQ(s.state.main.Q2, 32.0f);
  EXPECT_EQ(s.state.core, before.core);
}

TEST(PrepareInput, RunningTwiceGivesTheSameState) {
  DesignSession s = Baseline();
  ASSERT_EQ(Prep(s).status, PrepareStatus::Accepted);
  const DesignState first = s.state;
  ASSERT_EQ(Prep(s).status, PrepareStatus::Accepted);
  // For the baseline, each section depends only on the input and not on what the previous run
  // left, so preparing again reproduces it field for field.
  EXPECT_EQ(s.state.rated, first.rated);
  EXPECT_EQ(s.state.main, first.main);
  EXPECT_EQ(s.state.slots, first.slots);
  EXPECT_EQ(s.state.core, first.core);
  EXPECT_EQ(s.state.cage, first.cage);
}

}  // namespace
}  // namespace merivant
