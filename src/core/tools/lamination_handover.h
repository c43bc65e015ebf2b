#pragma once
// "试算(&S)" of the lamination window: refuses a lamination whose main slot
// dimensions are unreasonably small, else hands its shapes and all 33 boxes
// to the design input window through that window's model, so that its own
// option actions (white and grey boxes, the T-family sketch, the single-cage
// frame) run as for a click.

#include <optional>

#include "model/input_window_model.h"
#include "tools/lamination_design.h"

namespace merivant {

// The refusal is the tool windows' hand-over refusal (RefuseHandOver); the
// design input is then untouched. After a hand-over the window
// shows the design input window and unloads the lamination window.
std::optional<ToolMessage> ApplyLaminationToInput(const LaminationWindowModel& lamination,
                                                  InputWindowModel& input);

}  // namespace merivant
