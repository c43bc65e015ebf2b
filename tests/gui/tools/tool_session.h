#pragma once
// A designer's hands on a tool window: typing into boxes by keys, Enter,
// clicks on what the window shows, and the messages it asked for.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QTest>

#include "../shell/scripted_dialogs.h"
#include "gui/shell/key_filter.h"
#include "gui/shell/window_registry.h"
#include "gui/tools/tool_window_view.h"

namespace merivant::gui {

// Keeps the icon and the title of every message too.
class RecordingDialogs : public ScriptedDialogs {
 public:
  struct Shown {
    QString text;
    MessageIcon icon;
    QString title;
  };
  QList<Shown> shown;
  void message(QWidget* parent, const QString& text, MessageIcon icon, const QString& title) override {
    ScriptedDialogs::message(parent, text, icon, title);
    shown.append({text, icon, title});
  }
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

// With MERIVANT_SHOT_DIR set, saves a picture of the window there.
inline void SaveShot(QWidget* w, const QString& file) {
  const QString folder = qEnvironmentVariable("MERIVANT_SHOT_DIR");
  if (folder.isEmpty()) return;
  QVERIFY(w->grab().save(folder + QLatin1Char('/') + file));
}

}  // namespace merivant::gui
