#pragma once
// Stator slot and core geometry: one step of the input preparation (see
// prepare_input.h). Reads the stator slot page, stores and checks each
// dimension, derives the stator part of SlotDimensions and CoreGeometry.
// Throws prepare::InputRefused for a refused value and StepFailure for a
// run-time failure.

#include "model/enums.h"
#include "winding/design_session.h"

namespace merivant {

void PrepareStatorSlot(DesignSession& session);

// Zeroes the stator slot dimensions that `shape` does not use.
void ClearUnusedStatorFields(SlotDimensions& slots, StatorSlotShape shape);

}  // namespace merivant
