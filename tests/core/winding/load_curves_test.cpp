// 曲线(Q): the load points and their count, the power-axis ticks, the labels
// and captions of the drawing, the baseline motor's curves, the operating
// point after a run and after a cancel, and points that do not converge.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "winding/load_curves.h"
#include "winding/power_point.h"

namespace merivant {
namespace {

using testing::ScriptedHost;

std::vector<PictureText> Texts(const PictureDrawing& d) {
  std::vector<PictureText> out;
  for (const auto& c : d.commands) {
    if (const auto* t = std::get_if<PictureText>(&c)) out.push_back(*t);
  }
  return out;
}

std::vector<PicturePoint> Points(const PictureDrawing& d) {
  std::vector<PicturePoint> out;
  for (const auto& c : d.commands) {
    if (const auto* p = std::get_if<PicturePoint>(&c)) out.push_back(*p);
  }
  return out;
}

const PictureText* TextAt(const std::vector<PictureText>& texts, double x, double y) {
  for (const auto& t : texts) {
    if (t.x == x && t.y == y) return &t;
  }
  return nullptr;
}

class LoadCurvesTest : public ::testing::Test {
 protected:
  LoadCurvesTest() : host(s.state.modes) { EXPECT_TRUE(testing::PrepareBaselineMotor(s)); }
  // The design as if prepared for another rated output.
  void SetRatedOutput(double watts) { SetLoadPoint(s.state, watts); }
  DesignSession s;
  ScriptedHost host;
};

TEST(LoadCurveDrawing, PowerAxis) {
  struct Case {
    double rated;
    int step;
    std::vector<std::string> labels;  // at s = 0, step, ... 100
  };
  const Case cases[] = {
      {5500, 10, {" 0 ", " 935 ", " 1870 ", " 2805 ", " 3740 ", " 4675 ", " 5610 ", " 6545 ",
                  " 7480 ", " 8415 ", " 9350 "}},
      {60000, 20, {" 0 ", " 20400 ", " 40800 ", " 61200 ", " 81600 ", " 102000 "}},
      {60, 10, {" 0 ", " 10 ", " 20 ", " 30 ", " 40 ", " 51 ", " 61 ", " 71 ", " 81 ", " 91 ",
                " 102 "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rated);
    EXPECT_EQ(PowerTickStep(1.7 * c.rated), c.step);
    const auto texts = Texts(LoadCurveDrawing(CurveBuffers{}, "Y", c.rated));
    for (std::size_t k = 0; k < c.labels.size(); ++k) {
      const double s = double(k) * c.step;
      const PictureText* label = TextAt(texts, s - 1, -3);
      ASSERT_NE(label, nullptr) << s;
      EXPECT_EQ(label->text, c.labels[k]);
      EXPECT_EQ(label->anchor, TextAnchor::TopCentre);
      EXPECT_EQ(label->colour, kBlack);
    }
    EXPECT_EQ(TextAt(texts, double(c.labels.size()) * c.step - 1, -3), nullptr);
  }
  // Five whole digits still take ten ticks.
  EXPECT_EQ(PowerTickStep(99999.99), 10);
  EXPECT_EQ(PowerTickStep(100000), 20);
}

TEST(LoadCurveDrawing, ScalesTitleAndCaptions) {
  CurveBuffers c;
  c.CurveMaxEfficiency = 0.8765f;
  c.CurveMaxPowerFactor = 0.8765f;
  c.CurveMaxThermalLoad = 1234.5;
  c.CurveMaxSpeed = 1480;
  c.CurveMaxPhaseCurrent = 10.99f;
  const PictureDrawing d = LoadCurveDrawing(c, "Y132S-4", 5500);
  EXPECT_EQ(d.scale, (PictureScale{-50, 110, 155, -130}));
  const auto texts = Texts(d);

  struct Expect {
    double x, y;
    const char* text;
    PictureColour colour;
    TextAnchor anchor;
    int linesDown = 0;
  };
  const Expect expected[] = {
      {52.5, 110, "Y132S-4负载特性曲线图", kPictureDrawingColour, TextAnchor::TopCentre},
      {-9, 100, " 88 ", kBlack, TextAnchor::TopLeft},
      {-9, 50, " 44 ", kBlack, TextAnchor::TopLeft},
      {-9, 0, " 0 ", kBlack, TextAnchor::TopLeft},
      {-19, 100, " .87 ", kDarkRed, TextAnchor::TopLeft},
      {-19, 50, " .43 ", kDarkRed, TextAnchor::TopLeft},
      {-29, 100, " 1234 ", kLightMagenta, TextAnchor::TopLeft},
      {-29, 50, " 617 ", kLightMagenta, TextAnchor::TopLeft},
      {-39, 100, " 1480 ", kLightBlue, TextAnchor::TopLeft},
      {-39, 10, " 148 ", kLightBlue, TextAnchor::TopLeft},
      {-49, 100, " 10.9 ", kLightRed, TextAnchor::TopLeft},
      {-49, 50, " 5.4 ", kLightRed, TextAnchor::TopLeft},
      {-8, 110, "η(%)", kBlack, TextAnchor::TopLeft},
      {-16, 110, "Cos", kDarkRed, TextAnchor::TopLeft},
      {-28, 110, "热负荷", kLightMagenta, TextAnchor::TopLeft},
      {-38, 110, "r/min", kLightBlue, TextAnchor::TopLeft},
      {-47, 110, "I(A)", kLightRed, TextAnchor::TopLeft},
      // One line under the power labels' row, whatever the text size.
      {50, -3, "输出功率(W)", kBlack, TextAnchor::TopLeft, 1},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.text);
    const PictureText* t = TextAt(texts, e.x, e.y);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, e.text);
    EXPECT_EQ(t->colour, e.colour);
    EXPECT_EQ(t->anchor, e.anchor);
    EXPECT_EQ(t->linesDown, e.linesDown);
  }
  // 11 power labels, 11 heights of 5 scales, 5 captions, the power caption,
  // the title.
  EXPECT_EQ(texts.size(), 11u + 55u + 5u + 1u + 1u);
  EXPECT_TRUE(Points(d).empty());
}

// The points run from 1 W in steps of E / 150 while not above E; small
// motors get fewer than 150, and every point computed is drawn.
TEST_F(LoadCurvesTest, PointCount) {
  struct Case {
    double rated;
    int points;
  };
  for (const Case c : {Case{5500, 150}, Case{60, 149}, Case{40, 148}, Case{1, 62}}) {
    SCOPED_TRACE(c.rated);
    SetRatedOutput(c.rated);
    const LoadCurvesRun run = RunLoadCurves(s, host);
    ASSERT_TRUE(run.ran);
    ASSERT_TRUE(run.drawing.has_value());
    const CurveBuffers& b = s.state.curves;
    const double end = 1.7 * c.rated;
    EXPECT_EQ(b.CurvePointCount, c.points);
    EXPECT_EQ(b.CurvePointIndex, c.points);
    EXPECT_EQ(b.CurveOutputPower[1], 1.0);
    EXPECT_DOUBLE_EQ(b.CurveOutputPower[2], 1 + end / 150);
    EXPECT_LE(b.CurveOutputPower[c.points], end);
    EXPECT_GT(b.CurveOutputPower[c.points] + end / 150, end);
    int computed = 0;
    for (int i = 1; i <= c.points; ++i) computed += b.CurvePointFailed[i] ? 0 : 1;
    EXPECT_EQ(Points(*run.drawing).size(), 5u * computed);
    EXPECT_EQ(s.state.op.OutputPower, c.rated);
  }
}

TEST_F(LoadCurvesTest, BaselineMotor) {
  const OperatingPoint before = s.state.op;
  const LoadCurvesRun run = RunLoadCurves(s, host);
  ASSERT_TRUE(run.drawing.has_value());
  const CurveBuffers& b = s.state.curves;
  ASSERT_EQ(b.CurvePointCount, 150);
  for (int i = 1; i <= 150; ++i) ASSERT_FALSE(b.CurvePointFailed[i]) << i;

  // Speed falls and current rises with the load; efficiency peaks below
  // the top of the range; the power factor is highest at the top.
  EXPECT_EQ(b.CurveMaxSpeed, b.CurveSpeed[1]);
  EXPECT_GT(b.CurveSpeed[1], 1490);
  EXPECT_LT(b.CurveSpeed[150], 1440);
  EXPECT_EQ(b.CurveMaxPhaseCurrent, b.CurvePhaseCurrent[150]);
  EXPECT_NEAR(b.CurvePhaseCurrent[1], 3, 1);
  EXPECT_NEAR(b.CurveMaxEfficiency, 0.87, 0.03);
  EXPECT_LT(b.CurveEfficiency[150], b.CurveMaxEfficiency);
  EXPECT_LT(b.CurveEfficiency[1], 0.01);
  EXPECT_EQ(b.CurveMaxPowerFactor, b.CurvePowerFactor[150]);
  EXPECT_EQ(b.CurveMaxThermalLoad, b.CurveThermalLoad[150]);

  // Each series scaled to its own maximum.
  const auto points = Points(*run.drawing);
  ASSERT_EQ(points.size(), 750u);
  for (const PicturePoint& p : points) {
    EXPECT_GT(p.x, 0);
    EXPECT_LE(p.x, 100);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.y, 100 + 1e-9);
    EXPECT_EQ(p.width, 2);
  }
  EXPECT_EQ(points.back().x, 100 * b.CurveOutputPower[150] / 9350);
  EXPECT_DOUBLE_EQ(points.back().y, 100.0);  // the phase current's maximum

  EXPECT_EQ(s.state.op.OutputPower, before.OutputPower);
  EXPECT_EQ(s.state.op.CurrentBase, before.CurrentBase);
  EXPECT_TRUE(s.state.modes.CurveMode);
  EXPECT_FALSE(s.state.modes.PowerPointMode);
  EXPECT_EQ(host.messages, 0);
}

TEST_F(LoadCurvesTest, NeedsADesign) {
  s.state.winding.TurnsPerPhase = 0;
  const RunModes before = s.state.modes;
  const LoadCurvesRun run = RunLoadCurves(s, host);
  EXPECT_FALSE(run.ran);
  EXPECT_FALSE(run.drawing.has_value());
  EXPECT_EQ(host.clears, 0);
  EXPECT_EQ(host.yields, 0);
  EXPECT_EQ(s.state.modes.CurveMode, before.CurveMode);
}

// The second click puts the operating point back at once; the run stops at
// its next test, clears the picture and draws nothing.
TEST_F(LoadCurvesTest, Cancel) {
  const OperatingPoint before = s.state.op;
  for (int atYield : {1, 2000}) {
    SCOPED_TRACE(atYield);
    host.clears = 0;
    host.yields = 0;
    double outputAfterClick = 0;
    host.onYield = [&](int yield) {
      if (yield != atYield) return;
      CancelLoadCurves(s);
      outputAfterClick = s.state.op.OutputPower;
    };
    const LoadCurvesRun run = RunLoadCurves(s, host);
    EXPECT_TRUE(run.ran);
    EXPECT_FALSE(run.drawing.has_value());
    EXPECT_EQ(outputAfterClick, before.OutputPower);
    EXPECT_GE(host.clears, 2);
    EXPECT_LT(s.state.curves.CurvePointCount, 150);
    EXPECT_EQ(s.state.op.OutputPower, before.OutputPower);
    EXPECT_EQ(s.state.op.CurrentBase, before.CurrentBase);
  }
}

// A point whose design point does not converge keeps the previous point's
// results in the records; it is marked and drawn as nothing. With no point
// computed every maximum stays 0, every label reads 0 and no dot is drawn.
TEST_F(LoadCurvesTest, PointsThatDoNotConverge) {
  struct Case {
    std::vector<int> failing;  // empty: every point
    int computed;
  };
  const float ratedEfficiency = s.state.rated.RatedEfficiency;
  for (const Case& c : {Case{{3, 150}, 148}, Case{{}, 0}}) {
    SCOPED_TRACE(c.computed);
    // An assumed efficiency of 0 stops the efficiency iteration at once.
    host.onYield = [&](int) {
      const int i = s.state.curves.CurvePointIndex;
      const bool fail = c.failing.empty() ||
                        std::find(c.failing.begin(), c.failing.end(), i) != c.failing.end();
      s.state.rated.RatedEfficiency = fail ? 0.0f : ratedEfficiency;
    };
    host.clears = 0;
    const LoadCurvesRun run = RunLoadCurves(s, host);
    const CurveBuffers& b = s.state.curves;
    ASSERT_EQ(b.CurvePointCount, 150);
    int failed = 0;
    for (int i = 1; i <= 150; ++i) failed += b.CurvePointFailed[i] ? 1 : 0;
    EXPECT_EQ(failed, 150 - c.computed);

    if (c.computed == 0) {
      // Nothing to scale the curves to: a message and a cleared picture
      // instead of an empty chart with every scale at 0.
      EXPECT_FALSE(run.drawing.has_value());
      EXPECT_EQ(run.message, kNoCurvePointsMessage);
      EXPECT_EQ(run.message, "没有可以计算的负载点，无法绘制曲线。");
      EXPECT_EQ(host.clears, 2);  // at the start and for the message
      EXPECT_EQ(b.CurveMaxEfficiency, 0);
      EXPECT_EQ(b.CurveMaxSpeed, 0);
      EXPECT_EQ(b.CurveMaxThermalLoad, 0);
    } else {
      ASSERT_TRUE(run.drawing.has_value());
      EXPECT_TRUE(run.message.empty());
      const auto points = Points(*run.drawing);
      EXPECT_EQ(points.size(), 5u * c.computed);
      for (int i : c.failing) {
        const double x = 100 * b.CurveOutputPower[i] / 9350;
        for (const PicturePoint& p : points) EXPECT_NE(p.x, x) << i;
      }
      // The last point failed: the maxima come from the points before it.
      EXPECT_EQ(b.CurveMaxPhaseCurrent, b.CurvePhaseCurrent[149]);
    }
    EXPECT_EQ(host.messages, 0);
  }
}

}  // namespace
}  // namespace merivant
