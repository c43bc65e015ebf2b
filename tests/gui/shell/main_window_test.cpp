/*
 * Runs the program's main window under Qt Test, with the Chinese translations installed and the
 * program folder pointed at the source tree's help folder. Each test gets its own ScriptedDialogs,
 * a ScopedDialogs holding it, and a new, shown MainWindow. Tests queue answers and file names on
 * the dialogs, act through menus, toolbar buttons, keys or close(), and then read back the
 * dialogs' log, the report pane, the window registry and the files in a temporary current folder.
 * cleanup deletes in reverse order of creation and resets the registry, so windows registered by
 * one test are gone in the next.
 */
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "gui/shell/app_setup.h"
#include "gui/shell/help_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/pictures.h"
#include "gui/shell/program_folder.h"
#include "gui/shell/program_info.h"
#include "gui/shell/report_commands.h"
#include "gui/shell/report_printer.h"
#include "gui/shell/window_registry.h"
#include "model/text_file.h"
#include "shell/shell_open_files.h"
#include "message_box_gestures.h"
#include "printed_pdf.h"
#include "scripted_dialogs.h"

using namespace merivant;
using namespace merivant::gui;

namespace {

// Goes two folders up from MERIVANT_TEST_DATA and cleans the path, so "<root>/tests/data" gives
// "<root>". Tests add "help" to this to reach the help folder.
QString SourceFolder() {
  // MERIVANT_TEST_DATA is tests/data of the source tree.
  QDir d(QStringLiteral(MERIVANT_TEST_DATA));
  return QDir::cleanPath(d.absoluteFilePath(QStringLiteral("../..")));
}

// A window with one box: what a later input window keeps while hidden.
class SampleWindow : public QWidget {
  Q_OBJECT

 public:
  // The box starts as "default" in every new instance, so a box that still reads "default" shows
  // the window was built again rather than kept.
  SampleWindow() { box = new QLineEdit(QStringLiteral("default"), this); }
  QLineEdit* box;
};

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

  MainWindow* window_ = nullptr;
  // Holds the queued answers, open and save names and font choices, and logs each dialog shown; it
  // must outlive the window, so cleanup deletes it after the window.
  ScriptedDialogs* dialogs_ = nullptr;
  ScopedDialogs* scope_ = nullptr;

  // Searches the whole window by object name and returns null when nothing matches; most callers
  // dereference the result directly.
  QAction* action(const QString& name) { return window_->findChild<QAction*>(name); }
  // The three design sheet files, empty, in the current folder.
  static void makeSheetFiles() {
    // Opening for writing creates each file empty in the current folder. A failed QVERIFY here
    // only returns from this helper, but the test still fails.
    for (const char* name : {"sdata.tmp", "szhu.tmp", "sfu.tmp"}) {
      QFile f(name);
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
  }

 private Q_SLOTS:
  void initTestCase() {
    // Installed before any window is built, so the menu, toolbar and message-box texts compare in
    // Chinese.
    QVERIFY(InstallChineseTranslations(*qApp));
    SetProgramFolderForTests(QDir(SourceFolder()).filePath("help"));
  }

  // The dialogs and their scope exist before the window is created, and they are deleted after it
  // in cleanup.
  void init() {
    dialogs_ = new ScriptedDialogs;
    scope_ = new ScopedDialogs(dialogs_);
    window_ = new MainWindow;
    window_->show();
  }
  void cleanup() {
    delete window_;
    delete scope_;
    delete dialogs_;
    // Clears what tests added with Windows().add, so a factory such as SampleWindow's does not
    // reach the next test.
    Windows().reset();
  }

  void showsItsMenusToolbarPaneAndStatusLine() {
    QCOMPARE(window_->objectName(), QString("MFrm"));
    QVERIFY(window_->windowTitle().contains("Merivant"));
    QStringList menus;
    // The captions of the menu bar's top-level menus, in order.
    for (QAction* a : window_->menuBar()->actions()) menus << a->text();
    QCOMPARE(menus, QStringList({"文件(&F)", "设计(&D)", "工具(&T)", "帮助(&H)"}));

    struct Item {
      const char* name;
      const char* text;
      QKeySequence shortcut;
      bool visible;
    };
    const Item items[] = {
        {"MnuOpen", "打开(&O)", {}, true},          {"mnuSave", "保存(&S)", {}, true},
        {"mnuSaveAs", "另存为(&A)", {}, true},      {"mnufont", "设置字体(&F)", {}, true},
        {"MnuPrint", "打印(&P)", {}, true},         {"MnuExit", "退出(&E)", {}, true},
        {"mnuXuanxing", "选型(&X)", {}, false},     {"mnuSheet", "冲片(&S)", {}, true},
        {"mnuDuan", "端环(&O)", {}, true},          {"mnuWire", "绕组(&R)", Qt::Key_F5, true},
        {"mnuCmp", "计算器(&S)", Qt::Key_F12, true}, {"mnuXian", "线径(&X)", {}, true},
        {"mnuCao", "槽满率(&C)", {}, true},         {"mnuShuJu", "管理器(&M)", {}, true},
        {"mnuZiliao", "资料(&Z)", {}, false},       {"mnuHelpC", "帮助主题(&C)", Qt::Key_F1, true},
        {"mnuAbout", "关于作者(&A)", {}, true},
    };
    // An empty QKeySequence in the table means the item has no shortcut; xuanxing and ziliao are
    // expected to be hidden.
    for (const Item& item : items) {
      QAction* a = action(item.name);
      QVERIFY2(a, item.name);
      QCOMPARE(a->text(), QString::fromUtf8(item.text));
      QCOMPARE(a->shortcut(), item.shortcut);
      QCOMPARE(a->isVisible(), item.visible);
    }
    QVERIFY(action("mnuline")->isSeparator());
    QVERIFY(action("mnuline2")->isSeparator());

    struct Key {
      const char* key;
      const char* caption;
      const char* tooltip;
      bool enabled;
      ToolbarPicture picture;
    };
    using P = ToolbarPicture;
    const Key keys[] = {
        {"opena", "打开", "打开一个文件", true, P::Open},
        {"savea", "保存", "保存一个文件", true, P::Save},
        {"fonta", "字体", "设置字体", true, P::Font},
        {"printa", "打印", "打印文件", true, P::Print},
        {"xinga", "选型", "选型设计", false, P::Choose},
        {"sheet", "冲片", "设计冲片", true, P::Sheet},
        {"duan", "端环", "设计端环", true, P::EndRing},
        {"wirea", "绕组", "设计绕组", true, P::Winding},
        {"cmpa", "计算", "调用计算器", true, P::Calculator},
        {"xian", "线径", "线径换算", true, P::Wire},
        {"cao", "槽满", "计算槽满率", true, P::Slot},
        {"shuju", "管理", "数据管理器", true, P::Database},
        {"ziliao", "资料", "打开资料", false, P::Book},
        {"abouta", "作者", "作者信息", true, P::Person},
        {"wizarda", "帮助", "显示帮助主题", true, P::Help},
        {"exita", "退出", "退出本设计系统", false, P::Exit},
    };
    // The pictures differ one from another, so that each button shows its own.
    auto image = [](const QIcon& icon) { return icon.pixmap(QSize(24, 24), 1.0).toImage(); };
    // 16 pictures make 120 pairs, each compared at 24×24 and device ratio 1, so no two buttons can
    // share a picture.
    for (int i = 0; i < 16; ++i)
      for (int j = i + 1; j < 16; ++j)
        QVERIFY(image(PictureOf(keys[i].picture)) != image(PictureOf(keys[j].picture)));
    QStringList shown;
    // Only named actions are kept, so the count of 16 and the order below cover just the named
    // buttons.
    for (QAction* a : window_->toolbar()->actions())
      if (!a->objectName().isEmpty()) shown << a->objectName();
    QCOMPARE(shown.size(), 16);
    for (int i = 0; i < 16; ++i) {
      QCOMPARE(shown[i], QString(keys[i].key));
      QAction* a = window_->toolbar()->findChild<QAction*>(keys[i].key);
      QCOMPARE(a->text(), QString::fromUtf8(keys[i].caption));
      QCOMPARE(a->toolTip(), QString::fromUtf8(keys[i].tooltip));
      QCOMPARE(a->isEnabled(), keys[i].enabled);
      QVERIFY2(image(a->icon()) == image(PictureOf(keys[i].picture)), keys[i].key);
      // The button widget must be visible too, not just the action.
      QVERIFY(window_->toolbar()->widgetForAction(a)->isVisible());
    }
    // Keys without an action do nothing, even when made available.
    for (const char* key : {"ziliao", "exita"}) {
      // ziliao and exita start disabled. Enabling and triggering them must log no dialog and leave
      // the window open.
      QAction* a = window_->toolbar()->findChild<QAction*>(key);
      a->setEnabled(true);
      a->trigger();
    }
    QVERIFY(dialogs_->log.isEmpty());
    QVERIFY(window_->isVisible());
    QVERIFY(window_->findChild<QPlainTextEdit*>("RTxt")->isVisible());
    QVERIFY(window_->findChild<QStatusBar*>("SBar")->isVisible());
  }

  // The whole window, frame included, at the top-left of the screen's free
  // area, as wide as the screen and 400 twips less high.
  void placedWithItsFrameAtTheTopLeft() {
    QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QRect free = screen->availableGeometry();
    // 400 twips at 15 twips per pixel is about 26.7 pixels, taken as 27. On a 1080-high screen
    // with 1040 free this gives min(1053, 1040) = 1040.
    const int height = std::min(screen->geometry().height() - 27, free.height());  // 400 twips
    const QRect expected(free.topLeft(), QSize(free.width(), height));
    QCOMPARE(MainWindowFrame(*screen), expected);
    // QTRY_COMPARE retries because the frame geometry comes from the window manager after the
    // window is shown.
    QTRY_COMPARE(window_->frameGeometry(), expected);
  }

  void paneFontLinesUpTheSheetsColumns() {
    const QFont font = window_->reportPane()->font();
    QCOMPARE(font.family(), QString("Noto Sans Mono CJK SC"));
    QCOMPARE(font.pointSize(), 12);
    const QFontMetricsF m(font);
    // Two CJK characters must be exactly as wide as four Latin ones, so the sheet's Chinese and
    // numeric columns line up in the pane.
    QCOMPARE(m.horizontalAdvance(QString("电机")), m.horizontalAdvance(QString("D1=5")));
  }

  void mouseMovesWriteTheStatusHints() {
    QTest::mouseMove(window_->reportPane()->viewport(), QPoint(20, 20));
    QCOMPARE(window_->statusHint(),
             QString("这是信息区，您可以在这里简单的修改电磁设计计算单，也可以先将它保存，然后用专业的字处理软件编辑"));
    QWidget* button = window_->toolbar()->widgetForAction(action("opena"));
    QTest::mouseMove(button, QPoint(5, 5));
    QCOMPARE(window_->statusHint(),
             QString("这是工具栏，用鼠标左键点击按钮，即可实现相应的功能；在按钮上停留片刻，即弹出功能简介"));
    QTest::mouseMove(window_->statusBar(), QPoint(5, 5));
    // Only the part up to and including the first 】 is compared; any text after it is not checked.
    QCOMPARE(window_->statusHint().section(QChar(0x3011), 0, 0) + QChar(0x3011),
             QString("Merivant【版本 %1  %2】").arg(kProgramVersion, kReleaseDate));
  }

  void exitNoKeepsEverything() {
    window_->putDesignSheet("sheet");
    // A scripted No at the quit question: close() is refused and the pane keeps its text.
    dialogs_->answers << false;
    QSignalSpy ended(window_, &MainWindow::exitConfirmed);
    QVERIFY(!window_->close());
    QCOMPARE(dialogs_->log, QStringList({"ask:     谢谢您的使用！！真的要关闭程序吗?"}));
    QVERIFY(window_->isVisible());
    QCOMPARE(window_->report().text(), QString("sheet"));
    QCOMPARE(ended.count(), 0);
  }

  // Escape or the close box at the save question neither saves nor throws
  // the text away: the exit stops with the pane, its state and the sheet
  // files as they were.
  // Runs before any test that ends the program: once it has ended, no
  // modal box waits for an answer.
  void exitSaveQuestionDismissedKeepsEverything_data() {
    // Each row sets whether the text came from an edited file or a fresh design sheet, and how the
    // save question is dismissed.
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<int>("gesture");
    QTest::newRow("fresh sheet, Escape") << false << int(Gesture::Escape);
    QTest::newRow("fresh sheet, close box") << false << int(Gesture::CloseBox);
    QTest::newRow("edited file, Escape") << true << int(Gesture::Escape);
    QTest::newRow("edited file, close box") << true << int(Gesture::CloseBox);
  }
  void exitSaveQuestionDismissedKeepsEverything() {
    QFETCH(bool, fromFile);
    QFETCH(int, gesture);
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    makeSheetFiles();
    const QString file = dir.filePath("notes.txt");
    if (fromFile) {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("notes\r\n");
      f.close();
      dialogs_->openNames << file;
      QVERIFY(window_->report().open());
      window_->reportPane()->appendPlainText("edit");
    } else {
      window_->putDesignSheet("sheet");
    }
    const QString text = window_->report().text();
    // Only the quit question is scripted. With realGuardedQuestions the save question is a real
    // message box, and `user` polls every 10 ms and answers it from inside that box's own event
    // loop.
    dialogs_->answers << true;  // 真的要关闭程序吗: Yes
    dialogs_->realGuardedQuestions = true;
    QSignalSpy ended(window_, &MainWindow::exitConfirmed);
    NextMessageBox user{Gesture(gesture)};
    const bool closed = window_->close();
    QDir::setCurrent(before);

    QVERIFY(user.seen);
    QCOMPARE(user.text, fromFile ? QString("保存所作的修改吗?") : QString("文件未保存,是否存盘?"));
    QVERIFY(!user.stayedUp);
    QVERIFY(!closed);
    QCOMPARE(ended.count(), 0);
    QVERIFY(window_->isVisible());
    QCOMPARE(window_->report().text(), text);
    QVERIFY(window_->report().state().ReportModified);
    QVERIFY(dialogs_->log.filter("save: ").isEmpty());
    for (const char* name : {"sdata.tmp", "szhu.tmp", "sfu.tmp"})
      QVERIFY2(QFile::exists(dir.filePath(name)), name);
    // Seven bytes is "notes\r\n" as written, so the edit never reached the file.
    if (fromFile) QCOMPARE(QFile(file).size(), qint64(7));
  }

  void exitSavesClosesFilesAndRemovesTheSheetFiles() {
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    makeSheetFiles();
    int closed = 0;
    // The closer only counts its calls; exactly one call shows the exit closed the open files
    // once.
    const int closer = AddOpenFileCloser([&] { ++closed; });
    Windows().add("FrmSample", [] { return new SampleWindow; });
    QVERIFY(Windows().show("FrmSample"));

    window_->putDesignSheet("sheet");
    // Yes to quit, then Yes to saving the unsaved sheet; the save name comes from saveNames.
    dialogs_->answers << true << true;
    dialogs_->saveNames << dir.filePath("电机数据");
    QSignalSpy ended(window_, &MainWindow::exitConfirmed);
    QVERIFY(window_->close());
    // Unregistered before any check can return early, so the lambda's reference to `closed` is not
    // used after the test ends.
    RemoveOpenFileCloser(closer);
    QDir::setCurrent(before);

    QCOMPARE(dialogs_->log, QStringList({"ask:     谢谢您的使用！！真的要关闭程序吗?",
                                         "ask: 文件未保存,是否存盘?", "save: 文本文件(*.txt) 电机数据"}));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(closed, 1);
    QVERIFY(QFile::exists(dir.filePath("电机数据")));
    for (const char* name : {"sdata.tmp", "szhu.tmp", "sfu.tmp"})
      QVERIFY2(!QFile::exists(dir.filePath(name)), name);
    // A registered window that was shown must be unloaded by the exit.
    QVERIFY(!Windows().isLoaded("FrmSample"));
  }

  void exitStopsWhenTheSaveDoesNotHappen() {
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QFile sheet("sdata.tmp");
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    sheet.close();

    window_->putDesignSheet("sheet");
    // No save name is queued, so the save dialog is cancelled and the exit stops without a
    // message.
    dialogs_->answers << true << true;  // Yes, save; then the save dialog is cancelled
    QVERIFY(!window_->close());
    dialogs_->answers << true << true;  // again, into a folder that does not exist
    dialogs_->saveNames << dir.filePath("no/such/folder/x.txt");
    // Only this second attempt, writing into a missing folder, gives a message, which is why
    // exactly one is expected.
    QVERIFY(!window_->close());
    QDir::setCurrent(before);

    QCOMPARE(dialogs_->messages().size(), 1);
    QVERIFY(window_->isVisible());
    QCOMPARE(window_->report().text(), QString("sheet"));
    QVERIFY(QFile::exists(dir.filePath("sdata.tmp")));
  }

  // A toolbar button runs its own command: the window it names opens, and
  // no other; the report pane's buttons ask for their file or font.
  void toolbarButtonsRunTheirCommands() {
    const std::pair<const char*, QString> opens[] = {
        {"sheet", window_names::kSheet}, {"duan", window_names::kDuan},
        {"wirea", window_names::kInData}, {"xian", window_names::kDm},
        {"cao", window_names::kCao},     {"shuju", window_names::kShuju}};
    // Every window a button opens is registered first, so each trigger can load only a
    // SampleWindow.
    for (const auto& [key, name] : opens) Windows().add(name, [] { return new SampleWindow; });
    for (const auto& [key, name] : opens) {
      action(key)->trigger();
      for (const auto& [otherKey, other] : opens)
        QVERIFY2(Windows().isLoaded(other) == (other == name), qPrintable(QString(key) + " " + other));
      QVERIFY(Windows().loadedWindow(name)->isVisible());
      Windows().unload(name);
      // Unload deletes the window later; delivering the deferred deletes now leaves nothing loaded
      // for the next button.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVERIFY(dialogs_->log.isEmpty());
    const std::pair<const char*, const char*> asks[] = {
        {"opena", "open: "}, {"fonta", "font"}, {"savea", "save: "}};
    for (const auto& [key, asked] : asks) {
      dialogs_->log.clear();
      // Save As shows no dialog for an empty pane, so the pane is filled before savea.
      if (QLatin1String(key) == QLatin1String("savea")) window_->reportPane()->setPlainText("text to save");
      action(key)->trigger();
      QCOMPARE(dialogs_->log.size(), 1);
      QVERIFY2(dialogs_->log[0].startsWith(QString::fromUtf8(asked)), key);
    }
  }

  void registryLoadsKeepsAndUnloadsWindows() {
    // A name never registered cannot be shown. mnuSheet and mnuShuJu then run with nothing
    // registered for them and must show no dialog.
    QVERIFY(!Windows().show("FrmNotYetBuilt"));  // menu items of later windows do nothing
    action("mnuSheet")->trigger();
    action("mnuShuJu")->trigger();
    QVERIFY(dialogs_->log.isEmpty());

    int made = 0;
    Windows().add(window_names::kInData, [&] { ++made; return new SampleWindow; });
    Windows().add(window_names::kYou, [&] { ++made; return new SampleWindow; });

    // Reading a window that is not loaded loads it hidden, with its defaults.
    auto* input = Windows().window<SampleWindow>(window_names::kInData);
    QVERIFY(input && !input->isVisible());
    QCOMPARE(made, 1);
    input->box->setText("changed");
    QVERIFY(Windows().show(window_names::kInData));
    input->hide();
    // Hiding keeps the same instance and its edited text.
    QCOMPARE(Windows().window<SampleWindow>(window_names::kInData), input);  // kept while hidden
    QCOMPARE(input->box->text(), QString("changed"));

    // "绕组(&R)": the input window in front with its values, the design-data window unloaded.
    QPointer<SampleWindow> you = Windows().window<SampleWindow>(window_names::kYou);
    you->box->setText("settings");
    action("mnuWire")->trigger();
    QVERIFY(input->isVisible());
    QCOMPARE(input->box->text(), QString("changed"));
    QVERIFY(!Windows().isLoaded(window_names::kYou));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(you.isNull());
    // Asking again builds a new kYou window, whose box shows "default".
    QCOMPARE(Windows().window<SampleWindow>(window_names::kYou)->box->text(), QString("default"));

    // The close box unloads too.
    QPointer<SampleWindow> closing = input;
    // Closing the window through its close box must unload it as well.
    input->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(closing.isNull());
    QVERIFY(!Windows().isLoaded(window_names::kInData));
  }

  void f1OpensTheHelpAtItsContents() {
    // No help window exists before F1.
    QVERIFY(!OpenHelpWindow());
    window_->activateWindow();
    // The window is activated first so the F1 key click reaches the window's shortcut.
    QVERIFY(QTest::qWaitForWindowActive(window_));
    QTest::keyClick(window_->reportPane(), Qt::Key_F1);
    HelpWindow* help = OpenHelpWindow();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->parentWidget(), window_);
    QCOMPARE(help->currentTopic(), QString("contents"));
    QVERIFY(help->contents()->topLevelItemCount() >= 4);
    QVERIFY(help->page()->toPlainText().contains("Merivant"));
    // A link leads to its topic.
    Q_EMIT help->page()->anchorClicked(QUrl("#road"));
    QCOMPARE(help->currentTopic(), QString("road"));
    QVERIFY(help->page()->toPlainText().contains("下一步"));
  }

  void missingHelpFileDoesNothing() {
    QTemporaryDir empty;
    // An empty folder has no help file: F1 must then open nothing and say nothing. The help folder
    // is restored for later tests.
    SetProgramFolderForTests(empty.path());
    ShowHelpTopics(window_);
    QVERIFY(!OpenHelpWindow());
    QVERIFY(dialogs_->log.isEmpty());
    SetProgramFolderForTests(QDir(SourceFolder()).filePath("help"));
  }

  // 打印 with a long text: its progress shows by pages in a dialog while the
  // window goes on repainting, and a click on 打印 meanwhile (through the
  // window system, as a user's) neither prints again now nor once the print
  // is done.
  void printShowsItsProgressAndTakesNoClickMeanwhile() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("printed.pdf");
    int prints = 0;
    // Counts each printer the program asks for; one at the end means the second click did not
    // start another print.
    SetPrinterFactory([&] {
      ++prints;
      return PdfPrinter(pdf);
    });
    QStringList lines;
    // 3000 numbered lines, so the print runs to more than 60 pages and takes long enough to click
    // during it.
    for (int i = 1; i <= 3000; ++i) lines << QString("第 %1 行  D1 = 21.5 cm").arg(i);
    window_->report().putDesignSheet(lines.join('\n') + '\n');
    QWidget* button = window_->toolbar()->widgetForAction(window_->toolbar()->findChild<QAction*>("printa"));
    QVERIFY(button);
    const QPoint onButton = button->mapTo(window_, button->rect().center());

    QString label;
    int pages = 0, paints = 0;
    bool clickedAgain = false, busyPointer = false;
    QTimer watch;
    // Interval 0 fires whenever the print's progress dialog lets events through, so the lambda
    // samples the dialog while the print runs.
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, this, [&] {
      auto* dialog = window_->findChild<QProgressDialog*>();
      if (!dialog || !dialog->isVisible() || !dialog->labelText().startsWith("正在打印")) return;
      label = dialog->labelText();
      pages = dialog->maximum();
      busyPointer = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
      // The second click is sent once, after the first page is done and through the window handle
      // as a user's click; the update request gives the pane a chance to repaint during the print.
      if (!clickedAgain && dialog->value() >= 1) {
        clickedAgain = true;
        window_->reportPane()->viewport()->update();
        QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, onButton);
      }
    });
    struct PaintCounter : QObject {
      int* paints;
      explicit PaintCounter(int* p) : paints(p) {}
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++*paints;
        return false;
      }
    } counter(&paints);
    window_->reportPane()->viewport()->installEventFilter(&counter);
    watch.start();
    // The first click starts the print, which runs to its end before this call returns.
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, onButton);
    watch.stop();
    // Delivers anything still queued, so a click held back until the print ended would show up as
    // a second print.
    QCoreApplication::processEvents();
    SetPrinterFactory({});

    QVERIFY(clickedAgain);
    QCOMPARE(prints, 1);
    QVERIFY(pages > 60);
    QCOMPARE(PdfPages(ReadPdf(pdf)), pages);
    // Last sample of the label reads "page N of N", with N the dialog's maximum, which also equals
    // the PDF's page count.
    QCOMPARE(label, QString("正在打印第 %1 页，共 %1 页").arg(pages));
    QVERIFY(paints > 0);  // the pane repainted while printing
    QVERIFY(busyPointer);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(dialogs_->log.isEmpty());
  }

  // F1 with text in the pane and a help file that is no file to read: the
  // command ends without a word, the pane keeps its text, nothing waits.
  void aHelpFileThatCannotBeReadEndsF1Quietly_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to /dev/zero") << "zero";
    QTest::newRow("a named pipe with no writer") << "pipe";
    QTest::newRow("one byte over the limit") << "large";
  }
  void aHelpFileThatCannotBeReadEndsF1Quietly() {
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString help = folder.filePath(QStringLiteral("Merivant.hlp"));
    if (kind == "zero") {
      // Each row gives a help file that cannot be read normally: an endless device, a pipe whose
      // open would wait for a writer, or a file whose valid header is followed by one byte too
      // many.
      QVERIFY(QFile::link(QStringLiteral("/dev/zero"), help));
    } else if (kind == "pipe") {
      QCOMPARE(::mkfifo(help.toLocal8Bit().constData(), 0600), 0);
    } else {
      QFile file(help);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("MERIVANT-HELP 1\n@topic 1 contents Contents\n");
      QVERIFY(file.resize(qint64(kReadSizeLimit) + 1));
    }
    SetProgramFolderForTests(folder.path());
    window_->reportPane()->setPlainText(QStringLiteral("unsaved"));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    QTest::keyClick(window_->reportPane(), Qt::Key_F1);
    // Restored right after the key click, before any check can return early.
    SetProgramFolderForTests(QDir(SourceFolder()).filePath("help"));
    QVERIFY(!OpenHelpWindow());
    QVERIFY(dialogs_->log.isEmpty());
    QCOMPARE(window_->reportPane()->toPlainText(), QString("unsaved"));
  }

  void chineseDialogButtons() {
    // The message boxes' Yes and No buttons must come out in Chinese.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("是(&Y)"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), QString("否(&N)"));
  }
};

// QTEST_MAIN builds the application and runs the private slots in the order they are declared,
// which is why the dismissed-question test comes before any test that ends the program.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
