#pragma once
// FrmBack: the start-up object. One running copy only; the hourglass and the
// splash for four seconds while the main window opens.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "gui/shell/small_windows.h"
#include "shell/shell_single_instance.h"

namespace merivant::gui {

class StartupSequence : public QObject {
 public:
  static constexpr int kSplashMs = 4000;

  StartupSequence();
  ~StartupSequence() override;

  // Runs the start-up; false when another copy of the program runs already,
  // and then nothing was shown.
  bool start();

  SplashWindow* splash() const { return splash_.data(); }
  const QTimer& timer() const { return timer_; }

  // The splash timer's tick: the splash closes, the normal pointer returns.
  void endSplash();

 private:

  std::unique_ptr<SingleInstanceLock> lock_;
  QPointer<SplashWindow> splash_;
  QTimer timer_;
  bool hourglass_ = false;
};

// Registers the windows the program knows: the main window, FrmXing, and
// those of the design, database and tool windows as they are built.
void RegisterProgramWindows();

}  // namespace merivant::gui
