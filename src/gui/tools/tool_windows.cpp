/*
 * Registers a factory that makes each of the four design tool windows under its window name.
 */
#include "gui/tools/tool_windows.h"

#include "gui/shell/window_registry.h"
#include "gui/tools/frm_cao.h"
#include "gui/tools/frm_dm.h"
#include "gui/tools/frm_duan.h"
#include "gui/tools/frm_sheet.h"

namespace merivant::gui {

// Each factory makes a new window each time the registry calls it.
void RegisterToolWindows() {
  WindowRegistry& windows = Windows();
  windows.add(window_names::kSheet, [] { return new FrmSheet; });
  windows.add(window_names::kDuan, [] { return new FrmDuan; });
  windows.add(window_names::kCao, [] { return new FrmCao; });
  windows.add(window_names::kDm, [] { return new FrmDm; });
}

}  // namespace merivant::gui
