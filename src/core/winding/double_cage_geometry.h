#pragma once
// Double-cage rotor slot geometry: the branch of the input preparation taken
// when the double-cage page is ticked (see prepare_input.h). Throws
// prepare::InputRefused for a refused value and StepFailure for a run-time
// failure.

#include "model/enums.h"
#include "winding/design_session.h"

namespace merivant {

void PrepareDoubleCageRotor(DesignSession& session);

// Zeroes the single-cage dimensions (and, for the round kinds, r1 and hr2)
// that a double cage of `shape` does not use.
void ClearUnusedDoubleCageFields(DesignState& state, DoubleCageShape shape);

}  // namespace merivant
