#pragma once
// Shows a window model's text, selection and enabled state on its widgets.
// Each call leaves a widget alone when it already shows the state, so that
// the cursor, the selection and the signals of a box are not disturbed.

#include <QString>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace merivant::gui {

// A text the program puts into a box too narrow for it shows from its start.
void ShowText(QLineEdit* box, const QString& text);

// A model may leave a group of options with none chosen, which an exclusive
// Qt group (or an auto-exclusive radio button) does not allow by itself.
void ShowSelected(QAbstractButton* button, bool selected);

// The text of a disabled box that is still in use: greyed like any disabled
// text, or kept in the normal colour.
enum class UsedBoxText { Greyed, Kept };

// Enables or disables the control. A box in use keeps its white ground also
// while a disabled frame around it disables it; an unused box is grey.
void ShowUsed(QWidget* control, bool used, UsedBoxText text = UsedBoxText::Greyed);

}  // namespace merivant::gui
