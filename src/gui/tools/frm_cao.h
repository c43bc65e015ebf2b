#pragma once
// FrmCao, the slot-fill calculator: the net area of a stator slot inside its
// insulation, and of conductors, wire diameter and fill the one left empty.

#include "gui/tools/tool_window_view.h"
#include "tools/slot_fill.h"

namespace merivant::gui {

class FrmCao : public ToolWindowView {
  Q_OBJECT
 public:
  FrmCao();

  SlotFillWindowModel& model() const { return static_cast<SlotFillWindowModel&>(baseModel()); }

  void Command1_Click();  // 提取定子槽形尺寸(&T): shape and dimensions of the design input
  void Command2_Click();  // 计算(&J)

 protected:
  bool selectOption(std::string_view name) override;
  bool isSelected(std::string_view name) const override;
};

}  // namespace merivant::gui
