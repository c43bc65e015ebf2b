#include "gui/winding/design_context.h"

#include "shell/shell_open_files.h"
#include "winding/design_session.h"

namespace merivant::gui {

DesignSession& Session() {
  // Lives until the program ends; values of one run stay until the next.
  static DesignSession session;
  // The sheet files it holds open close with the program's other files
  // (the exit closes them all before it removes them).
  static const int closer = AddOpenFileCloser([] { session.sheet.CloseAll(); });
  (void)closer;
  return session;
}

}  // namespace merivant::gui
