/*
 * Drives the design-data window through DesignWindowsFixture with scripted dialogs: each check
 * opens the windows in a fresh temporary folder, shows the baseline motor, moves on to this window
 * and closes everything afterwards. Replies to input boxes and yes/no questions are queued on
 * dialogs_ before the click that asks for them, and every message, question and prompt lands in
 * its log, which the checks compare. Covered are the defaults and captions taken from the model,
 * keyboard and focus rules, the refusal on entering the second page, design runs that print a
 * summary and hand the sheet to the main window's report pane, sheet files met as links or
 * folders, and the guard against a second command during a run.
 */
#include "winding/design_sheet.h"
#include "winding/engine_host.h"
#include "winding/prepare_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "../shell/box_rows.h"
#include "design_windows_fixture.h"
#include "gui/shell/app_setup.h"
#include "gui/shell/key_filter.h"
#include "gui/shell/main_window.h"
#include "gui/shell/report_commands.h"
#include "gui/shell/report_printer.h"
#include "gui/shell/window_registry.h"
#include "gui/winding/design_context.h"
#include "gui/winding/frm_in_data.h"
#include "gui/winding/frm_you.h"
#include "gui/winding/gui_engine_host.h"
#include "gui/winding/result_picture.h"
#include "model/design_data_window_model.h"

using namespace merivant;
using namespace merivant::gui;

namespace {

// The summary as the core prints it, to compare with the window's picture.
struct SummaryRecorder final : EngineHost {
  // Collects each printed line as UTF-8 text so it can be compared line for line with what the
  // window's picture holds.
  QStringList lines;
  // Clearing empties the record, as the picture itself is emptied, so both start from the same
  // point when the summary is printed.
  void ClearPicture() override { lines.clear(); }
  void PrintPicture(std::string_view line) override {
    lines << QString::fromUtf8(line.data(), qsizetype(line.size()));
  }
};

// Dialogs that also run a step while an input box is open, that is in the
// middle of a design run.
class RunDialogs : public ScriptedDialogs {
 public:
  // Runs while the input box is up, before the scripted reply is handed back, so the check sees
  // the window in the middle of a design run.
  std::function<void()> duringInput;
  QString inputBox(QWidget* parent, const QString& prompt, const QString& defaultText,
                   std::optional<QPoint> position, const QString& title) override {
    // Kept so the design check can confirm the title and the screen position the run asks with.
    lastInputTitle = title;
    lastInputPosition = position;
    if (duringInput) duringInput();
    return ScriptedDialogs::inputBox(parent, prompt, defaultText, position, title);
  }
  QString lastInputTitle;
  std::optional<QPoint> lastInputPosition;
};

// The joined sheet uses CRLF line ends while the report pane holds plain LF, so they are made
// alike before comparing.
QString Sheet(const std::string& joined) {
  return QString::fromStdString(joined).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

// The fixture supplies window(), box(), button(), Session(), Windows() and the dialogs_, all fresh
// for each check because init and cleanup open and close the windows around it.
class FrmYouTest : public QObject, DesignWindowsFixture<RunDialogs> {
  Q_OBJECT

  QTemporaryDir dir_;

  // Turning to page 1 is what runs the entry check on the settings, so this alone can raise a
  // refusal message.
  void enterTabOne() { window()->tabs()->setCurrentIndex(1); }

  // The reply is queued before the click because the flux-density input box is asked for inside
  // Command1's handler; with no reply queued the run would see an empty answer.
  void design(const char* stackLength, const char* reply) {
    box("TxtLsuan")->setText(QString::fromLatin1(stackLength));
    enterTabOne();
    dialogs_->inputs << QString::fromLatin1(reply);
    button("Command1")->click();
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  // goOn leaves the input window for this one, so every check starts on page 0 with the prepared
  // motor's defaults.
  void init() {
    openDesignWindows(dir_.path());
    QVERIFY(showBaselineMotor());
    goOn();
  }

  void cleanup() { closeDesignWindows(); }

  void loadShowsTheDefaultsOfThePreparedMotor_data() {
    QTest::addColumn<QString>("control");
    // An option row leaves text empty and a box row leaves checked false, so one table serves both
    // kinds of control.
    QTest::addColumn<QString>("text");     // expected text of a box, empty for an option
    QTest::addColumn<bool>("checked");     // an option: chosen
    QTest::addColumn<bool>("enabled");
    // 5.5 kW, 4 poles, 50 Hz, q = 3, class B, fan-cooled, pear stator slots.
    QTest::newRow("speed limit") << "TxtNn" << "1400" << false << true;
    QTest::newRow("thermal load") << "TxtAJ" << "1402" << false << true;
    QTest::newRow("current density") << "TxtAmmn" << "8.7" << false << true;
    QTest::newRow("starting current, delta") << "TxtIst" << "47" << false << true;
    QTest::newRow("slot fill, pear") << "TxtManlv" << "85" << false << true;
    QTest::newRow("resistivity, class B") << "TxtTong" << "2.17" << false << true;
    QTest::newRow("design-time text") << "TxtTmax" << "2.4" << false << true;
    // The two greyed price boxes are both empty and disabled, because the weight and sheet pricing
    // options are the ones chosen.
    QTest::newRow("sheet price greyed") << "TxtJAPianP" << "" << false << false;
    QTest::newRow("length price greyed") << "TxtJATongL" << "" << false << false;
    QTest::newRow("delta from 4000 W") << "OptSJiao" << "" << true << true;
    QTest::newRow("crossed, q = 3") << "OptDanJiao" << "" << true << true;
    QTest::newRow("enamelled") << "OptQi" << "" << true << true;
    QTest::newRow("conductor by weight") << "OptTongZ" << "" << true << true;
    QTest::newRow("60-degree belt") << "OptXiangdaiSix" << "" << true << true;
  }
  void loadShowsTheDefaultsOfThePreparedMotor() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QWidget* w = window()->control(control);
    QVERIFY(w);
    QCOMPARE(w->isEnabled(), enabled);
    // The control's type picks the check: a radio button compares its chosen state, anything else
    // is taken as a line edit and compares its text.
    if (auto* option = qobject_cast<QRadioButton*>(w))
      QCOMPARE(option->isChecked(), checked);
    else
      QCOMPARE(qobject_cast<QLineEdit*>(w)->text(), text);
    // The window title is checked in every row, so every default is seen in the same window.
    QCOMPARE(window()->windowTitle(), QString("绕组设计-[设计数据]"));
  }

  // The window shows what its model says: each option and button its
  // caption and tooltip, each box its label and unit beside it in the box's
  // frame, each frame its caption; and the fixed texts.
  void everyCaptionIsTheModels() {
    FrmYou* w = window();
    // Converts by explicit length, so the model's string_view texts need no terminating null.
    auto text = [](std::string_view t) { return QString::fromUtf8(t.data(), qsizetype(t.size())); };
    // Only direct children count, so a label inside a nested frame does not satisfy a box of the
    // outer frame.
    auto labelsIn = [](QWidget* frame) {
      QStringList out;
      for (QLabel* label : frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) out << label->text();
      return out;
    };
    for (const DesignDataControlInfo& info : DesignDataWindowModel::Controls()) {
      const QString name = text(info.control);
      QWidget* c = w->control(name);
      QVERIFY2(c, qPrintable(name));
      // A control with no frame in the model skips the containment check; one with a frame must
      // lie inside it.
      QWidget* frame = info.frame.empty() ? nullptr : w->control(text(info.frame));
      if (frame) QVERIFY2(frame->isAncestorOf(c), qPrintable(name));
      // Buttons and options carry their caption as their own text; every other control has its
      // caption and unit as labels beside it in its frame.
      if (auto* b = qobject_cast<QAbstractButton*>(c)) {
        QCOMPARE(b->text(), text(info.caption));
        QCOMPARE(b->toolTip(), text(info.tooltip));
        continue;
      }
      QCOMPARE(c->toolTip(), text(info.tooltip));
      if (!info.caption.empty()) QVERIFY2(labelsIn(frame).contains(text(info.caption)), qPrintable(name));
      if (!info.unit.empty()) QVERIFY2(labelsIn(frame).contains(text(info.unit)), qPrintable(name));
    }
    // Each model frame is expected to be a QGroupBox whose title is the frame's caption.
    for (const DesignDataFrame& f : DesignDataWindowModel::Frames())
      QCOMPARE(qobject_cast<QGroupBox*>(w->control(text(f.control)))->title(), text(f.caption));
    QCOMPARE(w->windowTitle(), text(DesignDataWindowTexts::caption));
    QCOMPARE(w->tabs()->tabText(0), text(DesignDataWindowTexts::pages[0]));
    QCOMPARE(w->tabs()->tabText(1), text(DesignDataWindowTexts::pages[1]));
    QCOMPARE(qobject_cast<QLabel*>(w->control("Label8"))->text(), text(DesignDataWindowTexts::settingsNote));
    QCOMPARE(qobject_cast<QLabel*>(w->control("Label76"))->text(), text(DesignDataWindowTexts::limitsNote));
    QCOMPARE(qobject_cast<QLabel*>(w->control("LblJiSuan"))->text(), text(DesignDataWindowTexts::progress));
    QVERIFY(labelsIn(w->control("Frame7")).contains(text(DesignDataWindowTexts::stackRange)));
    // The model's captions are the enumeration tables' and the window's own.
    QCOMPARE(qobject_cast<QRadioButton*>(w->control("OptDanLian"))->text(), QString("单层链式绕组"));
    QCOMPARE(qobject_cast<QGroupBox*>(w->control("Frame4"))->title(), QString("性能指标要求"));
  }

  // Row by row as the designer reads them: each box's caption, tied to it,
  // before it and its unit right after it; a price box has its basis option
  // before it.
  void eachCaptionStandsBeforeItsBoxAndItsUnitAfter() {
    FrmYou* w = window();
    auto text = [](std::string_view t) { return QString::fromUtf8(t.data(), qsizetype(t.size())); };
    const QHash<QString, QString> priceOptions{{"TxtJAPianZ", "OptPianZ"}, {"TxtJAPianP", "OptPianP"},
                                               {"TxtJATongZ", "OptTongZ"}, {"TxtJATongL", "OptTongL"}};
    int rows = 0;
    for (const DesignDataControlInfo& info : DesignDataWindowModel::Controls()) {
      // Only text boxes have a caption-box-unit row; options and buttons were checked above.
      if (info.kind != InputControlKind::TextBox) continue;
      const QString name = text(info.control);
      QLineEdit* edit = w->box(name);
      QVERIFY2(edit, qPrintable(name));
      // Hidden boxes have no visible row, so they are left out of the count.
      if (edit->isHidden()) continue;  // the iteration seeds
      // The box's page is turned to so that its geometry is laid out; turning to page 1 also runs
      // the entry check, which the valid defaults must pass with no message.
      w->tabs()->setCurrentIndex(info.page);
      QCoreApplication::processEvents();
      QCOMPARE(dialogs_->messages(), QStringList());
      // A price box has no caption of its own; its pricing option stands before it on the same row
      // instead.
      if (info.caption.empty()) {
        QWidget* option = w->control(priceOptions.value(name));
        QVERIFY2(option, qPrintable(name));
        QVERIFY2(OnOneRow(InWindow(option), InWindow(edit)), qPrintable(name));
        QVERIFY2(ReadBefore(InWindow(option), InWindow(edit)), qPrintable(name));
      }
      CheckBoxRow(edit, text(info.caption), text(info.unit));
      // Stops at the first failing row so that one misplaced row does not bury the report under
      // the rows after it.
      if (QTest::currentTestFailed()) return;
      ++rows;
    }
    // 23 visible text boxes across both pages, each checked above.
    QCOMPARE(rows, 23);
  }

  void unloadingLosesTheSettingsAndTheNextLoadStartsFromTheDefaults_data() {
    QTest::addColumn<QString>("how");
    // Three ways to unload the window: its back button, its close box, and the main window's
    // toolbar key.
    QTest::newRow("上一步(&B)") << "back";
    QTest::newRow("close box") << "close";
    QTest::newRow("绕组(&R) of the main window") << "wirea";
  }
  void unloadingLosesTheSettingsAndTheNextLoadStartsFromTheDefaults() {
    QFETCH(QString, how);
    // The typed digit reaches the session settings at once, turning 2.4 into 2.43, so the loss
    // after unloading is visible.
    QTest::keyClicks(box("TxtTmax"), "3");
    QCOMPARE(Session().settings.Text("TxtTmax"), std::string("2.43"));
    if (how == "back")
      button("CmdBack")->click();
    else if (how == "close")
      QVERIFY(window()->close());
    else
      mainWindow()->runToolbarKey(how);
    // Unloading clears the loaded flag whichever way the window went.
    QVERIFY(!Session().settings.loaded);
    // The window is deleted later, so pending deletions are run before the registry is asked
    // whether it is still loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Windows().isLoaded(window_names::kYou));
    // Only the settings are dropped; the input-window data keeps its value of 21.
    QCOMPARE(Session().input.Text("TxtD1"), std::string("21"));  // the input stays
    // The close box is not required to bring the input window back, the other two ways are.
    if (how != "close") QVERIFY(InputWindow()->isVisible());
    // Loading again must show the default 2.4, not the 2.43 typed before unloading.
    if (!goOn()) return;
    QCOMPARE(box("TxtTmax")->text(), QString("2.4"));
    // Showing it again while loaded keeps what was typed.
    QTest::keyClicks(box("TxtTmax"), "3");
    // Show on a loaded window reuses it instead of reloading, so the typed 2.43 survives.
    QVERIFY(Windows().show(window_names::kYou));
    QCOMPARE(box("TxtTmax")->text(), QString("2.43"));
  }

  void printsAnImageOfTheWindowAndIgnoresAMissingPrinter() {
    const QString pdf = dir_.filePath("window.pdf");
    // The factory writes to a PDF in the temporary folder, and more than 1000 bytes is taken as
    // evidence that the window's image was printed.
    SetPrinterFactory([pdf] {
      auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(pdf);
      return printer;
    });
    button("CmdEnd")->click();
    QVERIFY(QFileInfo(pdf).size() > 1000);
    // A factory that yields no printer must make CmdEnd do nothing, with not even a message
    // logged.
    SetPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    button("CmdEnd")->click();
    QVERIFY(dialogs_->log.isEmpty());
    // The empty factory puts the default back so later checks are not printing into this folder.
    SetPrinterFactory({});
  }

  void optionClicksRunTheirRules_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("chosen");   // option chosen afterwards
    QTest::addColumn<QString>("box");      // box to look at
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    // Choosing star changes the starting-current limit from the delta default of 47 to 81.
    QTest::newRow("star: its current limit") << "OptStar" << "OptStar" << "TxtIst" << "81" << true;
    // Water-resistant wire switches conductor pricing to by-length, and the length price box opens
    // empty.
    QTest::newRow("water-resistant: priced by length")
        << "OptNai" << "OptTongL" << "TxtJATongL" << "" << true;
    // Pricing by length greys the weight price box, which keeps its value of 20.
    QTest::newRow("by length greys the weight price")
        << "OptTongL" << "OptTongL" << "TxtJATongZ" << "20" << false;
    // Pricing per sheet greys the by-weight sheet price, which keeps 3.8.
    QTest::newRow("per sheet") << "OptPianP" << "OptPianP" << "TxtJAPianZ" << "3.8" << false;
  }
  void optionClicksRunTheirRules() {
    QFETCH(QString, option);
    QFETCH(QString, chosen);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QWidget* w = window()->control(option);
    // Clicked 6 pixels from the left, halfway down, so the press lands on the indicator rather
    // than the caption.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));  // on its circle
    QVERIFY(qobject_cast<QRadioButton*>(window()->control(chosen))->isChecked());
    QCOMPARE(window()->box(box)->text(), text);
    QCOMPARE(window()->box(box)->isEnabled(), enabled);
  }

  void keysAndEnterFollowTheFiltersAndTheFocusOrder() {
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    QLineEdit* first = box("TxtL1");
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Enter in an empty box keeps the focus there instead of walking on.
    QCOMPARE(QApplication::focusWidget(), first);  // empty: stays
    // The filter drops the minus sign, the letter and the second dot, so only 10.5 reaches the
    // box.
    QTest::keyClicks(first, "-1a0.5.");
    QCOMPARE(first->text(), QString("10.5"));
    QTest::keyClick(first, Qt::Key_Return);
    QCoreApplication::processEvents();
    // With a value present, Enter moves to the next box in the focus order.
    QCOMPARE(QApplication::focusWidget(), box("TxtL2"));
    // An emptied speed limit comes back when the box gets the focus.
    box("TxtNn")->clear();
    // Taking the focus refills the emptied speed limit with its default of 1400.
    box("TxtNn")->setFocus();
    QCOMPARE(box("TxtNn")->text(), QString("1400"));
    QTest::keyClicks(box("TxtZhiLu"), "2.5");
    // The dot is refused here, so only digits reach the parallel-paths box.
    QCOMPARE(box("TxtZhiLu")->text(), QString("125"));
    // From the last box of the settings over the search button and the tab
    // control into the first box of the second tab, turning the page.
    QWidget* search = button("CmdST");
    QCOMPARE(window()->focusOrder()->next(box("TxtTong")), search);
    QCOMPARE(window()->focusOrder()->next(search), window()->tabs()->tabBar());
    // Moving on from the tab bar turns to page 1 and lands in its first box, the stack length.
    window()->focusOrder()->focusNext(window()->tabs()->tabBar());
    QCOMPARE(window()->tabs()->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), box("TxtLsuan"));
  }

  // The first key goes into the first box, not to the tab bar: the first
  // digit is kept and the first Tab stays on the first page.
  void shownWindowHasItsFirstBoxFocused() {
    // Two rounds: the first show, and the show after going back and coming on again must focus the
    // same box.
    for (int round = 0; round < 2; ++round) {
      window()->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(window()));
      QCOMPARE(QApplication::focusWidget(), box("TxtTmax"));
      QWidget* focus = QApplication::focusWidget();
      // End then 5 appends to the default, so 2.4 becomes 2.45, proving the key went to the box
      // and not to the tab bar.
      QTest::keyClick(focus, Qt::Key_End);
      QTest::keyClick(focus, Qt::Key_5);
      QCOMPARE(box("TxtTmax")->text(), QString("2.45"));
      // Tab from the first box goes to the speed limit and does not turn the page.
      QTest::keyClick(focus, Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), box("TxtNn"));
      QCOMPARE(window()->tabs()->currentIndex(), 0);
      QVERIFY2(dialogs_->log.isEmpty(), qPrintable(dialogs_->log.join('\n')));
      // Shown again after the way back: the same.
      button("CmdBack")->click();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      if (!goOn()) return;
    }
  }

  // Tab passes over the options that are not selected.
  void tabStopsOnlyOnTheSelectedOptions() {
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    // Starting at CmdEnd, Tab is pressed until Picture1 is reached, with 20 stops as a cap in case
    // it is never reached.
    FocusShowingPage(button("CmdEnd"));
    QStringList stops;
    while (stops.size() < 20) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      stops << QApplication::focusWidget()->objectName();
      if (stops.last() == "Picture1") break;
    }
    QCOMPARE(stops, QStringList({"OptQi", "OptTongZ", "OptPianZ", "OptXiangdaiSix", "OptSJiao",
                                 "OptDanJiao", "Picture1"}));
    // The arrow keys choose another option, which then takes the focus.
    window()->control("OptQi")->setFocus();
    // Down moves the choice in the wire group from enamelled to water-resistant, which also
    // switches pricing to by-length.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(qobject_cast<QRadioButton*>(window()->control("OptNai"))->isChecked());
    FocusShowingPage(button("CmdEnd"));
    // Tab now stops on the newly chosen options, water-resistant and then by-length.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("OptNai"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("OptTongL"));
  }

  // Enter walks the boxes to the command button of each page, and Enter
  // there presses it.
  void enterWalkEndsOnTheCommandButtonsAndPressesThem() {
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    FocusShowingPage(box("TxtTong"));
    QTest::keyClick(box("TxtTong"), Qt::Key_Return);
    QCoreApplication::processEvents();
    // Enter on the last settings box goes on to the search button.
    QCOMPARE(QApplication::focusWidget(), button("CmdST"));

    enterTabOne();
    box("TxtLsuan")->setText("11");
    box("TxtDmsuan")->setText("0.9");
    box("TxtZasuan")->setText("40");
    // The pitch and distribution factor boxes can be disabled, so the walk's last box is whichever
    // of the three is the last one enabled.
    QLineEdit* last = box("TxtZasuan");
    for (const char* name : {"TxtKp1", "TxtKd1"})
      if (box(name)->isEnabled()) last = box(name);
    FocusShowingPage(last);
    QTest::keyClick(last, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), button("Command3"));
    QSignalSpy checks(button("Command3"), &QAbstractButton::clicked);
    // Enter on the focused command button presses it once.
    QTest::keyClick(button("Command3"), Qt::Key_Return);
    QCOMPARE(checks.count(), 1);
  }

  void tabOneEntryRefusesABadSetting_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("stacking factor below 0.8")
        << "TxtKfe" << "0.79" << "铁心叠压系数输入错误，请重新输入";
    QTest::newRow("stacking factor 1") << "TxtKfe" << "1" << "铁心叠压系数输入错误，请重新输入";
    // An empty parallel-paths box counts as 0, which is refused.
    QTest::newRow("parallel paths rounding to 0")
        << "TxtZhiLu" << "" << "绕组并联支路数输入错误，请重新输入";
    QTest::newRow("no resistivity") << "TxtTong" << "" << "绕组导体电阻率输入错误，请重新输入";
  }
  void tabOneEntryRefusesABadSetting() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, message);
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    window()->box(control)->setText(text + "9");  // something to select
    window()->box(control)->setText(text);
    enterTabOne();
    // Entering page 1 with the bad value gives one message, keeps page 0, and puts the focus in
    // the refused box with its text selected.
    QCOMPARE(dialogs_->messages(), QStringList{"message: " + message});
    QCOMPARE(window()->tabs()->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), window()->box(control));
    QCOMPARE(window()->box(control)->selectedText(), text);
    // A good value passes, and the entry fills the state and the seeds.
    window()->box(control)->setText(control == "TxtKfe" ? "0.95" : control == "TxtZhiLu" ? "1" : "2.17");
    enterTabOne();
    // The good value passes with no further message, and page 1 opens.
    QCOMPARE(dialogs_->messages().size(), 1);
    QCOMPARE(window()->tabs()->currentIndex(), 1);
    QCOMPARE(Session().state.winding.StackingFactor, 0.95f);
    // The default delta connection gives a phase voltage of 380.
    QCOMPARE(Session().state.op.PhaseVoltage, int16_t(380));  // delta
    QCOMPARE(Session().settings.Text("TxtKe"), std::string("0.9237"));  // capped
    // With a single-layer winding both factor boxes are greyed on page 1.
    QVERIFY(!box("TxtKd1")->isEnabled());
    QVERIFY(!box("TxtKp1")->isEnabled());  // single-layer winding: full pitch
  }

  void designPrintsTheSummaryAndTheSheetGoesIntoThePane() {
    window()->activateWindow();
    // A stack length of 12 and 15500 Gs, which lies inside the accepted 10000 to 25000.
    design("12", "15500");
    QCOMPARE(dialogs_->log.filter("input: "),
             QStringList{"input: " + QString("    请输入定子齿部电磁密度! 单位：Gs")});
    // The run asks with the application's title at the fixed position 3000, 30.
    QCOMPARE(dialogs_->lastInputTitle, QString("Merivant"));
    QCOMPARE(dialogs_->lastInputPosition, std::optional<QPoint>(QPoint(3000, 30)));
    QCOMPARE(dialogs_->messages(), QStringList());
    QVERIFY(Session().state.winding.TurnsPerPhase > 0);

    // The picture shows the summary: 15 lines for a pear single cage.
    const QStringList lines = window()->picture()->printedLines();
    // A pear single cage prints 15 summary lines; the checks below pick headings at fixed indexes.
    QCOMPARE(lines.size(), 15);
    QVERIFY(lines[0].startsWith("绕组漆包线    导线直径"));
    QCOMPARE(lines[2], QString("磁路"));
    QVERIFY(lines[4].contains("    转子轭部磁密"));  // shares the rotor tooth line
    QCOMPARE(lines[6], QString("损耗"));
    QCOMPARE(lines[9], QString("性能"));
    QCOMPARE(lines[13], QString("热负荷与电流密度"));

    // CmdOK fills the pane with the joined sheet, marked modified but not from a file, and
    // minimizes this window.
    button("CmdOK")->click();
    const std::optional<std::string> joined = JoinDesignSheet(Session());
    QVERIFY(joined);
    QCOMPARE(mainWindow()->report().text(), Sheet(*joined));
    QVERIFY(mainWindow()->report().state().ReportModified);
    QVERIFY(!mainWindow()->report().state().ReportFromFile);
    QVERIFY(window()->isMinimized());
    QVERIFY(mainWindow()->report().text().contains("****************************设计结果"));

    // The program's own sheet is shown again without a question.
    window()->showNormal();
    // The pane still holds the program's own sheet, so replacing it asks nothing.
    button("CmdOK")->click();
    QVERIFY(dialogs_->log.filter("ask: ").isEmpty());
    QCOMPARE(mainWindow()->report().text(), Sheet(*joined));
    QVERIFY(window()->isMinimized());

    // Text the user changed and has not saved: replacing it asks first, and
    // a cancelled save keeps it and says so over this window, brought back
    // to the front with the button the message points to.
    mainWindow()->show();
    mainWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    // Edited text in the pane makes the next CmdOK ask whether to save before replacing it.
    mainWindow()->reportPane()->setPlainText("edited");
    // Answering yes opens the save dialog, which the scripted dialogs cancel, so the edited text
    // stays.
    dialogs_->answers << true;  // save: yes, then the save dialog is cancelled
    button("CmdOK")->click();
    QCOMPARE(dialogs_->log.filter("ask: "), QStringList{"ask: 文件未保存,是否存盘?"});
    QCOMPARE(dialogs_->messages(),
             QStringList{"message: 设计计算单没有显示：信息区里修改过的文本没有存盘，所以保留不动。"
                         "以后可以用“设计计算单”按钮显示设计计算单。"});
    QCOMPARE(mainWindow()->report().text(), QString("edited"));
    QVERIFY(!window()->isMinimized());
    // The message is parented to this window, which is restored and made active so the user sees
    // it.
    QCOMPARE(dialogs_->lastMessageParent, window());
    QTRY_COMPARE(QApplication::activeWindow(), window());
    // Answering no discards the edit, and the sheet replaces it.
    dialogs_->answers << false;
    button("CmdOK")->click();
    QCOMPARE(mainWindow()->report().text(), Sheet(*joined));
  }

  // A link at a sheet file's name, to the user's file or to a device, when
  // 下一步 and 设计 write the sheet: the link goes, the user's file keeps its
  // bytes, and 设计计算单 shows the sheet without a word.
  void sheetFilesAreNeverWrittenThroughALink_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("toZero");
    // Three sheet files, each linked once to the user's file and once to /dev/zero: six rows.
    for (const char* name : {"sdata.tmp", "szhu.tmp", "sfu.tmp"}) {
      QTest::addRow("%s linked to a file", name) << QString::fromLatin1(name) << false;
      QTest::addRow("%s linked to /dev/zero", name) << QString::fromLatin1(name) << true;
    }
  }
  void sheetFilesAreNeverWrittenThroughALink() {
    QFETCH(QString, name);
    QFETCH(bool, toZero);
    const QString own = dir_.filePath("own.txt");
    QFile::remove(own);
    {
      QFile file(own);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("the user's own\r\n");
    }
    // Closing the sheet files makes the next run create them anew, through whatever now sits at
    // their names.
    Session().sheet.CloseAll();
    const QString at = dir_.filePath(name);
    QFile::remove(at);
    // The link is placed before the input window's next step, so both the next step and the design
    // run meet it.
    QVERIFY(QFile::link(toZero ? QStringLiteral("/dev/zero") : own, at));
    QVERIFY(Windows().show(window_names::kInData));
    goOn();
    design("12", "15500");
    button("CmdOK")->click();
    // No message: the link is removed and a fresh file made in its place without a word.
    QCOMPARE(dialogs_->messages(), QStringList());
    QVERIFY(mainWindow()->report().text().contains("****************************设计结果"));
    // The pane starts with the sheet's header, not with the user's text or zero bytes read through
    // the link.
    QVERIFY(mainWindow()->report().text().startsWith("\n           MerivantCAD系统"));
    QFile file(own);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The user's file keeps its exact bytes.
    QCOMPARE(file.readAll(), QByteArray("the user's own\r\n"));
    // The link is gone, and a regular file stands at the name.
    QVERIFY(!QFileInfo(at).isSymLink());
    QVERIFY(QFileInfo(at).isFile());
  }

  // A file that cannot be made is said once, with its name and reason, after
  // the command; the sheet built on it is not shown, and the pane keeps its
  // text. So is a sheet file that something else has replaced.
  void sheetFilesThatCannotBeMadeOrReadAreSaid() {
    const QString results = dir_.filePath("szhu.tmp");
    QFile::remove(results);
    // A folder at the results file's name makes the file impossible to create.
    QVERIFY(QDir(dir_.path()).mkdir("szhu.tmp"));
    design("12", "15500");
    // The folder is reported once, after the design command, with the file's name and the reason.
    QCOMPARE(dialogs_->messages(),
             QStringList{"message: 无法建立设计计算单文件 szhu.tmp：这是一个文件夹，不是文件。"});
    mainWindow()->reportPane()->setPlainText("kept");
    dialogs_->log.clear();
    // CmdOK repeats the reason and adds that the pane is left unchanged.
    button("CmdOK")->click();
    QCOMPARE(dialogs_->messages(),
             QStringList{"message: 无法建立设计计算单文件 szhu.tmp：这是一个文件夹，不是文件。"
                         "信息区的内容没有改动。"});
    QCOMPARE(mainWindow()->report().text(), QString("kept"));

    // With the folder removed the design goes through with no message.
    QVERIFY(QDir(dir_.path()).rmdir("szhu.tmp"));
    dialogs_->log.clear();
    design("12", "15500");
    QCOMPARE(dialogs_->messages(), QStringList());
    const QString points = dir_.filePath("sfu.tmp");
    QVERIFY(QFile::remove(points));
    // The points file is swapped for a link after the design, so CmdOK meets a sheet file the
    // program did not make.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), points));
    button("CmdOK")->click();
    QCOMPARE(dialogs_->messages(),
             QStringList{"message: 无法读取设计计算单文件 sfu.tmp：这是一个符号链接，不是程序自己建立的文件。"
                         "信息区的内容没有改动。"});
    QCOMPARE(mainWindow()->report().text(), QString("kept"));
    QVERIFY(QFile::remove(points));
  }

  void summaryHasALineForEachRotorToothSection_data() {
    QTest::addColumn<int>("shape");  // RotorSlotShape
    QTest::addColumn<bool>("doubleCage");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("rotorLine");
    // Pear has tooth and yoke on one line: 15; T-shape splits the tooth into outer and inner: 16;
    // a double cage has three sections: 17.
    QTest::newRow("pear: tooth and yoke share a line")
        << int(RotorSlotShape::Pear) << false << 15 << "    转子齿部磁密";
    QTest::newRow("T-shape: outer and inner")
        << int(RotorSlotShape::TShape) << false << 16 << "    转子齿部外段磁密";
    QTest::newRow("double cage: three sections")
        << int(RotorSlotShape::Pear) << true << 17 << "    转子齿部外段磁密";
  }
  void summaryHasALineForEachRotorToothSection() {
    QFETCH(int, shape);
    QFETCH(bool, doubleCage);
    QFETCH(int, lines);
    QFETCH(QString, rotorLine);
    // The input is changed before goOn, so the window loads with this rotor.
    Session().input.rotorShape = RotorSlotShape(shape);
    Session().input.doubleCage = doubleCage;
    if (!goOn()) return;
    design("12", "15500");
    QCOMPARE(dialogs_->messages(), QStringList());
    SummaryRecorder core;
    // The core prints the summary into the recorder, and the picture must hold the same lines in
    // the same order.
    ShowDesignSummary(Session(), core);
    const QStringList printed = window()->picture()->printedLines();
    QCOMPARE(printed, core.lines);
    QCOMPARE(printed.size(), lines);
    QVERIFY(printed[4].startsWith(rotorLine));
    // Every line fits the picture.
    QVERIFY(window()->picture()->linePitch() * 17 <= window()->picture()->height());
  }

  void checkCalculationComputesTheTypedWinding() {
    enterTabOne();
    QVERIFY(dialogs_->messages().isEmpty());
    box("TxtLsuan")->setText("12");
    box("TxtDmsuan")->setText("0.9");
    // 31.5 lies halfway, and rounding to even gives 32.
    box("TxtZasuan")->setText("31.5");  // rounds half to even
    button("Command3")->click();
    // No message or prompt: the check calculation asks nothing.
    QCOMPARE(dialogs_->log, QStringList());
    QCOMPARE(Session().state.winding.TurnsPerSlot, int16_t(32));
    const QStringList lines = window()->picture()->printedLines();
    QCOMPARE(lines.size(), 15);
    // 0.9 is printed without its leading zero.
    QVERIFY(lines[0].contains("    导线直径 .9 mm"));
    QVERIFY(lines[1].startsWith("    每槽匝数 32 匝"));
  }

  void refusedOrCancelledDesignsRunNothing_data() {
    QTest::addColumn<QString>("stackLength");
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QStringList>("log");
    const QString prompt = "input: " + QString("    请输入定子齿部电磁密度! 单位：Gs");
    // An empty stack length is refused before any prompt.
    QTest::newRow("no stack length") << "" << QStringList{}
                                     << QStringList{"message: 定转子叠厚输入错误或没有输入，请重新输入"};
    // An empty reply counts as cancelled, and the run ends after the prompt with no message.
    QTest::newRow("cancelled") << "12" << QStringList{""} << QStringList{prompt};
    QTest::newRow("letters") << "12" << QStringList{"abc"} << QStringList{prompt};
    // 9999 and 25001 lie just outside 10000 to 25000, so each gives the range message.
    QTest::newRow("below 10000")
        << "12" << QStringList{"9999"}
        << QStringList{prompt, "message: 请输入10000-25000之间的数值。"};
    QTest::newRow("above 25000")
        << "12" << QStringList{"25001"}
        << QStringList{prompt, "message: 请输入10000-25000之间的数值。"};
  }
  void refusedOrCancelledDesignsRunNothing() {
    QFETCH(QString, stackLength);
    QFETCH(QStringList, replies);
    QFETCH(QStringList, log);
    enterTabOne();
    box("TxtLsuan")->setText(stackLength);
    for (const QString& r : replies) dialogs_->inputs << r;
    button("Command1")->click();
    QCOMPARE(dialogs_->log, log);
    // No refused or cancelled run leaves a winding behind: turns per phase stays 0.
    QCOMPARE(Session().state.winding.TurnsPerPhase, int16_t(0));
    QVERIFY(window()->picture()->printedLines().isEmpty());
    // Without a design the sheet command does nothing.
    mainWindow()->reportPane()->setPlainText("kept");
    button("CmdOK")->click();
    // With no design there is no sheet, so CmdOK leaves the pane's text alone.
    QCOMPARE(mainWindow()->report().text(), QString("kept"));
  }

  void aRunningDesignStartsNoSecondCommandAndNoClose() {
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    bool tried = false;
    // In the middle of the run the check calculation, the back button and closing are all tried,
    // and each must be refused.
    dialogs_->duringInput = [this, &tried] {
      tried = true;
      QVERIFY(FrmYou::running());
      box("TxtDmsuan")->setText("0.9");
      box("TxtZasuan")->setText("77");
      QTest::mouseClick(button("Command3"), Qt::LeftButton);  // check calculation
      QTest::mouseClick(button("CmdBack"), Qt::LeftButton);   // back to the input
      // close returns false while the run is going.
      QVERIFY(!window()->close());
    };
    design("12", "15500");
    QVERIFY(tried);
    QVERIFY(!FrmYou::running());
    QVERIFY(Windows().isLoaded(window_names::kYou));
    QVERIFY(window()->isVisible());
    // A single prompt shows that the check calculation did not start a second input.
    QCOMPARE(dialogs_->log.filter("input: ").size(), 1);
    // The 77 typed during the run never reached the state.
    QVERIFY(Session().state.winding.TurnsPerSlot != 77);  // the check did not run
    // Afterwards the commands work again.
    button("Command6")->click();
    QVERIFY(window()->picture()->printedLines().isEmpty());
  }

  void theStripBelowTheTabsShowsTheSearchHint() {
    QVERIFY(mainWindow());
    QWidget* w = window();
    // A point 2 pixels in and 3 pixels above the bottom edge, below the tabs, where no child
    // widget lies.
    const QPoint strip(2, w->height() - 3);
    QVERIFY(!w->childAt(strip));
    QMouseEvent move(QEvent::MouseMove, strip, w->mapToGlobal(strip), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // A mouse move sent to the window itself there sets the main window's status hint.
    QApplication::sendEvent(w, &move);
    QCOMPARE(mainWindow()->statusHint(), kFrmYouStatusHint);
  }
};

QTEST_MAIN(FrmYouTest)
#include "frm_you_test.moc"
