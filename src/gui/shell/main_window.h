#pragma once
// The main window MFrm: menus, toolbar, the report pane RTxt and the status
// hint line SBar. Closing it in any way runs the exit sequence.

#include <QMainWindow>
#include <span>

class QLabel;
class QScreen;
class QPlainTextEdit;
class QToolBar;

namespace merivant::gui {

class ReportCommands;

// Where the main window stands, frame included: the top-left of the screen's
// free area, its width, and the screen's height less 400 twips.
QRect MainWindowFrame(const QScreen& screen);

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow();

  QPlainTextEdit* reportPane() const { return pane_; }
  ReportCommands& report() const { return *report_; }
  QToolBar* toolbar() const { return toolbar_; }

  // Puts a finished design sheet into the report pane, asking first when
  // the user changed the pane's text; false when the pane kept its text,
  // which a message over `from` (brought to the front) says.
  bool putDesignSheet(const QString& sheet, QWidget* from = nullptr);

  // The status hint line; windows write it from their mouse-move handlers.
  void setStatusHint(const QString& text);
  QString statusHint() const;

  // Runs a toolbar key as a click on its button would; unknown keys do nothing.
  void runToolbarKey(const QString& key);

 public Q_SLOTS:
  // Save As, also called from other windows.
  void mnuSaveAs_Click();

 Q_SIGNALS:
  // The exit sequence has ended; the program ends next.
  void exitConfirmed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct ToolbarButton;
  // The toolbar's buttons with their captions, pictures and commands.
  static std::span<const ToolbarButton> toolbarButtons();
  void buildMenus();
  void buildToolbar();
  void placeOnScreen();
  // Once the window manager's frame is known: the whole window, frame
  // included, at the top-left with the width and height of MainWindowFrame.
  void fitFrame();
  // The commands of the menus and the toolbar.
  void openReport();
  void saveReport();
  void chooseReportFont();
  void printReport();
  void showXing();
  void showSheet();
  void showDuan();
  void showInputWindow();
  void startCalculator();
  void showDm();
  void showCao();
  void showShuju();
  void showAbout();
  void showHelp();
  void watchMouse(QWidget* w);

  QPlainTextEdit* pane_;
  ReportCommands* report_;
  QToolBar* toolbar_ = nullptr;
  QLabel* hint_;
  bool fitted_ = false;
  bool exiting_ = false;
};

}  // namespace merivant::gui
