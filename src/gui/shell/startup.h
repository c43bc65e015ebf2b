#pragma once
// FrmBack: the start-up object. One running copy only; the hourglass and the
// splash for four seconds while the main window opens.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "gui/shell/small_windows.h"
#include "gui/shell/utf8_text.h"
#include "shell/shell_single_instance.h"

namespace merivant::gui {

class StartupSequence : public QObject {
 public:
  static constexpr int kSplashMs = 4000;

  StartupSequence();
  ~StartupSequence() override;

  // The folder in place of /tmp in which the user's lock folder lies: a
  // start given its own (a test beside a running program) counts apart.
  void setLockParent(const QString& folder) { lockParent_ = folder; }

  // Runs the start-up; false when another copy of the program runs already,
  // and then nothing was shown, or when no lock can be trusted
  // (lockRefused(), said in a message).
  bool start();
  bool lockRefused() const { return lockRefused_; }

  SplashWindow* splash() const { return splash_.data(); }
  const QTimer& timer() const { return timer_; }

  // The splash timer's tick: the splash closes, the normal pointer returns.
  void endSplash();

 private:

  QString lockParent_ = FromUtf8(kLockParent);
  bool lockRefused_ = false;
  std::unique_ptr<SingleInstanceLock> lock_;
  QPointer<SplashWindow> splash_;
  QTimer timer_;
  bool hourglass_ = false;
};

// The folder given with --lock-folder DIR (or --lock-folder=DIR) among the
// program's arguments; empty when none.
QString LockParentArgument(const QStringList& arguments);

// Registers the windows the program knows: the main window, FrmXing, and
// those of the design, database and tool windows as they are built.
void RegisterProgramWindows();

}  // namespace merivant::gui
