#pragma once
// A designer's hands on a tool window: typing into boxes by keys, Enter,
// clicks on what the window shows, and the messages it asked for.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <memory>

#include "../shell/scripted_dialogs.h"
#include "gui/shell/key_filter.h"
#include "gui/shell/main_window.h"
#include "gui/shell/startup.h"
#include "gui/shell/window_registry.h"
#include "gui/tools/tool_window_view.h"

namespace merivant::gui {

// A box and the text it holds or gets.
struct Pair {
  const char* box;
  const char* text;
};

inline QString FocusedName() {
  QWidget* w = QApplication::focusWidget();
  return w ? w->objectName() : QString();
}

// Replaces a box's text by typing it key by key; the focus stays there.
inline void TypeInto(ToolWindowView* w, const char* name, const QString& keys) {
  QLineEdit* b = w->box(name);
  QVERIFY2(b && b->isEnabled(), name);
  FocusShowingPage(b);
  b->selectAll();
  QTest::keyClick(b, Qt::Key_Backspace);
  QTest::keyClicks(b, keys);
}

// Enter in a control and the focus moves it caused.
inline void PressEnter(ToolWindowView* w, const char* name) {
  QTest::keyClick(w->control(name), Qt::Key_Return);
  QCoreApplication::processEvents();
}

// A click where the designer sees the control: its page in front first.
inline void ClickOn(ToolWindowView* w, const char* name) {
  QWidget* c = w->control(name);
  QVERIFY2(c, name);
  FocusShowingPage(c);
  QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
}

inline QString BoxText(ToolWindowView* w, const char* name) { return w->box(name)->text(); }

// White (the window's base colour) or grey, as the box shows itself.
inline bool IsWhite(ToolWindowView* w, const char* name) {
  QLineEdit* b = w->box(name);
  const QPalette::ColorGroup group = b->isEnabled() ? QPalette::Active : QPalette::Disabled;
  return b->palette().color(group, QPalette::Base) ==
         QApplication::palette().color(QPalette::Active, QPalette::Base);
}

inline bool IsChecked(ToolWindowView* w, const char* name) {
  auto* button = qobject_cast<QAbstractButton*>(w->control(name));
  return button && button->isChecked();
}

// Unloads every window and lets the deferred deletions happen.
inline void UnloadAll() {
  Windows().reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program's windows afresh with scripted dialogs, and one tool window
// opened from the main window as the designer opens it.
class ToolWindowSession {
 public:
  // `command`: a toolbar key ("sheet") or a menu item's name ("mnuDuan").
  // Null when the window did not show and become active.
  template <class W>
  W* open(const char* command, const QString& window) {
    UnloadAll();
    RegisterProgramWindows();
    dialogs_ = std::make_unique<RecordingDialogs>();
    scope_ = std::make_unique<ScopedDialogs>(dialogs_.get());
    auto* main = Windows().window<MainWindow>(window_names::kMain);
    if (!main) return nullptr;
    const QString name = QString::fromLatin1(command);
    if (auto* item = main->findChild<QAction*>(name); item && name.startsWith(QLatin1String("mnu")))
      item->trigger();
    else
      main->runToolbarKey(name);
    W* w = Windows().window<W>(window);
    return w && w->isVisible() && QTest::qWaitForWindowActive(w) ? w : nullptr;
  }

  void close() {
    UnloadAll();
    scope_.reset();
    dialogs_.reset();
  }

  RecordingDialogs& dialogs() { return *dialogs_; }

 private:
  std::unique_ptr<RecordingDialogs> dialogs_;
  std::unique_ptr<ScopedDialogs> scope_;
};

// The one message shown: an exclamation is titled "错误", a plain notice
// has the program's title. With a box named, the focus is there with the
// box's whole text selected.
inline void ExpectOneMessage(RecordingDialogs& dialogs, ToolWindowView* w, MessageIcon icon,
                             const QString& text, const QString& focus = {}) {
  QCOMPARE(dialogs.shown.size(), 1);
  QCOMPARE(dialogs.shown[0].text, text);
  QVERIFY(dialogs.shown[0].icon == icon);
  QCOMPARE(dialogs.shown[0].title, icon == MessageIcon::Exclamation ? QStringLiteral("错误") : QString());
  if (focus.isEmpty()) return;
  QCOMPARE(FocusedName(), focus);
  QCOMPARE(w->box(qPrintable(focus))->selectedText(), BoxText(w, qPrintable(focus)));
}

// With MERIVANT_SHOT_DIR set, saves a picture of the window there.
inline void SaveShot(QWidget* w, const QString& file) {
  const QString folder = qEnvironmentVariable("MERIVANT_SHOT_DIR");
  if (folder.isEmpty()) return;
  QVERIFY(w->grab().save(folder + QLatin1Char('/') + file));
}

}  // namespace merivant::gui
