// The design-data window's second page reached from the keyboard and the
// mouse while a setting is bad: the real message box, closed with Enter as a
// user closes it, and then the first page in front with the refused box
// focused and its whole text selected, whichever way the page was reached.
// Run offscreen, and by under_window_manager.sh under a window manager.

#include <QApplication>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "design_windows_fixture.h"
#include "gui/shell/key_filter.h"

using namespace merivant;
using namespace merivant::gui;

namespace {

// Real message boxes, each closed by Enter once it is up; their texts kept.
class EnterClosesMessages : public ScriptedDialogs {
 public:
  void message(QWidget* parent, const QString& text, MessageIcon icon, const QString& title) override {
    ScriptedDialogs::message(parent, text, icon, title);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&poll] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || !box->isActiveWindow()) return;
      poll.stop();
      QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    poll.start(10);
    QtDialogs().message(parent, text, icon, title);
  }
};

QWidget* Focused() { return QApplication::focusWidget(); }

QString NameOf(QWidget* w) {
  if (!w) return QStringLiteral("(none)");
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

}  // namespace

class FrmYouTabEntryTest : public QObject, DesignWindowsFixture<EnterClosesMessages> {
  Q_OBJECT

  QTemporaryDir dir_;

  QTabBar* tabBar() { return window()->tabs()->tabBar(); }

  void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* at = Focused();
    QVERIFY(at);
    QTest::keyClick(at, k, mods);
    QCoreApplication::processEvents();
  }

  // Tab on along the order until the tab bar has the focus.
  void tabToTheTabBar() {
    for (int i = 0; i < 60 && Focused() != tabBar(); ++i) key(Qt::Key_Tab);
    QCOMPARE(Focused(), tabBar());
    QCOMPARE(window()->tabs()->currentIndex(), 0);
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  void init() {
    openDesignWindows(dir_.path());
    QVERIFY(showBaselineMotor());
    goOn();
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
  }

  void cleanup() { closeDesignWindows(); }

  void refusalEndsInTheRefusedBox_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("road");
    const struct {
      const char* control;
      const char* typed;
      const char* message;
    } settings[] = {
        {"TxtKfe", "0.5", "铁心叠压系数输入错误，请重新输入"},
        {"TxtZhiLu", "", "绕组并联支路数输入错误，请重新输入"},
        {"TxtTong", "0", "绕组导体电阻率输入错误，请重新输入"},
    };
    for (const char* road : {"Tab from the tab bar", "Shift+Tab from the buttons below",
                             "Ctrl+Tab from a box", "Ctrl+Shift+Tab from a box",
                             "Right arrow on the tab bar", "click on the tab"}) {
      for (const auto& s : settings)
        QTest::addRow("%s, %s", road, s.control) << s.control << s.typed << s.message << road;
    }
  }
  void refusalEndsInTheRefusedBox() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, road);
    QLineEdit* refused = window()->box(control);
    FocusShowingPage(refused);
    QTRY_COMPARE(Focused(), refused);
    refused->selectAll();
    key(Qt::Key_Backspace);
    QTest::keyClicks(refused, typed);
    QCOMPARE(refused->text(), typed);

    if (road == "Tab from the tab bar") {
      tabToTheTabBar();
      key(Qt::Key_Tab);
    } else if (road == "Shift+Tab from the buttons below") {
      FocusShowingPage(button("CmdOK"));
      key(Qt::Key_Tab, Qt::ShiftModifier);
    } else if (road == "Ctrl+Tab from a box") {
      key(Qt::Key_Tab, Qt::ControlModifier);
    } else if (road == "Ctrl+Shift+Tab from a box") {
      FocusShowingPage(box("TxtTmax"));
      key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    } else if (road == "Right arrow on the tab bar") {
      tabToTheTabBar();
      key(Qt::Key_Right);
    } else if (road == "click on the tab") {
      QTest::mouseClick(tabBar(), Qt::LeftButton, {}, tabBar()->tabRect(1).center());
      QCoreApplication::processEvents();
    }

    QCOMPARE(dialogs_->messages(), QStringList{"message: " + message});
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(window()->tabs()->currentIndex(), 0);
    // A window manager hands the window back its activation a moment after
    // the message box has gone; offscreen nothing does, so the test does.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
      QVERIFY(!QApplication::activeWindow());
      window()->activateWindow();
    }
    QTRY_COMPARE_WITH_TIMEOUT(NameOf(Focused()), control, 3000);
    QCOMPARE(refused->selectedText(), refused->text());
    QCOMPARE(refused->cursorPosition(), int(refused->text().size()));
    // Nothing moved since: the page stays, no second message came.
    QTest::qWait(50);
    QCOMPARE(window()->tabs()->currentIndex(), 0);
    QCOMPARE(Focused(), refused);
    QCOMPARE(dialogs_->messages().size(), 1);

    // Typing now replaces the bad value, and the page opens.
    QTest::keyClicks(refused, control == "TxtKfe" ? "0.95" : control == "TxtZhiLu" ? "1" : "2.17");
    key(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(window()->tabs()->currentIndex(), 1);
    QCOMPARE(dialogs_->messages().size(), 1);
  }
};

QTEST_MAIN(FrmYouTabEntryTest)
#include "frm_you_tab_entry_test.moc"
