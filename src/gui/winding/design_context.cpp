#include "gui/winding/design_context.h"

#include "winding/design_session.h"

namespace merivant::gui {

DesignSession& Session() {
  // Lives until the program ends; values of one run stay until the next.
  static DesignSession session;
  return session;
}

}  // namespace merivant::gui
