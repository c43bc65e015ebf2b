#pragma once
// The program's one design session: the input and settings records and the
// calculation state that the design windows, the database and the tools share.

// Declared, not included: the calculation state has a member named `slots`,
// which Qt's keyword macro breaks in any file that includes Qt first. Files
// that need the whole session include "winding/design_session.h" before Qt.
namespace merivant {
struct DesignSession;
}

namespace merivant::gui {

DesignSession& Session();

}  // namespace merivant::gui
