// 开始计算(&S) on the design-data window: the search run from the window.

#include "model/number_text.h"
#include "winding/design_in_use.h"
#include "winding/design_session.h"
#include "winding/search.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "design_windows_fixture.h"
#include "gui/shell/main_window.h"
#include "shell/report_state.h"
#include "gui/shell/window_registry.h"
#include "gui/winding/design_context.h"
#include "gui/winding/frm_in_data.h"
#include "gui/winding/frm_you.h"
#include "gui/winding/result_picture.h"

using namespace merivant;
using namespace merivant::gui;

class SearchWindowTest : public QObject, DesignWindowsFixture<> {
  Q_OBJECT

  QTemporaryDir dir_;

  QString pane() { return mainWindow()->findChild<QPlainTextEdit*>()->toPlainText(); }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  void init() {
    openDesignWindows(dir_.path());
    QVERIFY(Windows().show(window_names::kMain));
    QVERIFY(showBaselineMotor());
    if (!goOn()) return;
    // The search settings: 10 to 11 cm, 60-degree belt, single layer: no prompts.
    box("TxtL1")->setText("10");
    box("TxtL2")->setText("11");
  }

  void cleanup() { closeDesignWindows(); }

  void searchRunsToItsEndAndPutsTheSheetIntoThePane() {
    // An earlier manual design in the boxes of the second tab.
    box("TxtLsuan")->setText("12");
    box("TxtZasuan")->setText("40");
    box("TxtDmsuan")->setText("1.2");
    button("CmdST")->click();
    QCOMPARE(dialogs_->messages(),
             QStringList{QStringLiteral("message: ") + QString::fromUtf8(kSearchEndMessage.data())});
    QVERIFY(Session().state.winding.TurnsPerPhase != 0);
    QVERIFY(pane().contains(QStringLiteral("设计结果")));
    QVERIFY(pane().contains(QStringLiteral("输入的条件与数据")));
    QVERIFY(window()->isMinimized());
    QCOMPARE(button("CmdST")->text(), QStringLiteral("开始计算(&S)"));
    QCOMPARE(window()->progressBar()->value(), 0);
    QVERIFY(!FrmYou::running());
    QVERIFY(mainWindow()->isEnabled());
    QVERIFY(window()->control("Frame1")->isEnabled());
    // The boxes and the picture show the design the search left in use.
    const BestCandidate& best = Session().state.best;
    QCOMPARE(box("TxtLsuan")->text(), QString::fromStdString(WriteBackSingle(best.BestStackLength)));
    QCOMPARE(box("TxtZasuan")->text(), QString::number(best.BestTurnsPerSlot));
    QCOMPARE(box("TxtDmsuan")->text(), QString::fromStdString(WriteBackSingle(best.BestWireDiameter)));
    QVERIFY(box("TxtZasuan")->text() != QStringLiteral("40"));
    // A value longer than its box shows its start: 10.350001, not .350001.
    for (const char* name : {"TxtLsuan", "TxtDmsuan"}) {
      QVERIFY(box(name)->text().size() > 8);
      QCOMPARE(box(name)->cursorPosition(), 0);
    }
    const QStringList lines = window()->picture()->printedLines();
    QVERIFY(!lines.filter(QStringLiteral("每槽匝数 %1 匝").arg(best.BestTurnsPerSlot)).isEmpty());
  }

  // At the end the program's own sheet in the pane goes without a question;
  // text the user changed is asked for and kept when it is not saved, and
  // then the window is not minimised.
  void searchEndAsksOnlyForTheUsersChanges() {
    mainWindow()->putDesignSheet(QStringLiteral("an earlier sheet"));
    button("CmdST")->click();
    QVERIFY(dialogs_->log.filter(QStringLiteral("ask: ")).isEmpty());
    QVERIFY(pane().contains(QStringLiteral("设计结果")));
    QVERIFY(window()->isMinimized());

    mainWindow()->findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("my notes"));
    dialogs_->log.clear();
    dialogs_->answers << true;  // save: yes, then the save dialog is cancelled
    window()->showNormal();
    button("CmdST")->click();
    QCOMPARE(dialogs_->log.filter(QStringLiteral("ask: ")),
             QStringList{QStringLiteral("ask: 文件未保存,是否存盘?")});
    QCOMPARE(dialogs_->messages(),
             (QStringList{QStringLiteral("message: ") + QString::fromUtf8(kSearchEndMessage.data()),
                          QStringLiteral("message: ") + QString::fromUtf8(kSheetNotShownMessage.data())}));
    QCOMPARE(pane(), QStringLiteral("my notes"));
    // The window stays up, with the 设计计算单 button the message points to.
    QVERIFY(!window()->isMinimized());
    QCOMPARE(dialogs_->lastMessageParent, window());
    QTRY_COMPARE(QApplication::activeWindow(), window());
  }

  // A search that ends without a design, found none or cancelled, leaves no
  // summary of the design before it in the picture, as a failed design does.
  void searchWithoutADesignClearsThePicture_data() {
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("nothing accepted") << false;
    QTest::newRow("cancelled") << true;
  }
  void searchWithoutADesignClearsThePicture() {
    QFETCH(bool, cancelled);
    button("CmdST")->click();
    QVERIFY(DesignInUse(Session()));
    QVERIFY(!window()->picture()->printedLines().filter(QStringLiteral("每槽匝数")).isEmpty());
    window()->showNormal();
    dialogs_->log.clear();
    if (cancelled) {
      QTimer::singleShot(0, this, [this] { button("CmdST")->click(); });
    } else {
      box("TxtL2")->setText("10.05");
      box("TxtTmax")->setText("100");  // no motor reaches it
    }
    button("CmdST")->click();
    QCOMPARE(dialogs_->messages().isEmpty(), cancelled);
    QVERIFY(!DesignInUse(Session()));
    QCOMPARE(window()->picture()->printedLines(), QStringList{});
  }

  void refusedStartTurnsToTheBoxWithItsTitle() {
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    box("TxtL2")->setText("10");
    button("CmdST")->click();
    QCOMPARE(dialogs_->messages(),
             QStringList{QStringLiteral("message: 请认真设定参数！！叠厚终止值未正确设定。")});
    QCOMPARE(window()->tabs()->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), box("TxtL2"));
    QCOMPARE(box("TxtL2")->selectedText(), QStringLiteral("10"));
    QCOMPARE(button("CmdST")->text(), QStringLiteral("开始计算(&S)"));
  }

  void secondClickCancelsAndOtherCommandsStartNothing() {
    mainWindow()->findChild<QPlainTextEdit*>()->setPlainText("kept");
    bool sawRunning = false;
    QTimer::singleShot(0, this, [&] {
      sawRunning = FrmYou::running();
      QCOMPARE(button("CmdST")->text(), QStringLiteral("取消(&Q)"));
      QVERIFY(!mainWindow()->isEnabled());
      QVERIFY(!window()->control("Frame1")->isEnabled());
      QVERIFY(window()->progressBar()->maximum() >= 660);
      // The design command would ask for a flux density: it must not start.
      button("Command1")->click();
      button("CmdST")->click();
    });
    button("CmdST")->click();
    QVERIFY(sawRunning);
    QVERIFY(dialogs_->log.filter(QStringLiteral("input: ")).isEmpty());
    QVERIFY(dialogs_->messages().isEmpty());
    QCOMPARE(Session().state.winding.TurnsPerPhase, int16_t(0));
    QCOMPARE(pane(), QStringLiteral("kept"));
    QCOMPARE(button("CmdST")->text(), QStringLiteral("开始计算(&S)"));
    QVERIFY(mainWindow()->isEnabled());
    QVERIFY(!FrmYou::running());
  }
};

QTEST_MAIN(SearchWindowTest)

#include "search_window_test.moc"
