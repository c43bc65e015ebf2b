#pragma once
// The four design tool windows in the program's window registry.

namespace merivant::gui {

// FrmSheet, FrmDuan, FrmCao and FrmDm, opened from the main window's menus
// and toolbar and read by one another.
void RegisterToolWindows();

}  // namespace merivant::gui
