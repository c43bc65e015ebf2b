/*
 * Builds the main window: a report pane wrapped by ReportCommands, a status hint label, menus and
 * a toolbar generated from a static button table. Mouse movement over the pane, the status bar and
 * the toolbar rewrites the hint through one event filter. Placement happens in two steps:
 * placeOnScreen sizes the window before any frame exists, and fitFrame corrects it once, after the
 * window manager's frame is known. Closing runs the shared exit sequence through callbacks, then
 * unloads the other windows, emits exitConfirmed and ends the event loop.
 */
#include "gui/shell/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "gui/database/frm_shuju.h"
#include "gui/shell/app_setup.h"
#include "gui/shell/dialogs.h"
#include "gui/shell/help_window.h"
#include "gui/shell/pictures.h"
#include "gui/shell/program_info.h"
#include "gui/shell/report_commands.h"
#include "gui/shell/small_windows.h"
#include "gui/shell/utf8_text.h"
#include "gui/shell/window_registry.h"
#include "shell/shell_exit.h"
#include "shell/shell_open_files.h"

namespace merivant::gui {

namespace {

// Shown while the mouse is over the report pane.
const QString kPaneHint = QStringLiteral(
    "这是信息区，您可以在这里简单的修改电磁设计计算单，也可以先将它保存，然后用专业的字处理软件编辑");
const QString kToolbarHint = QStringLiteral(
    "这是工具栏，用鼠标左键点击按钮，即可实现相应的功能；在按钮上停留片刻，即弹出功能简介");

// A fixed-width empty widget placed on the toolbar before a group of buttons.
QWidget* Gap(QWidget* parent) {
  auto* gap = new QWidget(parent);
  gap->setFixedWidth(Twips(120));
  return gap;
}

}  // namespace

// One row per toolbar button, left to right; a gap is an empty space before
// a group. A key without a command (ziliao, exita) does nothing, even when
// made available.
struct MainWindow::ToolbarButton {
  // Used both as the action's object name and as the string runToolbarKey matches.
  const char* key;
  const char* caption;
  const char* tooltip;
  ToolbarPicture picture;
  // Member command run by runToolbarKey; nullptr makes the button do nothing.
  void (MainWindow::*command)();
  bool available;
  bool gapBefore;
};

std::span<const MainWindow::ToolbarButton> MainWindow::toolbarButtons() {
  using P = ToolbarPicture;
  // Built once; the returned span refers to this static array for the life of the program.
  static const ToolbarButton buttons[] = {
      {"opena", "打开", "打开一个文件", P::Open, &MainWindow::openReport, true, true},
      {"savea", "保存", "保存一个文件", P::Save, &MainWindow::saveReport, true, false},
      {"fonta", "字体", "设置字体", P::Font, &MainWindow::chooseReportFont, true, false},
      {"printa", "打印", "打印文件", P::Print, &MainWindow::printReport, true, false},
      {"xinga", "选型", "选型设计", P::Choose, &MainWindow::showXing, false, true},
      {"sheet", "冲片", "设计冲片", P::Sheet, &MainWindow::showSheet, true, false},
      {"duan", "端环", "设计端环", P::EndRing, &MainWindow::showDuan, true, false},
      {"wirea", "绕组", "设计绕组", P::Winding, &MainWindow::showInputWindow, true, false},
      {"cmpa", "计算", "调用计算器", P::Calculator, &MainWindow::startCalculator, true, true},
      {"xian", "线径", "线径换算", P::Wire, &MainWindow::showDm, true, false},
      {"cao", "槽满", "计算槽满率", P::Slot, &MainWindow::showCao, true, false},
      {"shuju", "管理", "数据管理器", P::Database, &MainWindow::showShuju, true, false},
      {"ziliao", "资料", "打开资料", P::Book, nullptr, false, false},
      {"abouta", "作者", "作者信息", P::Person, &MainWindow::showAbout, true, true},
      {"wizarda", "帮助", "显示帮助主题", P::Help, &MainWindow::showHelp, true, false},
      {"exita", "退出", "退出本设计系统", P::Exit, nullptr, false, true},
  };
  return buttons;
}

MainWindow::MainWindow() {
  setObjectName(window_names::kMain);
  setWindowTitle(kProgramTitle);
  setWindowIcon(ProgramIcon());

  auto* picture = new QWidget(this);
  picture->setObjectName(QStringLiteral("Picture1"));
  pane_ = new QPlainTextEdit(picture);
  pane_->setObjectName(QStringLiteral("RTxt"));
  pane_->setFont(DefaultReportFont());
  pane_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  pane_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  auto* layout = new QVBoxLayout(picture);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pane_);
  setCentralWidget(picture);
  // Created after the pane because it works on that pane.
  report_ = new ReportCommands(pane_, this);

  auto* bar = new QStatusBar(this);
  bar->setObjectName(QStringLiteral("SBar"));
  bar->setSizeGripEnabled(false);
  hint_ = new QLabel(bar);
  hint_->setObjectName(QStringLiteral("SBarText"));
  hint_->setText(StatusBanner());
  bar->addWidget(hint_, 1);
  setStatusBar(bar);

  buildMenus();
  buildToolbar();

  // Mouse events of a QPlainTextEdit arrive at its viewport, not at the editor itself.
  watchMouse(pane_->viewport());
  watchMouse(bar);
  watchMouse(hint_);
  placeOnScreen();
}

void MainWindow::buildMenus() {
  // The handler may be a member pointer or a lambda; connect accepts both.
  auto item = [this](QMenu* menu, const char* name, const QString& text, auto handler,
                     QKeySequence shortcut = {}) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    connect(a, &QAction::triggered, this, handler);
    return a;
  };
  auto separator = [](QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
  };

  QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
  file->setObjectName(QStringLiteral("MnuFile"));
  item(file, "MnuOpen", QStringLiteral("打开(&O)"), &MainWindow::openReport);
  item(file, "mnuSave", QStringLiteral("保存(&S)"), &MainWindow::saveReport);
  item(file, "mnuSaveAs", QStringLiteral("另存为(&A)"), &MainWindow::mnuSaveAs_Click);
  separator(file, "mnuline");
  item(file, "mnufont", QStringLiteral("设置字体(&F)"), &MainWindow::chooseReportFont);
  item(file, "MnuPrint", QStringLiteral("打印(&P)"), &MainWindow::printReport);
  separator(file, "mnuline2");
  item(file, "MnuExit", QStringLiteral("退出(&E)"), [this] { close(); });

  QMenu* design = menuBar()->addMenu(QStringLiteral("设计(&D)"));
  design->setObjectName(QStringLiteral("mnuDesign"));
  // Hidden, yet still connected to its command.
  item(design, "mnuXuanxing", QStringLiteral("选型(&X)"), &MainWindow::showXing)
      ->setVisible(false);
  item(design, "mnuSheet", QStringLiteral("冲片(&S)"), &MainWindow::showSheet);
  item(design, "mnuDuan", QStringLiteral("端环(&O)"), &MainWindow::showDuan);
  item(design, "mnuWire", QStringLiteral("绕组(&R)"), &MainWindow::showInputWindow,
       QKeySequence(Qt::Key_F5));

  QMenu* tools = menuBar()->addMenu(QStringLiteral("工具(&T)"));
  tools->setObjectName(QStringLiteral("mnuTool"));
  item(tools, "mnuCmp", QStringLiteral("计算器(&S)"), &MainWindow::startCalculator,
       QKeySequence(Qt::Key_F12));
  item(tools, "mnuXian", QStringLiteral("线径(&X)"), &MainWindow::showDm);
  item(tools, "mnuCao", QStringLiteral("槽满率(&C)"), &MainWindow::showCao);
  item(tools, "mnuShuJu", QStringLiteral("管理器(&M)"), &MainWindow::showShuju);
  // Hidden item whose handler does nothing.
  item(tools, "mnuZiliao", QStringLiteral("资料(&Z)"), [] {})->setVisible(false);

  QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  item(help, "mnuHelpC", QStringLiteral("帮助主题(&C)"), &MainWindow::showHelp,
       QKeySequence(Qt::Key_F1));
  item(help, "mnuAbout", QStringLiteral("关于作者(&A)"), &MainWindow::showAbout);
}

void MainWindow::buildToolbar() {
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolbar_->setIconSize(QSize(24, 24));
  toolbar_->setMinimumHeight(Twips(720));
  // Keeps the toolbar out of the main window's toolbar toggle menu, so it cannot be hidden.
  toolbar_->toggleViewAction()->setVisible(false);
  for (const ToolbarButton& b : toolbarButtons()) {
    if (b.gapBefore) toolbar_->addWidget(Gap(toolbar_));
    const QString key = QString::fromLatin1(b.key);
    QAction* a = toolbar_->addAction(PictureOf(b.picture), QString::fromUtf8(b.caption));
    a->setObjectName(key);
    a->setToolTip(QString::fromUtf8(b.tooltip));
    a->setEnabled(b.available);  // the unavailable ones stay in view, greyed
    // Captures the key by value; the click goes through the same lookup as an external call.
    connect(a, &QAction::triggered, this, [this, key] { runToolbarKey(key); });
  }
  addToolBar(Qt::TopToolBarArea, toolbar_);
  watchMouse(toolbar_);
  // The mouse over a button reaches the button's own widget, so each one is watched, gaps
  // included; eventFilter recognises them by their parent being the toolbar.
  for (QAction* a : toolbar_->actions())
    if (QWidget* w = toolbar_->widgetForAction(a)) watchMouse(w);
}

void MainWindow::runToolbarKey(const QString& key) {
  // Compared exactly.
  for (const ToolbarButton& b : toolbarButtons()) {
    if (key != QLatin1String(b.key)) continue;
    // Only the first row whose key matches runs. A row without a command, or an unknown key, does
    // nothing.
    if (b.command) (this->*b.command)();
    return;
  }
}

void MainWindow::openReport() { report_->open(); }
void MainWindow::saveReport() { report_->save(); }
void MainWindow::chooseReportFont() { report_->chooseFont(); }
void MainWindow::printReport() { report_->print(); }
void MainWindow::showXing() { Windows().show(window_names::kXing); }
void MainWindow::showSheet() { Windows().show(window_names::kSheet); }
void MainWindow::showDuan() { Windows().show(window_names::kDuan); }
void MainWindow::startCalculator() { StartCalculator(this); }
void MainWindow::showDm() { Windows().show(window_names::kDm); }
void MainWindow::showCao() { Windows().show(window_names::kCao); }
void MainWindow::showShuju() { Windows().show(window_names::kShuju); }
void MainWindow::showHelp() { ShowHelpTopics(this); }

void MainWindow::mnuSaveAs_Click() { report_->saveAs(); }

bool MainWindow::putDesignSheet(const QString& sheet, QWidget* from) {
  return report_->showDesignSheet(sheet, from);
}

void MainWindow::setStatusHint(const QString& text) { hint_->setText(text); }

QString MainWindow::statusHint() const { return hint_->text(); }

void MainWindow::showInputWindow() {
  // The design-data window goes: its settings are computed afresh on its next showing.
  if (Windows().show(window_names::kInData)) Windows().unload(window_names::kYou);
}

void MainWindow::showAbout() {
  // Modal, and lives only for the length of exec.
  AboutBox box(this);
  box.exec();
}

void MainWindow::watchMouse(QWidget* w) {
  w->setMouseTracking(true);
  w->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Enter is handled as well, so the hint changes as soon as the mouse arrives, before it moves.
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
    if (watched == pane_->viewport())
      setStatusHint(kPaneHint);
    else if (watched == statusBar() || watched == hint_)
      setStatusHint(StatusBanner());
    else if (watched == toolbar_ || (qobject_cast<QWidget*>(watched) &&
                                     static_cast<QWidget*>(watched)->parentWidget() == toolbar_))
      setStatusHint(kToolbarHint);
  }
  // Never consumes the event; the watched widgets still get it.
  return QMainWindow::eventFilter(watched, event);
}

QRect MainWindowFrame(const QScreen& screen) {
  // Within the area that panels leave free: the frame never reaches under a
  // panel or off the screen.
  const QRect free = screen.availableGeometry();
  // Takes the screen height less Twips(400), capped by the free height. For example, with a
  // 1080-pixel screen, a 1040-pixel free area and Twips(400) at 27 pixels: min(1053, 1040) = 1040.
  // max keeps a tiny screen from giving a negative height.
  const int height = std::min(screen.geometry().height() - Twips(400), free.height());
  return QRect(free.topLeft(), QSize(free.width(), std::max(0, height)));
}

void MainWindow::placeOnScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, the window keeps its default size and place.
  if (!screen) return;
  const QRect frame = MainWindowFrame(*screen);
  // The frame's size is known only once the window manager has framed the
  // window; until then the inner area takes the whole size (fitFrame).
  resize(frame.size());
  move(frame.topLeft());  // move() places the frame; setGeometry() would place the inner area
}

void MainWindow::fitFrame() {
  if (fitted_ || !isVisible()) return;
  const QSize border = frameGeometry().size() - size();
  // Returns without setting fitted_, so a later show, move or resize event tries again.
  if (border.width() <= 0 && border.height() <= 0) return;  // not framed (yet)
  fitted_ = true;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect frame = MainWindowFrame(*screen);
  // Shrinks the inner area by the border so that the frame, not the inner area, fills the free
  // area. For example, a 1920×1040 frame with a 2×30 border gives an inner area of 1918×1010.
  resize(frame.size() - border);
  move(frame.topLeft());
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The frame can first become known in any of these three events, so each of them tries fitFrame.
  fitFrame();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  fitFrame();  // a window manager's frame moves the inner area when it arrives
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  fitFrame();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A close that comes after the sequence has already ended is accepted without asking again.
  if (exiting_) {
    event->accept();
    return;
  }
  ExitSteps steps;
  steps.askYesNo = [this](std::string_view question) {
    return Dialogs().askYesNo(this, FromUtf8(question));
  };
  steps.askSave = [this](std::string_view question) {
    return Dialogs().askBeforeDiscarding(this, FromUtf8(question));
  };
  steps.save = [this] { return report_->save(); };
  steps.closeWindows = [] {
    // The database window asks about its unsaved edits; one it cannot store keeps the program open.
    auto* shuju = qobject_cast<FrmShuju*>(Windows().loadedWindow(window_names::kShuju));
    return !shuju || shuju->unloadWindow();
  };
  steps.closeFiles = [] { CloseAllProgramFiles(); };
  steps.deleteSheetFiles = [] {
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (!ec) DeleteSheetFiles(here);
  };
  // The second argument tells the sequence whether the pane holds any text. A false result means a
  // step refused, and the window stays open.
  if (!RunExitSequence(report_->state(), !report_->text().isEmpty(), steps)) {
    event->ignore();
    return;
  }
  exiting_ = true;
  event->accept();
  // The other windows go without their own closing steps.
  Windows().unloadAllExcept(window_names::kMain);
  // Emitted before the event loop is asked to end, so listeners still run.
  Q_EMIT exitConfirmed();
  QCoreApplication::exit(0);
}

}  // namespace merivant::gui
