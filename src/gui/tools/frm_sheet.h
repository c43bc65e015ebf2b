#pragma once
// FrmSheet, the lamination design window: seven main quantities, the stator,
// single-cage and double-cage slot pages with their shape sketches, and the
// design notes. "确定(&Q)" fills in the recommended slot dimensions and
// "试算(&S)" hands the lamination to the design input window.

#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

#include "gui/tools/tool_window_view.h"
#include "tools/lamination_design.h"

class QTabWidget;

namespace merivant::gui {

class FrmSheet : public ToolWindowView {
  Q_OBJECT
 public:
  FrmSheet();

  LaminationWindowModel& model() const { return static_cast<LaminationWindowModel&>(baseModel()); }
  QTabWidget* tabs() const { return tabs_; }

  void cmdOK_Click();        // 确定(&Q)
  void CmdCls_Click();       // 清除(&C)
  void CmdShiSuan_Click();   // 试算(&S)
  void Command1_Click();     // 帮助(&H)
  void CmdEnd_Click();       // 打印(&P)

 protected:
  bool selectOption(std::string_view name) override;
  bool isSelected(std::string_view name) const override;
  void showLabel(std::string_view name) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void placeOnFirstShow() override;

 private:
  QWidget* buildInputs();
  // A slot page: its frame with the shape sketches over their options and
  // the rows of boxes, then the shape's description; `heading` tops the frame.
  template <class E>
  QWidget* buildSlotPage(std::string_view frameName, std::span<const EnumRow<E>> options,
                         std::initializer_list<std::initializer_list<const char*>> boxes,
                         std::string_view description, QWidget* heading = nullptr);
  QWidget* buildDoubleCageTick();
  QWidget* buildNotesPage();
  QLayout* buildButtons();

  QTabWidget* tabs_ = nullptr;
};

// The lamination window, loaded hidden with its defaults when it is not
// loaded; nullptr when it cannot be made.
FrmSheet* LaminationWindow();

}  // namespace merivant::gui
