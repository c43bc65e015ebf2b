#pragma once
// The real message boxes answered as a user answers them: a button, Escape,
// or the title bar's close box. The close box makes the window manager ask
// the window to close; Qt hands that to the box's window as a close event,
// which is what is sent here.

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace merivant::gui {

enum class Gesture { Yes, No, Escape, CloseBox };

// Acts on the next message box the program shows, from inside its own event
// loop, once; what the box showed is kept for the test.
class NextMessageBox : public QObject {
 public:
  explicit NextMessageBox(Gesture gesture) : gesture_(gesture) {
    connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
    timer_.start(10);
  }

  bool seen = false;
  QString text;
  QStringList buttons;  // the captions of the buttons the user sees
  bool stayedUp = false;  // still shown after the gesture (then closed with No)

 private:
  void poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    timer_.stop();
    seen = true;
    text = box->text();
    for (QAbstractButton* b : box->buttons())
      if (b->isVisible()) buttons << b->text();
    QPointer<QMessageBox> guard(box);
    switch (gesture_) {
      case Gesture::Yes: box->button(QMessageBox::Yes)->click(); break;
      case Gesture::No: box->button(QMessageBox::No)->click(); break;
      case Gesture::Escape: {
        QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(focus, Qt::Key_Escape);
        break;
      }
      case Gesture::CloseBox: {
        QCloseEvent close;
        QCoreApplication::sendEvent(box->windowHandle(), &close);
        break;
      }
    }
    if (guard && guard->isVisible()) {
      stayedUp = true;
      guard->button(QMessageBox::No)->click();
    }
  }

  Gesture gesture_;
  QTimer timer_;
};

}  // namespace merivant::gui
