#pragma once
// FrmDuan, the end-ring design window: the recommended rotor skew and end-ring
// dimensions from the design input, the lamination window or the database's
// current record, and "试  算" that hands them to the design input window.

#include "gui/tools/tool_window_view.h"
#include "tools/end_ring_design.h"

namespace merivant::gui {

class FrmDuan : public ToolWindowView {
  Q_OBJECT
 public:
  FrmDuan();

  EndRingWindowModel& model() const { return static_cast<EndRingWindowModel&>(baseModel()); }

  // Reads the design from a source and fills in the five boxes, or shows why
  // it cannot; each parameter button ends here.
  void tiqu(const EndRingSource& source);

  void Command2_Click();  // 从绕组设计提取参数设计: the design input window
  void Command1_Click();  // 从冲片设计提取参数设计: the lamination window
  void Command3_Click();  // 按当前记录参数重新设计: the database window's record
  void Command4_Click();  // 试  算
};

// The design the database window shows, unsaved edits included, as the
// end-ring design reads it; the window loads hidden when it is not loaded.
// An empty source when the window cannot be made.
EndRingSource CurrentRecordSource();

}  // namespace merivant::gui
