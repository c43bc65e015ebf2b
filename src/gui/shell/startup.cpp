#include "gui/shell/startup.h"

#include <QApplication>

#include "gui/database/frm_shuju.h"
#include "gui/shell/main_window.h"
#include "gui/shell/small_windows.h"
#include "gui/shell/window_registry.h"
#include "gui/tools/tool_windows.h"
#include "gui/winding/frm_in_data.h"
#include "gui/winding/frm_you.h"

namespace merivant::gui {

StartupSequence::StartupSequence() {
  setObjectName(QStringLiteral("FrmBack"));
  timer_.setObjectName(QStringLiteral("Timer1"));
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &StartupSequence::endSplash);
}

StartupSequence::~StartupSequence() {
  if (hourglass_) QApplication::restoreOverrideCursor();
  delete splash_.data();
}

bool StartupSequence::start() {
  lock_ = std::make_unique<SingleInstanceLock>(DefaultLockFolder(), "Merivant");
  if (!lock_->acquired()) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);  // over every window of the program
  hourglass_ = true;
  splash_ = new SplashWindow;
  splash_->show();
  Windows().show(window_names::kMain);
  splash_->raise();
  timer_.start(kSplashMs);
  return true;
}

void StartupSequence::endSplash() {
  timer_.stop();
  if (splash_) {
    splash_->close();
    delete splash_.data();
  }
  if (hourglass_) QApplication::restoreOverrideCursor();
  hourglass_ = false;
}

void RegisterProgramWindows() {
  WindowRegistry& windows = Windows();
  windows.add(window_names::kMain, [] { return new MainWindow; });
  windows.add(window_names::kXing, [] { return new XingWindow; });
  RegisterInputWindow();
  RegisterFrmYou();
  RegisterToolWindows();
  RegisterDatabaseWindows();
}

}  // namespace merivant::gui
