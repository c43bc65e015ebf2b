#pragma once
// Everything one design run works on: the two input windows' records and the
// calculation state. The windows mirror `input` and `settings`; the core reads
// and writes them by field, never a widget.

#include <optional>

#include "model/design_input.h"
#include "model/design_settings.h"
#include "winding/design_in_use.h"
#include "winding/design_state.h"
#include "winding/sheet_files.h"

namespace merivant {

struct EngineHost;

struct DesignSession {
  DesignInput input;
  DesignSettings settings;
  DesignState state;
  SheetFiles sheet;  // the sheet files, in the current folder by default
  // The input as the last accepted 下一步 prepared it; none after a refused
  // or failed one, or once the input window unloads (see InputAsPrepared).
  std::optional<DesignInput> preparedInput;
  // The fields of the last design, check or search that completed, while it
  // is the design in use (see DesignInUse).
  std::optional<DesignFields> designInUse;
  // What ended the last design in use, for the message that says there is none.
  DesignEnd designEnd = DesignEnd::Command;
  // The picture that shows the design in use, if a window shows one; it is
  // cleared the moment that design ends.
  EngineHost* designPicture = nullptr;
};

}  // namespace merivant
