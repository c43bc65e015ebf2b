#pragma once
// Program-wide set-up of the Qt application.

class QApplication;
class QWidget;

namespace merivant::gui {

// Qt's own Chinese translations, so that the buttons of message boxes and
// the standard dialogs read in Chinese whatever the desktop's language.
// False when they are not installed.
bool InstallChineseTranslations(QApplication& app);

// Starts the first desktop calculator found on the program search path, in
// a window of its own; the program neither waits for it nor keeps it. When
// none can be started, says so over parent.
void StartCalculator(QWidget* parent);

}  // namespace merivant::gui
