#include <QApplication>

#include "gui/shell/app_setup.h"
#include "gui/shell/program_info.h"
#include "gui/shell/startup.h"
#include "shell/shell_environment.h"

int main(int argc, char** argv) {
  // Qt reads the runtime folder and the locale from the environment.
  merivant::PrepareStartupEnvironment();
  QApplication app(argc, argv);
  QApplication::setApplicationName(merivant::gui::kProgramTitle);
  QApplication::setApplicationVersion(merivant::gui::kProgramVersion);
  // Only the exit sequence ends the program, never the last window closing.
  QApplication::setQuitOnLastWindowClosed(false);
  merivant::gui::UseChineseLocale();
  merivant::gui::InstallChineseTranslations(app);
  merivant::gui::RegisterProgramWindows();

  merivant::gui::StartupSequence frmBack;
  // A lock of its own only when asked for on the command line, never through
  // the environment that every shell of the user passes on.
  const QString lockParent = merivant::gui::LockParentArgument(QApplication::arguments());
  if (!lockParent.isEmpty()) frmBack.setLockParent(lockParent);
  if (!frmBack.start()) return frmBack.lockRefused() ? 1 : 0;  // another copy runs: end silently
  return app.exec();
}
