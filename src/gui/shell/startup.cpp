/*
 * Takes a single-instance lock in a per-user folder under lockParent_, then sets the wait cursor,
 * shows the splash above the main window and starts a single-shot timer whose timeout runs
 * endSplash. The hourglass_ flag pairs the one setOverrideCursor with exactly one
 * restoreOverrideCursor, whether endSplash or the destructor gets there first. The main window
 * opens through the registry by name, so RegisterProgramWindows must have added it before start
 * runs. LockParentArgument reads the lock parent from the command line.
 */
#include "gui/shell/startup.h"

#include <QApplication>

#include "gui/database/frm_shuju.h"
#include "gui/shell/dialogs.h"
#include "gui/shell/main_window.h"
#include "gui/shell/small_windows.h"
#include "gui/shell/window_registry.h"
#include "gui/tools/tool_windows.h"
#include "gui/winding/frm_in_data.h"
#include "gui/winding/frm_you.h"
#include "shell/shell_environment.h"

namespace merivant::gui {

StartupSequence::StartupSequence() {
  setObjectName(QStringLiteral("FrmBack"));
  timer_.setObjectName(QStringLiteral("Timer1"));
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &StartupSequence::endSplash);
}

// splash_ is a QPointer, so this delete does nothing when endSplash or anything else has already
// destroyed the splash.
StartupSequence::~StartupSequence() {
  if (hourglass_) QApplication::restoreOverrideCursor();
  delete splash_.data();
}

bool StartupSequence::start() {
  const std::optional<std::string> folder = InstanceLockFolder(lockParent_.toStdString());
  if (!folder) {
    // Running without a lock would let a second copy write the same sheet files.
    lockRefused_ = true;
    const QString place = QString::fromStdString(RuntimeFolderPath(lockParent_.toStdString()));
    Dialogs().message(nullptr,
                      QStringLiteral("无法确认本程序是否已经在运行：文件夹 %1 无法建立，"
                                     "或者它不是只属于您的文件夹。请删除或改正它，然后再启动本程序。")
                          .arg(place),
                      MessageIcon::Exclamation);
    return false;
  }
  lock_ = std::make_unique<SingleInstanceLock>(*folder, "Merivant");
  // Another copy holds the lock: false with no message and no window, and lockRefused() stays
  // false.
  if (!lock_->acquired()) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);  // over every window of the program
  hourglass_ = true;
  splash_ = new SplashWindow;
  splash_->show();
  Windows().show(window_names::kMain);
  // Raised after the main window is shown, or the newer main window would cover it.
  splash_->raise();
  timer_.start(kSplashMs);
  return true;
}

void StartupSequence::endSplash() {
  timer_.stop();
  if (splash_) {
    splash_->close();
    // Deleting clears splash_, so a second endSplash or the destructor does not delete it again;
    // the cleared hourglass_ likewise keeps the cursor from being restored twice.
    delete splash_.data();
  }
  if (hourglass_) QApplication::restoreOverrideCursor();
  hourglass_ = false;
}

QString LockParentArgument(const QStringList& arguments) {
  const QString option = QStringLiteral("--lock-folder");
  // Index 0, the program's name, is skipped. For {"prog", "--lock-folder", "/x"} the first test
  // gives "/x"; for "--lock-folder=/x", mid(13 + 1) gives "/x". A final "--lock-folder" with
  // nothing after it is passed over.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == option && i + 1 < arguments.size()) return arguments[i + 1];
    if (arguments[i].startsWith(option + QLatin1Char('='))) return arguments[i].mid(option.size() + 1);
  }
  return {};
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
