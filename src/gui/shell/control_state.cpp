#include "gui/shell/control_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPalette>

namespace merivant::gui {

void ShowText(QLineEdit* box, const QString& text) {
  if (box && box->text() != text) box->setText(text);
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
