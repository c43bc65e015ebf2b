#pragma once
// The splash window FrmLogo, the about box frmvorn and the (empty) type
// selection window FrmXing.

#include <QDialog>
#include <QWidget>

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

// Centres w on its screen.
void CentreOnScreen(QWidget* w);

}  // namespace merivant::gui
