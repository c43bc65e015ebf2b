#pragma once
// The splash window FrmLogo, the about box frmvorn and the (empty) type
// selection window FrmXing.

#include <QDialog>
#include <QWidget>
#include <functional>

class QScreen;

namespace merivant::gui {

// Borderless, centred, above every other window while it is open.
class SplashWindow : public QWidget {
 public:
  SplashWindow();

 protected:
  void paintEvent(QPaintEvent*) override;
};

// Modal, borderless, red. A click on the picture or on the right-hand frame
// closes it; its four links open topics of the help file.
class AboutBox : public QDialog {
 public:
  explicit AboutBox(QWidget* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* picture_;
  QWidget* frame_;
};

// Reachable only through a hidden menu item; no controls.
class XingWindow : public QDialog {
 public:
  XingWindow();
};

// Places a top-level window by its frame: `place` gets the window's screen
// and the frame's size and gives the frame's top-left corner. A window
// manager frames a window only after it is shown, and a place worked out from
// the inner size alone can put the title bar off the screen; so the window is
// placed now and once more when its frame has arrived.
void PlaceByFrame(QWidget* w, std::function<QPoint(const QScreen& screen, QSize frame)> place);

// Centres w's frame on its screen.
void CentreOnScreen(QWidget* w);

}  // namespace merivant::gui
