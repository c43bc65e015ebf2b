/*
 * Implements the calculation's host on the windows and the guard that holds back user input during
 * a run. GuiEngineHost lets the event loop run from Yield at most once per kYieldIntervalMs. It
 * sends picture output to a ResultPicture that may already be gone, and routes questions to the
 * dialogs. Each CalculationGuard installs itself as an application-wide event filter and remembers
 * the guard that was current before it, so nested guards form a stack that destruction unwinds.
 * active() is true while any guard lives.
 */
#include "gui/winding/gui_engine_host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWindow>

#include "gui/shell/dialogs.h"
#include "gui/shell/program_info.h"
#include "gui/shell/utf8_text.h"
#include "gui/winding/result_picture.h"

namespace merivant::gui {

namespace {

// The innermost live guard, or null. As a function-local static it exists before the first guard
// is built and is shared by every guard.
CalculationGuard*& CurrentGuard() {
  static CalculationGuard* current = nullptr;
  return current;
}

// Events the user produces directly. Everything else, such as paint, timer and posted events,
// passes every guard untouched.
bool IsUserInput(const QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    case QEvent::Close:
      // Only the user's own close requests; a dialog closing itself is not one.
      return event->spontaneous();
    default:
      return false;
  }
}

// True when w is outer itself or one of its descendants. A null on either side never matches, so a
// missing modal or popup widget admits nothing.
bool Inside(const QWidget* outer, const QWidget* w) {
  return outer && w && (outer == w || outer->isAncestorOf(w));
}

}  // namespace

GuiEngineHost::GuiEngineHost(QWidget* owner, ResultPicture* picture)
    : owner_(owner), picture_(picture) {}

void GuiEngineHost::Yield() {
  // An invalid timer means Yield has not run yet, so the first call always processes events. Later
  // calls within the interval return at once.
  if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kYieldIntervalMs) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  ++rounds_;
  // The interval is measured from the end of the processing, so time spent handling events does
  // not count toward the next wait.
  sinceEvents_.start();
}

void GuiEngineHost::ClearPicture() {
  if (picture_) picture_->clear();
}

void GuiEngineHost::PrintPicture(std::string_view line) {
  if (picture_) picture_->print(FromUtf8(line));
}

void GuiEngineHost::ShowNonConvergence() { Dialogs().message(owner_, kNonConvergenceMessage); }

std::optional<std::string> GuiEngineHost::Ask(std::string_view prompt,
                                              std::string_view defaultText) {
  const QString reply =
      Dialogs().inputBox(owner_, FromUtf8(prompt), FromUtf8(defaultText),
                         QPoint(kInputBoxLeftTwips, kInputBoxTopTwips), kProgramTitle);
  return reply.toStdString();
}

// Null entries in live are dropped. The rest are held as QPointer, so a widget destroyed during
// the run simply stops matching.
CalculationGuard::CalculationGuard(QList<QWidget*> live) : outer_(CurrentGuard()) {
  for (QWidget* w : live)
    if (w) live_.append(w);
  CurrentGuard() = this;
  if (qApp) qApp->installEventFilter(this);
}

CalculationGuard::~CalculationGuard() {
  // The outer guard becomes current again. For this to hold, guards must be destroyed in the
  // reverse order of their construction.
  if (qApp) qApp->removeEventFilter(this);
  CurrentGuard() = outer_;
}

bool CalculationGuard::active() { return CurrentGuard() != nullptr; }

bool CalculationGuard::reachesLiveWidget(QObject* target) const {
  auto* w = qobject_cast<QWidget*>(target);
  if (!w) return false;
  // A modal dialog or popup opened during the run, such as an input box, always takes input even
  // though it was not named as live.
  if (Inside(QApplication::activeModalWidget(), w) || Inside(QApplication::activePopupWidget(), w))
    return true;
  for (const QPointer<QWidget>& live : live_)
    if (Inside(live, w)) return true;
  return false;
}

bool CalculationGuard::eventFilter(QObject* watched, QEvent* event) {
  if (!IsUserInput(event)) return false;
  // A window-system window hands its input on to the widget under it, which
  // is judged here in turn.
  if (qobject_cast<QWindow*>(watched)) return false;
  if (reachesLiveWidget(watched)) return false;
  // Besides being filtered out, a blocked close request is marked ignored, so whoever sent it sees
  // the close refused.
  if (event->type() == QEvent::Close) event->ignore();
  return true;
}

}  // namespace merivant::gui
