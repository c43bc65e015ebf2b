/*
 * Computes the load curves and turns them into a drawing. RunLoadCurves checks that a load-point
 * design is in use, and BeginLoadCurves saves the output power and current base and switches to
 * curve mode. ComputeLoadCurvePoints runs the design point at evenly stepped powers up to
 * kCurveSpan times the rated output. It records efficiency, power factor, thermal load, speed and
 * phase current per point, with each series' maximum, in CurveBuffers. LoadCurveDrawing maps every
 * point onto a 0..100 grid and draws five value scales to its left. EndLoadCurves then puts the
 * saved operating values back.
 */
#include "winding/load_curves.h"

#include <array>
#include <string>

#include "model/checked.h"
#include "model/print_form.h"
#include "winding/design_point.h"
#include "winding/design_session.h"
#include "winding/engine_host.h"
#include "winding/power_point.h"

namespace merivant {
namespace {

// A label as the picture prints a number: sign position, digits, one blank.
std::string Label(double value) { return PrintDouble(value); }

// One value scale of the drawing: its tick, label and axis columns, and how
// a grid height v turns into the label's value.
struct ValueScale {
  PictureColour colour;
  double axisX;
  double labelX;
  double captionX;
  std::string_view caption;
  // The series' largest value over the computed points; grid height 100 stands for it.
  double maximum;
  // Turns grid height v (0..100) and the maximum into the printed label, e.g. thermal load at v =
  // 50 with m = 1450 gives 725, and current at v = 30 with m = 20 gives 600/10 floored, then /10 =
  // 6.
  double (*labelValue)(double v, double maximum);
};

// Axes sit 10 grid units apart left of the plot, at 0, -10, ... -40. The order must match the
// series indices in SeriesValue.
std::array<ValueScale, 5> ValueScales(const CurveBuffers& c) {
  return {{
      {kBlack, 0, -9, -8, "η(%)", c.CurveMaxEfficiency,
       [](double v, double m) { return IntFloor(IntFloor(10 * v * m) / 10 + 0.5); }},
      {kDarkRed, -10, -19, -16, "Cos", c.CurveMaxPowerFactor,
       [](double v, double m) { return IntFloor(IntFloor(v * 100 * m) / 100) / 100; }},
      {kLightMagenta, -20, -29, -28, "热负荷", c.CurveMaxThermalLoad,
       [](double v, double m) { return IntFloor(v * m / 100); }},
      {kLightBlue, -30, -39, -38, "r/min", c.CurveMaxSpeed,
       [](double v, double m) { return IntFloor(v * m / 100); }},
      {kLightRed, -40, -49, -47, "I(A)", c.CurveMaxPhaseCurrent,
       [](double v, double m) { return IntFloor(v * m / 10) / 10; }},
  }};
}

// Index 0..4 follows ValueScales; any other index gives the phase current.
double SeriesValue(const CurveBuffers& c, int series, int i) {
  switch (series) {
    case 0: return c.CurveEfficiency[i];
    case 1: return c.CurvePowerFactor[i];
    case 2: return c.CurveThermalLoad[i];
    case 3: return c.CurveSpeed[i];
    default: return c.CurvePhaseCurrent[i];
  }
}

// Top of the row of power labels, just under the ticks.
constexpr double kPowerLabelTop = -3;

template <typename T>
void KeepLarger(T& maximum, T value) {
  if (value > maximum) maximum = value;
}

// Index 0 is never used; points run from 1 to CurvePointCount, bounded by the buffer size.
bool AnyComputedPoint(const CurveBuffers& c) {
  for (int i = 1; i <= c.CurvePointCount && i < CurveBuffers::kEntries; ++i) {
    if (!c.CurvePointFailed[i]) return true;
  }
  return false;
}

}  // namespace

// The printed width of the floored end, without the trailing blank, picks the tick step. With the
// sign position, 15000 prints as 6 characters and gives step 10; 150000 prints as 7 and gives step
// 20, so half as many labels.
int PowerTickStep(double curveEnd) {
  std::string whole = PrintDouble(IntFloor(curveEnd));
  whole.pop_back();  // the trailing blank is no part of the number's text
  return whole.size() < 7 ? 10 : 20;
}

// SetLoadPoint overwrites the output power and current base at every point, so both are saved here
// first. A cancel flag left over from an earlier run is cleared.
bool BeginLoadCurves(DesignSession& session) {
  DesignState& st = session.state;
  if (!LoadPointDesignInUse(session)) return false;
  st.op.SavedOutputPower = st.op.OutputPower;
  st.op.SavedCurrentBase = st.op.CurrentBase;
  st.modes.PowerPointMode = false;
  st.modes.OptimisingMode = false;
  st.modes.CurveMode = true;
  st.modes.CancelRequested = false;
  return true;
}

void EndLoadCurves(DesignSession& session) {
  OperatingPoint& op = session.state.op;
  op.CurrentBase = op.SavedCurrentBase;
  op.OutputPower = op.SavedOutputPower;
}

// The flag is seen at the next check in the point loop; the operating values are restored at once.
void CancelLoadCurves(DesignSession& session) {
  session.state.modes.CancelRequested = true;
  EndLoadCurves(session);
}

// The maxima and counts are reset on every run. Older entries beyond CurvePointCount are left in
// the arrays but never read. Returns false only on a cancel.
bool ComputeLoadCurvePoints(DesignSession& session, EngineHost& host) {
  DesignState& st = session.state;
  CurveBuffers& c = st.curves;
  OperatingPoint& op = st.op;

  c.CurveMaxEfficiency = 0;
  c.CurveMaxPowerFactor = 0;
  c.CurveMaxThermalLoad = 0;
  c.CurveMaxSpeed = 0;
  c.CurveMaxPhaseCurrent = 0;
  c.CurvePointIndex = 0;
  c.CurvePointCount = 0;
  c.CurvePointFailed.fill(false);
  host.ClearPicture();

  const double end = kCurveSpan * op.SavedOutputPower;
  // Point i sits at power 1 + (i-1)*step, which stays within end for every i up to
  // kMaxCurvePoints. An end below 1 gives no points at all.
  const double step = end / kMaxCurvePoints;
  const DesignPointHooks noFollowUp;
  // The powers are added one step after the other, as the points are named.
  for (double power = 1; power <= end && c.CurvePointIndex < kMaxCurvePoints; power += step) {
    // The index is advanced before the cancel check, so a cancelled run never records this point.
    const int i = ++c.CurvePointIndex;
    if (st.modes.CancelRequested) {
      host.ClearPicture();
      return false;
    }
    DesignPointOutcome outcome = DesignPointOutcome::Cancelled;
    {
      const engine::FailedStepWatch watch;
      SetLoadPoint(st, power);
      outcome = ComputeDesignPoint(session, host, noFollowUp);
    }
    // A click during the point, while the host yields, can set the flag, so it is checked again
    // after the computation.
    if (outcome == DesignPointOutcome::Cancelled || st.modes.CancelRequested) {
      host.ClearPicture();
      return false;
    }
    c.CurveOutputPower[i] = power;
    // The count also covers failed points, so the drawing and AnyComputedPoint walk past them.
    c.CurvePointCount = static_cast<int16_t>(i);
    if (outcome != DesignPointOutcome::Completed) {
      // The records still hold an earlier point's results: none of them is
      // this point's.
      c.CurvePointFailed[i] = true;
      continue;
    }
    const PerformanceResults& perf = st.perf;
    c.CurveEfficiency[i] = perf.Efficiency;
    c.CurvePowerFactor[i] = perf.PowerFactor;
    c.CurveThermalLoad[i] = perf.ThermalLoad;
    c.CurveSpeed[i] = perf.Speed;
    c.CurvePhaseCurrent[i] = perf.PhaseCurrent;
    KeepLarger(c.CurveMaxEfficiency, perf.Efficiency);
    KeepLarger(c.CurveMaxPowerFactor, perf.PowerFactor);
    KeepLarger(c.CurveMaxThermalLoad, perf.ThermalLoad);
    KeepLarger(c.CurveMaxSpeed, perf.Speed);
    KeepLarger(c.CurveMaxPhaseCurrent, perf.PhaseCurrent);
  }
  return true;
}

// Both axes run 0..100 in kCurveScale: x is the power as a percentage of end and y is the value as
// a percentage of its series maximum.
PictureDrawing LoadCurveDrawing(const CurveBuffers& c, std::string_view motorType,
                                double ratedOutput) {
  PictureDrawing d;
  d.scale = kCurveScale;
  auto line = [&](double x1, double y1, double x2, double y2, PictureColour colour) {
    d.commands.emplace_back(PictureLine{x1, y1, x2, y2, colour, 1});
  };
  auto text = [&](double x, double y, std::string s, PictureColour colour,
                  TextAnchor anchor = TextAnchor::TopLeft, int linesDown = 0) {
    d.commands.emplace_back(PictureText{x, y, std::move(s), colour, anchor, linesDown});
  };

  const double end = kCurveSpan * ratedOutput;

  // Title, centred over the picture's width, in the picture's own colour.
  text(kCurveScale.width / 2 - 25, 110, std::string(motorType) + std::string(kCurvesTitleSuffix),
       kPictureDrawingColour, TextAnchor::TopCentre);

  const int tickStep = PowerTickStep(end);
  for (int s = 0; s <= 100; s += tickStep) {
    line(s, 0, s, -3, kBlack);
    // The tick at s is labelled with s percent of end floored, e.g. end 15000 and s = 20 gives
    // 3000.
    text(s - 1, kPowerLabelTop, Label(IntFloor(s * end / 100)), kBlack, TextAnchor::TopCentre);
  }

  const auto scales = ValueScales(c);
  for (int v = 0; v <= 100; v += 10) {
    line(v, 0, v, 100, kLightCyan);
    line(0, v, 100, v, kLightCyan);
    for (const ValueScale& scale : scales) {
      line(scale.axisX, v, scale.axisX - 2, v, scale.colour);
      text(scale.labelX, v, Label(scale.labelValue(v, scale.maximum)), scale.colour);
    }
  }

  for (const ValueScale& scale : scales) {
    line(scale.axisX, 0, scale.axisX, 100, scale.colour);
    text(scale.captionX, 110, std::string(scale.caption), scale.colour);
  }
  line(0, 0, 100, 0, kBlack);
  // Under the row of power labels, never on it.
  text(50, kPowerLabelTop, std::string(kPowerAxisCaption), kBlack, TextAnchor::TopLeft, 1);

  // A series whose maximum is not positive has no scale to draw on.
  for (int i = 1; i <= c.CurvePointCount && i < CurveBuffers::kEntries; ++i) {
    if (c.CurvePointFailed[i]) continue;
    double x = 0;
    // When the division fails, the step reports failure and the point is left out instead of
    // ending the drawing.
    if (!engine::Step([&] { x = CheckedFinite(CheckedDiv(100 * c.CurveOutputPower[i], end)); })) {
      continue;
    }
    for (int series = 0; series < static_cast<int>(scales.size()); ++series) {
      const double maximum = scales[series].maximum;
      // The negated test also skips a NaN maximum.
      if (!(maximum > 0)) continue;
      const double y = 100 * SeriesValue(c, series, i) / maximum;
      d.commands.emplace_back(PicturePoint{x, y, scales[series].colour, 2});
    }
  }
  return d;
}

std::optional<PictureDrawing> DrawLoadCurves(DesignSession& session, EngineHost& host) {
  if (!ComputeLoadCurvePoints(session, host)) return std::nullopt;
  CurveBuffers& c = session.state.curves;
  PictureDrawing drawing =
      LoadCurveDrawing(c, session.input.Text("TxtType"), session.state.op.SavedOutputPower);
  // Leaves the index at the last recorded point.
  c.CurvePointIndex = c.CurvePointCount;
  return drawing;
}

LoadCurvesRun RunLoadCurves(DesignSession& session, EngineHost& host) {
  LoadCurvesRun run;
  // The refusal message takes precedence; without one, a failed start means no design is in use.
  if (const auto refusal = LoadPointRefusal(session); refusal || !BeginLoadCurves(session)) {
    run.message = std::string(refusal.value_or(kNoDesignInUseMessage));
    return run;
  }
  run.ran = true;
  run.drawing = DrawLoadCurves(session, host);
  // Runs even after a cancel, which already restored the same values once.
  EndLoadCurves(session);
  // A run whose points all failed still counts as ran, but the drawing is dropped and the picture
  // cleared.
  if (run.drawing && !AnyComputedPoint(session.state.curves)) {
    run.drawing.reset();
    host.ClearPicture();
    run.message = std::string(kNoCurvePointsMessage);
  }
  return run;
}

}  // namespace merivant
