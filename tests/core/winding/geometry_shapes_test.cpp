// Slot, core, cage and end-ring geometry of every shape, computed through the
// input preparation on the baseline motor (D2 = 13.52, Di2 = 4.8, Q1 = 36,
// Q2 = 32, four poles) with the slot dimensions of its pages.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/checked.h"
#include "prepare_fixture.h"

namespace merivant {
namespace {

using testing::PreparedBaseline;

// Checks the geometry that input preparation stores in a DesignSession: per-shape tables compared
// with ExpectClose, identities tying shapes or boxes together, the end ring, the double cage, and
// refusals with their page, box and message. Most tests take a session from PreparedBaseline,
// whose lambda edits the DesignInput before preparation. Tests that need the PrepareOutcome call
// PrepareDesignInput on a Baseline() session themselves. State persists across those calls on one
// session, which is why a refused run and a run after other shapes are both compared with what an
// earlier run left.
DesignSession Baseline() { return testing::BaselineSession(); }

// Relative tolerance 2e-6, about 17 single-precision ULPs near 1, plus 1e-9 absolute so an
// expected zero still passes. For an expected 1.4756062 the band is about ±2.95e-6.
void ExpectClose(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 2e-6 * std::fabs(expected) + 1e-9) << what;
}

// The open slot and the oblique opening agree on every column but the upper permeance, and the
// pear and flat bottom share the upper permeance. Identities below turns the first pair into exact
// whole-struct checks.
TEST(StatorGeometry, EachShapeOnTheBaselineDimensions) {
  struct Case {
    StatorSlotShape shape;
    double toothWidth, yoke, toothHeight, yokeLength, upper, lower, area, net;
  };
  // hs0 0.08, b01 0.35, hs1 0.1, hs2 1.4; pear bs1 0.68, rs 0.44; flat bs2 0.9; bs 0.75.
  const std::vector<Case> cases = {
      {StatorSlotShape::Pear, 0.55302185, 1.8266665, 1.7266667, 7.5293503, 0.42274618, 0.84311312,
       1.4756062, 1.2270885},
      {StatorSlotShape::FlatBottom, 0.54635519, 2.12, 1.58, 7.4141588, 0.42274618, 0.68055743,
       1.1855, 0.9625},
      {StatorSlotShape::OpenSlot, 0.54968852, 2.12, 1.58, 7.4141588, 0.51428574, 0.62222219, 1.133,
       0.9125},
      {StatorSlotShape::ObliqueOpening, 0.54968852, 2.12, 1.58, 7.4141588, 0.54372293, 0.62222219,
       1.133, 0.9125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    // Only the shape changes, so every dimension is the baseline's listed above.
    DesignSession s = PreparedBaseline([&](DesignInput& in) { in.statorShape = c.shape; });
    const CoreGeometry& g = s.state.core;
    ExpectClose(g.StatorToothWidth, c.toothWidth, "tooth width");
    ExpectClose(g.StatorYokeHeight, c.yoke, "yoke height");
    ExpectClose(g.StatorToothHeight, c.toothHeight, "tooth height");
    ExpectClose(g.StatorYokeLength, c.yokeLength, "yoke length");
    ExpectClose(g.StatorSlotPermeanceUpper, c.upper, "upper permeance");
    ExpectClose(g.StatorSlotPermeanceLower, c.lower, "lower permeance");
    ExpectClose(g.StatorSlotArea, c.area, "slot area");
    ExpectClose(g.StatorSlotNetArea, c.net, "net area");
  }
}

TEST(StatorGeometry, Identities) {
  // Flat bottom with equal widths is a parallel slot: hs2 / (3 bs2).
  DesignSession flat = PreparedBaseline([](DesignInput& in) {
    in.statorShape = StatorSlotShape::FlatBottom;
    in.SetText("Txtbs1", "0.8");
    in.SetText("Txtbs2", "0.8");
  });
  // With bs1 = bs2 = 0.8 the trapezoid has parallel sides, giving 1.4 / (3 × 0.8) ≈ 0.5833. The
  // width enters as the float 0.8 widened, as it does after passing through the box.
  ExpectClose(flat.state.core.StatorSlotPermeanceLower, 1.4 / (3 * double(0.8f)), "flat");

  // Open and oblique-opening slots differ only in the upper permeance.
  DesignSession open = PreparedBaseline([](DesignInput& in) { in.statorShape = StatorSlotShape::OpenSlot; });
  DesignSession oblique =
      PreparedBaseline([](DesignInput& in) { in.statorShape = StatorSlotShape::ObliqueOpening; });
  CoreGeometry a = open.state.core, b = oblique.state.core;
  // The difference is asserted first so that the whole-struct equality, after copying the upper
  // permeance across, cannot pass vacuously. EXPECT_EQ on CoreGeometry uses its operator==.
  EXPECT_NE(a.StatorSlotPermeanceUpper, b.StatorSlotPermeanceUpper);
  a.StatorSlotPermeanceUpper = b.StatorSlotPermeanceUpper;
  EXPECT_EQ(a, b);

  // A parallel-sided pear body (bs1 = 2 rs) is no different from one a hair
  // narrower at the top.
  DesignSession parallel = PreparedBaseline([](DesignInput& in) { in.SetText("Txtbs1", "0.88"); });
  DesignSession hair = PreparedBaseline([](DesignInput& in) { in.SetText("Txtbs1", "0.8799"); });
  EXPECT_NEAR(parallel.state.core.StatorSlotPermeanceLower, hair.state.core.StatorSlotPermeanceLower,
              1e-3 * parallel.state.core.StatorSlotPermeanceLower);
}

// For every single-cage shape the outer tooth width and the upper cage bar area must be zero. The
// T-shape and half-T rows are identical, and the knife's tooth width equals its middle width. The
// round bar area 0.12566371 is pi × 0.2^2, with r2 0.2.
TEST(RotorGeometry, EachSingleCageShapeOnTheBaselineDimensions) {
  struct Case {
    RotorSlotShape shape;
    double toothWidth, yoke, toothHeight, bar, lower, yokeLength;
    double middleWidth, middleHeight, innerWidth, innerHeight;  // 0 when not sectioned
  };
  // hr0 0.05, b02 0.1, hr1 0.1, r1 0.3, hr2 1.7, r2 0.2, br1 0.5, br2 0.4,
  // br3 0.6, hr3 0.8, br4 0.4.
  const std::vector<Case> cases = {
      {RotorSlotShape::Pear, 0.56940442, 2.1766667, 2.1166668, 1.0542036, 1.4866308, 2.7397307, 0, 0,
       0, 0},
      {RotorSlotShape::ObliqueOpening, 0.64200771, 2.3766668, 1.9166667, 0.8578319, 1.2323132,
       2.8182705, 0, 0, 0, 0},
      {RotorSlotShape::FlatBottom, 0.64200771, 2.51, 1.85, 0.795, 1.4613671, 2.8706304, 0, 0, 0, 0},
      {RotorSlotShape::TShape, 0.64200771, 1.71, 1.85, 1.195, 2.0223229, 2.5564711, 0.64200771, 1.8,
       0.37838304, 0.8},
      {RotorSlotShape::HalfT, 0.64200771, 1.71, 1.85, 1.195, 2.0223229, 2.5564711, 0.64200771, 1.8,
       0.37838304, 0.8},
      {RotorSlotShape::Knife, 0.66164261, 1.81, 1.75, 0.995, 4.5799866, 2.5957410, 0.66164261, 1.7,
       0.398018, 0.8},
      {RotorSlotShape::Round, 0.87823558, 4.1766667, 0.13333334, 0.12566371, 0.623, 3.5251289, 0, 0,
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    DesignSession s = PreparedBaseline([&](DesignInput& in) { in.rotorShape = c.shape; });
    const CoreGeometry& g = s.state.core;
    ExpectClose(g.RotorToothWidth, c.toothWidth, "tooth width");
    ExpectClose(g.RotorYokeHeight, c.yoke, "yoke height");
    ExpectClose(g.RotorToothHeight, c.toothHeight, "tooth height");
    ExpectClose(s.state.cage.RotorBarArea, c.bar, "bar area");
    ExpectClose(g.RotorSlotPermeanceLower, c.lower, "lower permeance");
    ExpectClose(g.RotorYokeLength, c.yokeLength, "yoke length");
    ExpectClose(g.RotorToothMiddleWidth, c.middleWidth, "middle width");
    ExpectClose(g.RotorToothMiddleHeight, c.middleHeight, "middle height");
    ExpectClose(g.RotorToothInnerWidth, c.innerWidth, "inner width");
    ExpectClose(g.RotorToothInnerHeight, c.innerHeight, "inner height");
    EXPECT_EQ(g.RotorToothOuterWidth, 0.0f);
    EXPECT_EQ(s.state.cage.UpperCageBarArea, 0.0f);
  }
}

TEST(RotorGeometry, Identities) {
  // Pear: hr1 is r1 whatever the box holds.
  DesignSession pear = PreparedBaseline([](DesignInput& in) { in.SetText("Txthr1", "7"); });
  // Equality with 0.3f, the baseline r1, shows that the pear replaces whatever hr1 holds.
  EXPECT_EQ(pear.state.slots.hr1, 0.3f);

  // Flat bottom with equal widths: neck term plus hr2 / (3 br2).
  DesignSession flat = PreparedBaseline([](DesignInput& in) {
    in.rotorShape = RotorSlotShape::FlatBottom;
    in.SetText("Txtbr2", "0.5");
  });
  // With hr1 and b02 both 0.1 and br2 = br1 = 0.5, the neck term is 0.2 / 0.6 ≈ 0.3333 and the
  // parallel body 1.7 / 1.5 ≈ 1.1333, about 1.4667 in all. The float casts mirror values typed
  // into boxes.
  ExpectClose(flat.state.core.RotorSlotPermeanceLower,
              2 * double(0.1f) / (double(0.1f) + 0.5) + double(1.7f) / (3 * 0.5), "flat");

  // T-shape and half-T are one branch.
  DesignSession t = PreparedBaseline([](DesignInput& in) { in.rotorShape = RotorSlotShape::TShape; });
  DesignSession halfT = PreparedBaseline([](DesignInput& in) { in.rotorShape = RotorSlotShape::HalfT; });
  // Whole-struct equality of core and slots, plus the bar area, shows that the two enum values
  // take one path through preparation.
  EXPECT_EQ(t.state.core, halfT.state.core);
  EXPECT_EQ(t.state.slots, halfT.state.slots);
  EXPECT_EQ(t.state.cage.RotorBarArea, halfT.state.cage.RotorBarArea);

  // A T-shape slot accepts an empty hr1: no neck.
  DesignSession noNeck = PreparedBaseline([](DesignInput& in) {
    in.rotorShape = RotorSlotShape::TShape;
    in.SetText("Txthr1", "");
  });
  // For this shape an empty hr1 is read as zero rather than refused.
  EXPECT_EQ(noNeck.state.slots.hr1, 0.0f);

  // Knife: br1 = b02, br2 = br3, hr1 = 0, whatever those boxes hold.
  auto knife = [](const char* br1, const char* br2, const char* hr1) {
    return PreparedBaseline([=](DesignInput& in) {
      in.rotorShape = RotorSlotShape::Knife;
      in.SetText("Txtbr1", br1);
      in.SetText("Txtbr2", br2);
      in.SetText("Txthr1", hr1);
    });
  };
  // k2 gives br1 an empty text, br2 a 9 and hr1 a non-number. A core equal to k1's shows that the
  // knife geometry does not depend on these three boxes.
  DesignSession k1 = knife("0.5", "0.4", "0.1"), k2 = knife("", "9", "x");
  EXPECT_EQ(k1.state.slots.br1, k1.state.slots.b02);
  EXPECT_EQ(k1.state.slots.br2, k1.state.slots.br3);
  EXPECT_EQ(k1.state.slots.hr1, 0.0f);
  EXPECT_EQ(k1.state.core.RotorToothWidth, k1.state.core.RotorToothMiddleWidth);
  EXPECT_EQ(k1.state.core, k2.state.core);

  // Round slot: 0.623 and pi r2^2.
  DesignSession round = PreparedBaseline([](DesignInput& in) {
    in.rotorShape = RotorSlotShape::Round;
    in.SetText("Txtr2", "0.35");
  });
  // The round slot's lower permeance is the constant 0.623 exactly, whatever r2 is. With r2 0.35
  // the area is pi × 0.35^2 ≈ 0.3848.
  EXPECT_EQ(round.state.core.RotorSlotPermeanceLower, 0.623f);
  ExpectClose(round.state.cage.RotorBarArea, kPi * double(0.35f) * double(0.35f), "round area");
}

TEST(RotorGeometry, EndRingAndConductor) {
  DesignSession s = PreparedBaseline([](DesignInput& in) {
    in.SetText("TxtDri", "10");
    in.SetText("TxtDre", "14");
    in.SetText("Txtlr", "1");
    in.SetText("Txthr", "1.5");
  });
  // Mean diameter (10 + 14) / 2 = 12. These comparisons are exact, so the float results must land
  // on 12, 1.75 and the float of 4.34e-6 with no slack.
  EXPECT_EQ(s.state.cage.EndRingMeanDiameter, 12.0f);
  EXPECT_EQ(s.state.cage.EndRingArea, 1.75f);
  EXPECT_EQ(s.state.cage.RotorResistivity, static_cast<float>(4.34e-6));
}

// The outer height is two thirds of 0.25, the listed r0, for all four kinds. Each single-double
// kind matches its double counterpart except in outer width, upper bar area and tooth width.
TEST(DoubleCageGeometry, EachShapeOnTheBaselineDimensions) {
  struct Case {
    DoubleCageShape shape;
    double outerWidth, upperArea, middleWidth, middleHeight, innerWidth, innerHeight, toothWidth,
        toothHeight, yoke, bar, lower, yokeLength;
  };
  // b02 0.1, r0 0.25, h0 0.35, h1 0.8, r1 0.2, r2 0.3, hr2 1.
  const std::vector<Case> cases = {
      {DoubleCageShape::PearSingleDouble, 0.1293003, 0.40269908, 1.0636983, 0.35, 0.43728793, 1.4,
       0.58288109, 2.55, 1.81, 0.73920357, 2.7392275, 2.595741},
      {DoubleCageShape::PearDouble, 0.75860059, 0.20634954, 1.0636983, 0.35, 0.43728793, 1.4,
       0.72847432, 2.55, 1.81, 0.73920357, 2.7392275, 2.595741},
      {DoubleCageShape::RoundSingleDouble, 0.1293003, 0.40269908, 1.0767883, 0.25, 0.50152093, 0.2,
       0.66674906, 1.35, 3.0100002, 0.30774337, 1.4563333, 3.06698},
      {DoubleCageShape::RoundDouble, 0.75860059, 0.20634954, 1.0767883, 0.25, 0.50152093, 0.2,
       0.83197725, 1.35, 3.0100002, 0.30774337, 1.4563333, 3.06698},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    DesignSession s = PreparedBaseline([&](DesignInput& in) {
      in.doubleCage = true;
      in.doubleCageShape = c.shape;
    });
    const CoreGeometry& g = s.state.core;
    ExpectClose(g.RotorToothOuterWidth, c.outerWidth, "outer width");
    ExpectClose(g.RotorToothOuterHeight, 0.25 * 2 / 3, "outer height");
    ExpectClose(s.state.cage.UpperCageBarArea, c.upperArea, "upper area");
    ExpectClose(g.RotorToothMiddleWidth, c.middleWidth, "middle width");
    ExpectClose(g.RotorToothMiddleHeight, c.middleHeight, "middle height");
    ExpectClose(g.RotorToothInnerWidth, c.innerWidth, "inner width");
    ExpectClose(g.RotorToothInnerHeight, c.innerHeight, "inner height");
    ExpectClose(g.RotorToothWidth, c.toothWidth, "tooth width");
    ExpectClose(g.RotorToothHeight, c.toothHeight, "tooth height");
    ExpectClose(g.RotorYokeHeight, c.yoke, "yoke");
    ExpectClose(s.state.cage.RotorBarArea, c.bar, "bar area");
    ExpectClose(g.RotorSlotPermeanceLower, c.lower, "lower permeance");
    ExpectClose(g.RotorYokeLength, c.yokeLength, "yoke length");
    // hr0 is 0.1 in every kind, which is 0.35 - 0.25 for the listed h0 and r0. The identity below
    // checks the same rule at zero.
    ExpectClose(s.state.slots.hr0, 0.1, "hr0");
    EXPECT_EQ(s.state.cage.OuterCageResistivity, static_cast<float>(5.4e-6));
    EXPECT_TRUE(s.state.cage.PreparedDoubleCage);
    EXPECT_EQ(s.state.cage.PreparedDoubleCageShape, c.shape);
  }
}

TEST(DoubleCageGeometry, Identities) {
  // The round kinds ignore r1 and hr2; the opening counts as 0.02 when empty;
  // h0 = r0 leaves no opening height.
  DesignSession s = PreparedBaseline([](DesignInput& in) {
    in.doubleCage = true;
    in.doubleCageShape = DoubleCageShape::RoundDouble;
    in.SetText("Txtr1s", "");
    in.SetText("Txthr2s", "");
    in.SetText("Txtb02s", "0");
    in.SetText("Txtb02", "0.3");  // the single-cage opening is not read
    in.SetText("Txth0s", "0.25");
  });
  // The 0 in Txtb02s becomes 0.02, and the 0.3 in Txtb02 does not appear. With r0 0.25 the upper
  // bar is a full circle, pi × 0.25^2 ≈ 0.1963, and the permeance is 0.623 + 0.25 / 0.06 ≈ 4.7897.
  EXPECT_EQ(s.state.slots.b02, 0.02f);
  EXPECT_EQ(s.state.slots.hr0, 0.0f);
  ExpectClose(s.state.cage.UpperCageBarArea, kPi * double(0.25f) * double(0.25f), "upper area");
  ExpectClose(s.state.core.RotorSlotPermeanceLower,
              0.623 + (double(0.8f) - double(0.3f) - double(0.25f)) / (3 * double(0.02f)),
              "round double permeance");
}

// A refused r1 or hr2 of a pear double cage comes before any of its geometry:
// the dimensions read so far are new, the outer section and upper bar are not.
TEST(DoubleCageGeometry, RefusedPearBoxLeavesThePreviousGeometry) {
  for (const char* box : {"Txtr1s", "Txthr2s"}) {
    SCOPED_TRACE(box);
    DesignSession s = PreparedBaseline([](DesignInput& in) { in.doubleCage = true; });
    // core and cage are copied by value before the edit, so the comparisons see the earlier run
    // and not the state being re-prepared in place.
    const CoreGeometry core = s.state.core;
    const RotorCage cage = s.state.cage;
    s.input.SetText("Txtr0s", "0.2");
    s.input.SetText(box, "");
    ASSERT_EQ(PrepareDesignInput(s).status, PrepareStatus::Rejected);
    EXPECT_EQ(s.state.slots.r0, 0.2f);
    EXPECT_EQ(s.state.core, core);
    EXPECT_EQ(s.state.cage.UpperCageBarArea, cage.UpperCageBarArea);
  }
}

// A result never depends on which shapes an earlier run chose.
TEST(PreparedGeometry, SameInputSameGeometryAfterOtherShapes) {
  // fresh is prepared once from the untouched baseline and is the reference for every case.
  DesignSession fresh = Baseline();
  ASSERT_EQ(PrepareDesignInput(fresh).status, PrepareStatus::Accepted);

  const std::vector<std::function<void(DesignInput&)>> earlier = {
      [](DesignInput& in) {
        in.statorShape = StatorSlotShape::FlatBottom;
        in.rotorShape = RotorSlotShape::TShape;
        in.ducts = DuctLayout::Staggered;
      },
      [](DesignInput& in) {
        in.statorShape = StatorSlotShape::OpenSlot;
        in.doubleCage = true;
        in.doubleCageShape = DoubleCageShape::PearSingleDouble;
      },
      [](DesignInput& in) {
        in.statorShape = StatorSlotShape::ObliqueOpening;
        in.doubleCage = true;
        in.doubleCageShape = DoubleCageShape::RoundDouble;
      },
      [](DesignInput& in) { in.rotorShape = RotorSlotShape::Knife; },
      [](DesignInput& in) { in.rotorShape = RotorSlotShape::ObliqueOpening; },
  };
  for (size_t i = 0; i < earlier.size(); ++i) {
    SCOPED_TRACE(i);
    DesignSession s = Baseline();
    earlier[i](s.input);
    ASSERT_EQ(PrepareDesignInput(s).status, PrepareStatus::Accepted);
    // The input is reset to the baseline and prepared again on the same session. Any field that an
    // earlier shape set and the baseline path leaves alone would survive in state and break one of
    // the four equalities.
    s.input = testing::BaselineMotorInput();
    ASSERT_EQ(PrepareDesignInput(s).status, PrepareStatus::Accepted);
    EXPECT_EQ(s.state.main, fresh.state.main);
    EXPECT_EQ(s.state.slots, fresh.state.slots);
    EXPECT_EQ(s.state.core, fresh.state.core);
    EXPECT_EQ(s.state.cage, fresh.state.cage);
  }
}

// Geometry that cannot be built is refused instead of running on negative
// teeth, yokes or areas.
TEST(PreparedGeometry, ImpossibleGeometryIsRefused) {
  struct Case {
    const char* name;
    std::function<void(DesignInput&)> edit;
    int page;
    const char* box;
    const char* message;
  };
  // Page, box and message must all match the rejection. The message is compared byte for byte, so
  // any change of wording breaks its case.
  const std::vector<Case> cases = {
      {"stator slot wider than its pitch",
       [](DesignInput& in) {
         in.statorShape = StatorSlotShape::OpenSlot;
         in.SetText("Txtbs", "1.3");
       },
       2, "Txtbs", "定子齿宽计算值不大于零，请检查“定子槽形”页的尺寸，请重新输入"},
      {"stator slot deeper than the core", [](DesignInput& in) { in.SetText("Txths2", "3.5"); }, 2,
       "Txths2", "定子轭高计算值不大于零，请检查“定子槽形”页的尺寸，请重新输入"},
      // No ring between the diameters: the diameter is refused, not a yoke.
      {"outer diameter equal to the bore", [](DesignInput& in) { in.SetText("TxtD1", "13.6"); }, 1,
       "TxtD1", "定子外径必须大于定子内径，请重新输入"},
      {"outer diameter below the bore", [](DesignInput& in) { in.SetText("TxtD1", "10"); }, 1,
       "TxtD1", "定子外径必须大于定子内径，请重新输入"},
      {"rotor inner diameter equal to the rotor's outer (13.6 - 2 x 0.04)",
       [](DesignInput& in) { in.SetText("TxtDi2", "13.52"); }, 1, "TxtDi2",
       "转子内径必须小于转子外径，请重新输入"},
      {"rotor inner diameter above the rotor's outer", [](DesignInput& in) { in.SetText("TxtDi2", "20"); },
       1, "TxtDi2", "转子内径必须小于转子外径，请重新输入"},
      // Two poles store a third of the bore; the bore typed is compared.
      {"two-pole rotor bore of 14 cm",
       [](DesignInput& in) {
         in.SetText("Txtp", "2");
         in.SetText("TxtDi2", "14");
       },
       1, "TxtDi2", "转子内径必须小于转子外径，请重新输入"},
      {"no room for conductors",
       [](DesignInput& in) {
         in.statorShape = StatorSlotShape::FlatBottom;
         in.SetText("Txths2", "0.1");
       },
       2, "Txths2", "定子槽净面积计算值不大于零，请检查“定子槽形”页的尺寸，请重新输入"},
      {"stator opening far wider than the slot pitch", [](DesignInput& in) { in.SetText("Txtb01", "1.2"); },
       2, "Txtb01", "定子槽口宽度b01相对定子齿距过大，请重新输入"},
      {"rotor pear too wide", [](DesignInput& in) { in.SetText("Txtr1", "0.75"); }, 3, "Txtr1",
       "转子齿宽计算值不大于零，请检查“转子槽形(1)”页的尺寸，请重新输入"},
      {"rotor slot deeper than the rotor", [](DesignInput& in) { in.SetText("Txthr2", "4.5"); }, 3,
       "Txthr2", "转子轭高计算值不大于零，请检查“转子槽形(1)”页的尺寸，请重新输入"},
      {"round bars touching",
       [](DesignInput& in) {
         in.rotorShape = RotorSlotShape::Round;
         in.SetText("Txtr2", "1");
       },
       3, "Txtr2", "转子齿宽计算值不大于零，请检查“转子槽形(1)”页的尺寸，请重新输入"},
      {"T foot too wide",
       [](DesignInput& in) {
         in.rotorShape = RotorSlotShape::TShape;
         in.SetText("Txtbr4", "1.2");
       },
       3, "Txtbr4", "转子下部齿宽计算值不大于零，请检查“转子槽形(1)”页的尺寸，请重新输入"},
      {"double-cage bars overlapping",
       [](DesignInput& in) {
         in.doubleCage = true;
         in.SetText("Txth1s", "0.4");
       },
       4, "Txth1s", "转子中部齿高计算值不大于零，请检查“转子槽形(2)”页的尺寸，请重新输入"},
      {"end ring of negative section",
       [](DesignInput& in) {
         in.SetText("TxtDri", "14");
         in.SetText("TxtDre", "8.6");
         in.SetText("Txthr", "1");
       },
       1, "Txthr", "端环截面积计算值不大于零，请检查“重要元素”页的尺寸，请重新输入"},
  };
  // Each case edits a fresh Baseline() session and prepares it once. If the status is not
  // Rejected, the outcome's message is printed to show why the input was accepted.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignSession s = Baseline();
    c.edit(s.input);
    PrepareOutcome out = PrepareDesignInput(s);
    ASSERT_EQ(out.status, PrepareStatus::Rejected) << out.message;
    EXPECT_EQ(out.rejection.page, c.page);
    EXPECT_EQ(out.rejection.box, c.box);
    EXPECT_EQ(out.rejection.message, c.message);
  }
}

TEST(PreparedGeometry, AShapeMustBeChosen) {
  struct Case {
    std::function<void(DesignInput&)> edit;
    int page;
    const char* box;
  };
  // Resetting the optional shape leaves nothing chosen. The rejection must name the option's box
  // on its page, with selectText false. The double-cage case sets doubleCage so that its shape is
  // consulted.
  const std::vector<Case> cases = {
      {[](DesignInput& in) { in.statorShape.reset(); }, 2, "OptDinglx"},
      {[](DesignInput& in) { in.rotorShape.reset(); }, 3, "OptZhuanlx"},
      {[](DesignInput& in) {
         in.doubleCage = true;
         in.doubleCageShape.reset();
       },
       4, "OptShuanDanli"},
  };
  for (const Case& c : cases) {
    DesignSession s = Baseline();
    c.edit(s.input);
    PrepareOutcome out = PrepareDesignInput(s);
    ASSERT_EQ(out.status, PrepareStatus::Rejected);
    EXPECT_EQ(out.rejection.page, c.page);
    EXPECT_EQ(out.rejection.box, c.box);
    EXPECT_FALSE(out.rejection.selectText);
  }
}

}  // namespace
}  // namespace merivant
