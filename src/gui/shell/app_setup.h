#pragma once
// Program-wide set-up of the Qt application.

class QApplication;
class QWidget;

namespace merivant::gui {

// Qt's own Chinese translations, so that the buttons of message boxes and
// the standard dialogs read in Chinese whatever the desktop's language (the
// file dialog's type names included). False when they are not installed.
bool InstallChineseTranslations(QApplication& app);

// Chinese (China) as the default locale, so that Qt's own widgets and
// dialogs write dates and names as a Chinese desktop does. The program's
// number texts never go through a locale and keep their own form.
void UseChineseLocale();

// Starts the first desktop calculator found on the program search path, in
// a window of its own; the program neither waits for it nor keeps it. When
// none can be started, says so over parent.
void StartCalculator(QWidget* parent);

}  // namespace merivant::gui
