#pragma once
// FrmDm, the wire-diameter converter: bare wire diameters between strand
// arrangements of equal copper section. A click on an arrow converts.

#include "gui/tools/tool_window_view.h"
#include "tools/wire_diameter.h"

class QHBoxLayout;

namespace merivant::gui {

class FrmDm : public ToolWindowView {
  Q_OBJECT
 public:
  FrmDm();

  WireDiameterModel& model() const { return static_cast<WireDiameterModel&>(baseModel()); }

 protected:
  void placeOnFirstShow() override;

 private:
  // A box with its unit after it.
  QHBoxLayout* boxWithUnit(const char* name, QWidget* parent);
  // The arrow picture that runs a conversion.
  QWidget* arrow(const char* picture, Qt::ArrowType direction, QWidget* parent);
};

}  // namespace merivant::gui
