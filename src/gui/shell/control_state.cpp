#include "gui/shell/control_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>

namespace merivant::gui {

namespace {

// Whether the whole text shows in the box's text area, which the line edit
// keeps 2 pixels in from either side.
bool FitsBox(const QLineEdit& box, const QString& text) {
  QStyleOptionFrame option;
  option.initFrom(&box);
  option.rect = box.contentsRect();
  option.lineWidth =
      box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
  const QRect area = box.style()
                         ->subElementRect(QStyle::SE_LineEditContents, &option, &box)
                         .marginsRemoved(box.textMargins());
  return box.fontMetrics().horizontalAdvance(text) <= area.width() - 4;
}

}  // namespace

void ShowText(QLineEdit* box, const QString& text) {
  if (!box || box->text() == text) return;
  box->setText(text);
  // A value longer than its box shows its start, 16.000008 and not .000008;
  // a value that fits keeps the cursor after it, and the box being typed in
  // keeps it where the typing is.
  if (!box->hasFocus() && !FitsBox(*box, text)) box->setCursorPosition(0);
}

void ShowSelected(QAbstractButton* button, bool selected) {
  if (!button || button->isChecked() == selected) return;
  if (selected) {
    button->setChecked(true);
    return;
  }
  QButtonGroup* group = button->group();
  if (group && group->exclusive()) {
    group->setExclusive(false);
    button->setChecked(false);
    group->setExclusive(true);
  } else if (button->autoExclusive()) {
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
  } else {
    button->setChecked(false);
  }
}

void ShowUsed(QWidget* control, bool used, UsedBoxText text) {
  if (!control) return;
  control->setEnabled(used);
  auto* line = qobject_cast<QLineEdit*>(control);
  if (!line) return;
  const QPalette standard = QApplication::palette(line);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Disabled, QPalette::Base,
                   standard.color(QPalette::Active, used ? QPalette::Base : QPalette::Button));
  if (text == UsedBoxText::Kept) {
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     standard.color(used ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  }
  line->setPalette(palette);
}

}  // namespace merivant::gui
