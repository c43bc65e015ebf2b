// The keys that every window of the program shares: what a numeric box takes
// with Alt, Meta and Ctrl held, Enter on a focused button, and F1.

#include "winding/design_session.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "gui/database/frm_shuju.h"
#include "gui/shell/help_window.h"
#include "gui/shell/key_filter.h"
#include "gui/shell/program_folder.h"
#include "gui/shell/startup.h"
#include "gui/shell/window_registry.h"
#include "gui/winding/design_context.h"
#include "scripted_dialogs.h"

using namespace merivant;
using namespace merivant::gui;

// Each test slot runs between init and cleanup. init gives it fresh scripted dialogs, a default
// design session and newly registered windows, and cleanup tears all of these down again. Each
// `_data` slot feeds rows to the slot of the same name.
class WindowKeysTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ScriptedDialogs> dialogs_;
  // It is built on dialogs_.get(), so cleanup releases it before dialogs_, the reverse of the
  // order init makes them in.
  std::unique_ptr<ScopedDialogs> scope_;
  // A fresh temporary directory, handed out as the database folder for the whole run and removed
  // when the test object is destroyed.
  QTemporaryDir noDatabase_;

  // The window shown and active, as the user would have it.
  QWidget* open(const QString& name) {
    // A window that cannot be shown yields nullptr, so the caller's QVERIFY(w) fails the row
    // instead of dereferencing a null window.
    if (!Windows().show(name)) return nullptr;
    QWidget* w = Windows().loadedWindow(name);
    w->activateWindow();
    // Key events are only checked once the window is really active; a timeout here also yields
    // nullptr.
    if (!QTest::qWaitForWindowActive(w)) return nullptr;
    return w;
  }

  // Clicks one key, then delivers the events posted in answer to it, so the next check sees their
  // effect.
  static void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(w, key, mods);
    QCoreApplication::sendPostedEvents();
  }

 private Q_SLOTS:
  void initTestCase() {
    // The program folder becomes the help directory beside the test data, given as an absolute
    // path.
    SetProgramFolderForTests(QDir(QStringLiteral(MERIVANT_TEST_DATA "/../../help")).absolutePath());
    SetDatabaseFolder(noDatabase_.path());
  }

  void init() {
    dialogs_ = std::make_unique<ScriptedDialogs>();
    scope_ = std::make_unique<ScopedDialogs>(dialogs_.get());
    // Each row starts from a default-constructed design session, so no row sees values left by an
    // earlier one.
    Session() = DesignSession{};
    // Registered again for every row, because cleanup empties the registry with Windows().reset().
    RegisterProgramWindows();
  }

  void cleanup() {
    // The F1 test leaves a help window open; it is deleted here so the next row starts without
    // one.
    if (HelpWindow* help = OpenHelpWindow()) delete help;
    Windows().reset();
    // Runs the deleteLater deletions that the reset posted, while the dialog scope is still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    scope_.reset();
    dialogs_.reset();
  }

  // Each row names a registered window and the objectName of one of its numeric QLineEdits;
  // array-style names such as "Text1(2)" are used as they stand.
  void numericBoxKeys_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::newRow("input, line voltage") << "FrmInData" << "TxtU";
    QTest::newRow("input, pole count") << "FrmInData" << "Txtp";
    QTest::newRow("design data, torque limit") << "FrmYou" << "TxtTmax";
    QTest::newRow("design data, parallel paths") << "FrmYou" << "TxtZhiLu";
    QTest::newRow("database, line voltage") << "FrmShuju" << "TxtU";
    QTest::newRow("database, pole count") << "FrmShuju" << "Txtp";
    QTest::newRow("query, output power") << "FrmChaXun" << "Text1(2)";
    QTest::newRow("lamination, D1") << "FrmSheet" << "TxtD1";
    QTest::newRow("end ring, Dri") << "FrmDuan" << "TxtDri";
    QTest::newRow("slot fill, hs2") << "FrmCao" << "Txths2";
    QTest::newRow("wire diameter, d1") << "FrmDm" << "TxtDm1";
  }

  // Alt and Meta chords type nothing; the editing shortcuts work, and what
  // they paste is not filtered (the window judges it when it reads the box).
  void numericBoxKeys() {
    QFETCH(QString, window);
    QFETCH(QString, box);
    QWidget* w = open(window);
    QVERIFY(w);
    auto* edit = w->findChild<QLineEdit*>(box);
    QVERIFY(edit);
    QVERIFY(edit->isEnabled());
    // Brings the box's page forward and gives it the focus, so the keys below reach it.
    FocusShowingPage(edit);
    edit->setText(QStringLiteral("11"));
    // The cursor is moved to the end with no selection, so any chord that typed a character would
    // visibly lengthen "11".
    edit->end(false);

    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers mods;
    } chords[] = {{Qt::Key_Z, Qt::AltModifier},  {Qt::Key_K, Qt::AltModifier},
                  {Qt::Key_M, Qt::AltModifier},  {Qt::Key_9, Qt::AltModifier},
                  {Qt::Key_Period, Qt::AltModifier}, {Qt::Key_Z, Qt::MetaModifier},
                  {Qt::Key_7, Qt::MetaModifier}, {Qt::Key_K, Qt::ControlModifier}};
    // Every chord must leave the text at "11", and each one is checked on its own so a failure
    // names the chord.
    for (const auto& chord : chords) {
      press(edit, chord.key, chord.mods);
      QCOMPARE(edit->text(), QString("11"));
    }
    // No chord moved the focus away, for example onto a button reached by a mnemonic.
    QCOMPARE(QApplication::focusWidget(), edit);

    // Ctrl+A selects all of "11"; the typed digits then replace the selection.
    press(edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(edit->selectedText(), QString("11"));
    QTest::keyClicks(edit, QStringLiteral("380"));
    QCOMPARE(edit->text(), QString("380"));  // the selection replaced, not "11380"

    // Copy puts "380" on the clipboard. With the selection dropped and the cursor at the end,
    // paste appends it to give "380380", and Ctrl+Z takes the paste back.
    press(edit, Qt::Key_A, Qt::ControlModifier);
    press(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("380"));
    edit->end(false);
    press(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString("380380"));
    press(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString("380"));
    // Cutting everything empties the box and leaves the clipboard still holding "380".
    press(edit, Qt::Key_A, Qt::ControlModifier);
    press(edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("380"));

    // Pasted text is not filtered: "3abc" arrives whole, even though typed letters are refused.
    QGuiApplication::clipboard()->setText(QStringLiteral("3abc"));
    press(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString("3abc"));
  }

  // The help column names a push button whose caption carries the "(&H)" mnemonic.
  void altShortcutsAndKeypadStillWork_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("help");
    QTest::newRow("input") << "FrmInData" << "TxtU" << "Command1";
    QTest::newRow("design data") << "FrmYou" << "TxtTmax" << "CmdHelp";
    QTest::newRow("database") << "FrmShuju" << "TxtU" << "Command7";
    QTest::newRow("lamination") << "FrmSheet" << "TxtD1" << "Command1";
  }

  // The refused Alt chords are only those that nothing else took: a button's
  // Alt+letter still presses it from a numeric box. The keypad types digits
  // and the point, and the editing keys move and delete as in any box.
  void altShortcutsAndKeypadStillWork() {
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, help);
    QWidget* w = open(window);
    QVERIFY(w);
    auto* edit = w->findChild<QLineEdit*>(box);
    auto* button = w->findChild<QPushButton*>(help);
    QVERIFY(edit && button);
    // The caption ends in "(&H)", so Alt+H is that button's mnemonic.
    QVERIFY(button->text().endsWith(QStringLiteral("(&H)")));
    FocusShowingPage(edit);
    edit->setText(QStringLiteral("1"));
    edit->end(false);
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    press(edit, Qt::Key_H, Qt::AltModifier);
    // QTRY_COMPARE polls until the delayed click arrives or times out.
    QTRY_COMPARE(clicks.count(), 1);  // a mnemonic presses with a short animation
    QCOMPARE(edit->text(), QString("1"));

    // The click may have shown another window, so this one is made active again before typing.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    FocusShowingPage(edit);
    edit->end(false);
    // "1" followed by keypad 5, point and 2 gives "15.2".
    press(edit, Qt::Key_5, Qt::KeypadModifier);
    press(edit, Qt::Key_Period, Qt::KeypadModifier);
    press(edit, Qt::Key_2, Qt::KeypadModifier);
    QCOMPARE(edit->text(), QString("15.2"));
    // Worked trace: the cursor is at 4 in "15.2". Two Lefts bring it to 2, and Delete removes the
    // point to give "152". Home and keypad 7 give "7152", and End with Backspace drops the 2,
    // leaving "715".
    press(edit, Qt::Key_Left);
    press(edit, Qt::Key_Left);
    press(edit, Qt::Key_Delete);
    press(edit, Qt::Key_Home);
    press(edit, Qt::Key_7, Qt::KeypadModifier);
    press(edit, Qt::Key_End);
    press(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString("715"));
  }

  void shownWindowFocusesItsFirstBox_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::newRow("design data") << "FrmYou" << "TxtTmax";
    QTest::newRow("lamination") << "FrmSheet" << "TxtD1";
    QTest::newRow("end ring") << "FrmDuan" << "TxtSK";
    QTest::newRow("slot fill") << "FrmCao" << "Txths2";
    QTest::newRow("wire diameter") << "FrmDm" << "TxtGeng1";
  }

  // The first key typed goes into the first box of the window's order.
  void shownWindowFocusesItsFirstBox() {
    QFETCH(QString, window);
    QFETCH(QString, box);
    QWidget* w = open(window);
    QVERIFY(w);
    // The first box has the focus as soon as the window opens.
    QCOMPARE(QApplication::focusWidget(), w->findChild<QLineEdit*>(box));
    // Hidden and shown again: the same.
    w->findChildren<QLineEdit*>().last()->setFocus();
    w->hide();
    w = open(window);
    QVERIFY(w);
    QCOMPARE(w->focusWidget(), w->findChild<QLineEdit*>(box));
  }

  // Each row names a window and a push button on it that takes the focus.
  void enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::newRow("input, help") << "FrmInData" << "Command1";
    QTest::newRow("design data, help") << "FrmYou" << "CmdHelp";
    QTest::newRow("design data, clear") << "FrmYou" << "Command6";
    QTest::newRow("database, help") << "FrmShuju" << "Command7";
    QTest::newRow("query, find first") << "FrmChaXun" << "Cmd1(0)";
    QTest::newRow("lamination, help") << "FrmSheet" << "Command1";
    QTest::newRow("end ring, from the input") << "FrmDuan" << "Command2";
    QTest::newRow("slot fill, compute") << "FrmCao" << "Command2";
  }

  void enterPressesTheFocusedButton() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    QWidget* w = open(window);
    QVERIFY(w);
    auto* b = w->findChild<QPushButton*>(button);
    QVERIFY(b);
    FocusShowingPage(b);
    QCOMPARE(QApplication::focusWidget(), b);
    QSignalSpy clicks(b, &QAbstractButton::clicked);
    // Return on the focused button clicks it exactly once.
    press(b, Qt::Key_Return);
    QCOMPARE(clicks.count(), 1);
    // The click may have closed the window or hidden the button, as a hand-over does; the keypad
    // check is then skipped.
    if (!Windows().loadedWindow(window) || !b->isVisible()) return;
    FocusShowingPage(b);
    // Keypad Enter clicks it too, bringing the count to 2.
    press(b, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicks.count(), 2);
  }

  // The database window used with the keyboard alone: Tab and Shift+Tab pass
  // through the boxes, the options (the chosen one of each group), the tick
  // and the buttons, turning the pages; the arrows choose an option, Space
  // ticks, and Enter in the type designation moves on.
  void databaseWindowWalksEveryControlByKeyboard() {
    QWidget* w = open(QStringLiteral("FrmShuju"));
    QVERIFY(w);
    auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    // Finds a control by objectName anywhere under the database window, on any page.
    auto at = [&](const char* name) { return w->findChild<QWidget*>(QString::fromLatin1(name)); };
    // Each step gives the control focused first, the key with its modifiers, the control that must
    // take the focus, and the tab page that must then be current.
    const struct Step {
      const char* from;
      Qt::Key key;
      Qt::KeyboardModifiers mods;
      const char* to;
      int page;
    } steps[] = {
        {"TxtType", Qt::Key_Return, Qt::NoModifier, "TxtU", 0},
        {"TxtCosn", Qt::Key_Tab, Qt::NoModifier, "TxtNo", 0},
        {"Text1", Qt::Key_Tab, Qt::NoModifier, "TxtD1", 1},
        {"TxtD1", Qt::Key_Tab, Qt::ShiftModifier, "Text1", 0},
        {"OptFan", Qt::Key_Tab, Qt::NoModifier, "OptFengWu", 0},
        {"OptFengWu", Qt::Key_Backtab, Qt::ShiftModifier, "OptFan", 0},
        {"TxtALwai", Qt::Key_Tab, Qt::NoModifier, "OptAlZhuan", 1},
        {"OptAlZhuan", Qt::Key_Down, Qt::NoModifier, "OptTongZhuan", 1},
        {"OptTongZhuan", Qt::Key_Tab, Qt::NoModifier, "OptDinglx", 2},
        {"Txtrs", Qt::Key_Tab, Qt::NoModifier, "OptZhuanlx", 3},
        {"Txtr2", Qt::Key_Tab, Qt::NoModifier, "CheYouXiao2", 4},
        {"TxtJAZhuan", Qt::Key_Tab, Qt::NoModifier, "OptPianZ", 5},
        {"TxtManlv", Qt::Key_Tab, Qt::NoModifier, "OptQi", 5},
        {"TxtQDan", Qt::Key_Tab, Qt::NoModifier, "Cmd1(0)", 6},
        {"Cmd1(3)", Qt::Key_Tab, Qt::NoModifier, "Cmd1(6)", 6},
        {"Command2", Qt::Key_Tab, Qt::NoModifier, "OptBClass", 0},
    };
    for (const Step& step : steps) {
      // Focusing the source control also turns to its page, so each step starts from a known page.
      FocusShowingPage(at(step.from));
      QCOMPARE(QApplication::focusWidget(), at(step.from));
      press(at(step.from), step.key, step.mods);
      // On failure the message names the source and the control that actually got the focus.
      QVERIFY2(QApplication::focusWidget() == at(step.to),
               qPrintable(QStringLiteral("%1 → %2").arg(step.from, QApplication::focusWidget()->objectName())));
      QCOMPARE(tabs->currentIndex(), step.page);
    }
    // The arrow chose copper bars, with their resistivity.
    QVERIFY(qobject_cast<QRadioButton*>(at("OptTongZhuan"))->isChecked());
    QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("TxtAl"))->text(), QString("2.17"));
    // Space ticks the double cage: the single-cage page is passed over.
    FocusShowingPage(at("CheYouXiao2"));
    press(at("CheYouXiao2"), Qt::Key_Space);
    QVERIFY(qobject_cast<QCheckBox*>(at("CheYouXiao2"))->isChecked());
    // Before the tick, Tab from Txtrs led to OptZhuanlx on page 3; now it lands on the tick box.
    FocusShowingPage(at("Txtrs"));
    press(at("Txtrs"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), at("CheYouXiao2"));
  }

  // The query window: each row's tick takes its turn before its text, and
  // Space ticks it; Enter of a filled box moves on, past the last row to the
  // find buttons.
  void queryWindowTicksByKeyboard() {
    QWidget* w = open(QStringLiteral("FrmChaXun"));
    QVERIFY(w);
    auto at = [&](const QString& name) { return w->findChild<QWidget*>(name); };
    // Tab goes from each row's tick to its text, and from that text to the next row's tick.
    FocusShowingPage(at("Check1(0)"));
    press(at("Check1(0)"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), at("Text1(0)"));
    press(at("Text1(0)"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), at("Check1(1)"));
    press(at("Check1(1)"), Qt::Key_Space);
    QVERIFY(qobject_cast<QCheckBox*>(at("Check1(1)"))->isChecked());
    // Shift+Tab from the second row's tick goes back to the first row's text.
    press(at("Check1(1)"), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), at("Text1(0)"));
    FocusShowingPage(at("Text1(6)"));
    // Text1(6) is the last row; once it holds "4", Enter moves the focus to the first find button.
    QTest::keyClicks(at("Text1(6)"), QStringLiteral("4"));
    press(at("Text1(6)"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), at("Cmd1(0)"));
  }

  // Each row maps a window to the help topic that F1 opens; the query window shares the database
  // topic.
  void f1OpensTheWindowsOwnTopic_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("topic");
    QTest::newRow("main") << "MFrm" << "contents";
    QTest::newRow("input") << "FrmInData" << "inputwindow";
    QTest::newRow("design data") << "FrmYou" << "designdata";
    QTest::newRow("database") << "FrmShuju" << "database";
    QTest::newRow("query") << "FrmChaXun" << "database";
    QTest::newRow("lamination") << "FrmSheet" << "lamination";
    QTest::newRow("end ring") << "FrmDuan" << "endring";
    QTest::newRow("slot fill") << "FrmCao" << "slotfill";
    QTest::newRow("wire diameter") << "FrmDm" << "wirediameter";
  }

  void f1OpensTheWindowsOwnTopic() {
    QFETCH(QString, window);
    QFETCH(QString, topic);
    QWidget* w = open(window);
    QVERIFY(w);
    QWidget* focus = QApplication::focusWidget();
    // F1 goes to the focused control if it belongs to this window, and to the window itself
    // otherwise.
    press(focus && focus->window() == w ? focus : w, Qt::Key_F1);
    HelpWindow* help = OpenHelpWindow();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    // The help window opens as a child of the window F1 was pressed in, at that window's own
    // topic.
    QCOMPARE(help->parentWidget(), w);
    QCOMPARE(help->currentTopic(), topic);
  }
};

// QTEST_MAIN builds the application object and runs every private slot in order; the .moc include
// supplies the Q_OBJECT code.
QTEST_MAIN(WindowKeysTest)
#include "window_keys_test.moc"
