#pragma once
// 曲线(Q): the load-characteristic curves of the current design. The engine
// runs at up to 150 output powers from 1 W to 1.7 times the rated output;
// efficiency, power factor, thermal load, speed and phase current are kept
// per point and drawn, each scaled to its own maximum, as a picture drawing
// that the window paints. While the points are computed the button reads
// 取消(Q) and a second click cancels.

#include <optional>
#include <string>
#include <string_view>

#include "model/design_data_window_model.h"  // the button captions
#include "winding/picture_commands.h"

namespace merivant {

struct CurveBuffers;
struct DesignSession;
struct EngineHost;

inline constexpr std::string_view kCurvesCancelCaption = "取消(Q)";
inline constexpr std::string_view kCurvesTitleSuffix = "负载特性曲线图";
inline constexpr std::string_view kPowerAxisCaption = "输出功率(W)";
inline constexpr std::string_view kNoCurvePointsMessage = "没有可以计算的负载点，无法绘制曲线。";

inline constexpr int kMaxCurvePoints = 150;
// The curves span 1 W to this multiple of the rated output.
inline constexpr double kCurveSpan = 1.7;
// The picture's user scale while the curves are drawn: x from -50 to 105,
// y from -20 at the bottom to 110 at the top.
inline constexpr PictureScale kCurveScale{-50, 110, 155, -130};

// Step of the power-axis ticks for the curve end E: 10 while the whole part
// of E has at most five digits, else 20.
int PowerTickStep(double curveEnd);

// Start of a run: the operating point saved, the curve mode set, the other
// run flags and a pending cancel cleared. False when no design is in use.
bool BeginLoadCurves(DesignSession& session);
// The operating point put back as it was found; the curve mode stays set.
void EndLoadCurves(DesignSession& session);
// The second click: the running computation stops at its next test and the
// operating point is put back at once.
void CancelLoadCurves(DesignSession& session);

// The points from 1 W in steps of E / 150 while not above E, E being 1.7
// times the saved rated output. A point that does not converge is marked
// failed; the others go into the series and the maxima. False when a cancel
// stopped the run (the picture is then cleared).
bool ComputeLoadCurvePoints(DesignSession& session, EngineHost& host);

// The drawing of the buffers: title, power axis, grid, the five value scales
// and axes, and one dot per series for every computed point.
PictureDrawing LoadCurveDrawing(const CurveBuffers& curves, std::string_view motorType,
                                double ratedOutput);

// The points, then their drawing; nullopt after a cancel.
std::optional<PictureDrawing> DrawLoadCurves(DesignSession& session, EngineHost& host);

struct LoadCurvesRun {
  bool ran = false;                     // a design was in use
  std::optional<PictureDrawing> drawing;  // not after a cancel, nor without a computed point
  // LoadPointRefusal's message when not run, kNoCurvePointsMessage when no point
  // was computed.
  std::string message;
};

// A click while idle: Begin, DrawLoadCurves, End. Without a single computed
// point there is nothing to scale the curves to: the picture is cleared and
// the message set instead of a drawing.
LoadCurvesRun RunLoadCurves(DesignSession& session, EngineHost& host);

}  // namespace merivant
