// The design input window driven as a designer drives it: keys into the
// boxes, clicks on the options, "下一步(&N)". Run offscreen; with
// MERIVANT_SHOT_DIR set, shotEachPage also saves a picture of every page.

// The core's session first: its calculation state has a member named like
// Qt's `slots` keyword.
#include "winding/design_session.h"

namespace {
// Defined before any Qt header is included: Qt's headers define slots as a keyword macro, so after
// them a plain state.slots would no longer name the member, and later code reads the slot
// dimensions only through this function.
const merivant::SlotDimensions& SlotsOf(const merivant::DesignState& state) { return state.slots; }
}  // namespace

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "../shell/scripted_dialogs.h"
#include "gui/shell/key_filter.h"
#include "gui/shell/main_window.h"
#include "gui/shell/window_registry.h"
#include "gui/winding/design_context.h"
#include "gui/winding/frm_in_data.h"
#include "gui/winding/slot_sketch.h"
#include "shell/shell_help_file.h"

using namespace merivant;
using namespace merivant::gui;

namespace {

// A 4-pole 5.5 kW 380 V motor in input order, as a designer types it.
struct Entry {
  // Object name of the control the text goes into, as the window's control() and box() look it up.
  const char* box;
  // UTF-8 text, typed key by key in typedMotorIsPrepared and written straight into the model
  // elsewhere.
  const char* text;
};
// The order matters to typedMotorIsPrepared, which types the boxes from first to last and skips
// boxes greyed by the chosen shapes. TxtU and TxtAl are not listed, so the line voltage stays at
// its default 380 and the resistivity at 4.34.
const Entry kMotor[] = {
    {"TxtType", "Y132S-4"}, {"Txtf", "50"},     {"Txtp", "4"},       {"TxtP2n", "5500"},
    {"TxtEffn", "85.5"},    {"TxtCosn", "0.84"}, {"TxtD1", "21"},     {"TxtDi1", "13.6"},
    {"Txtg", "0.04"},       {"TxtDi2", "4.8"},   {"TxtS1", "36"},     {"TxtS2", "32"},
    {"TxtDri", "8.6"},      {"TxtDre", "13.2"},  {"Txtlr", "1.5"},    {"Txthr", "2"},
    {"TxtSK", "1.2"},       {"Txths0", "0.08"},  {"Txths1", "0.1"},   {"Txths2", "1.4"},
    {"Txtbs2", "0.9"},      {"Txtb01", "0.35"},  {"Txtbs1", "0.68"},  {"Txtrs", "0.44"},
    {"Txtbs", "0.75"},      {"Txthr0", "0.05"},  {"Txthr1", "0.1"},   {"Txthr2", "1.7"},
    {"Txtb02", "0.1"},      {"Txtr1", "0.3"},    {"Txtr2", "0.2"},    {"Txtbr1", "0.5"},
    {"Txtbr2", "0.4"},      {"Txtbr3", "0.6"},   {"Txthr3", "0.8"},   {"Txtbr4", "0.4"},
    {"Txth0s", "0.35"},     {"Txth1s", "0.8"},   {"Txthr2s", "1"},    {"Txtb02s", "0.1"},
    {"Txtr1s", "0.2"},      {"Txtr2s", "0.3"},   {"Txtr0s", "0.25"},  {"TxtALwai", "5.4"},
};

// QCOMPARE needs both sides of one type; this turns a literal into a std::string so it is compared
// by content, not as a pointer.
std::string Str(const char* s) { return s; }

}  // namespace

// Each test gets a fresh session, a fresh input window and fresh recording dialogs from init();
// cleanup() takes them down again.
class FrmInDataTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // Owned here: created in init() and deleted in cleanup() after the windows have gone.
  RecordingDialogs* dialogs_ = nullptr;
  // Installs dialogs_ as the dialogs the windows use for as long as it lives.
  ScopedDialogs* scope_ = nullptr;
  // The input window of the current test; reassigned by tests that unload the window and load a
  // new one.
  FrmInData* w_ = nullptr;

  QWidget* control(const char* name) { return w_->control(name); }
  QLineEdit* box(const char* name) { return w_->box(name); }
  // Empty when no widget has the focus, so a comparison against a box name fails rather than
  // crashing.
  QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

  // Clicks a control where the designer sees it: its page in front first.
  void click(const char* name) {
    QWidget* c = control(name);
    QVERIFY2(c, name);
    FocusShowingPage(c);
    // The click lands 6 pixels from the left edge at half height, where a radio or check box's
    // indicator lies in a left-to-right layout, so an option is hit even when its caption is
    // short.
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
  }

  // Puts the focus in the box, replaces its text by typing, and leaves the
  // focus there.
  void type(const char* name, const QString& text) {
    QLineEdit* b = box(name);
    QVERIFY2(b && b->isEnabled(), name);
    FocusShowingPage(b);
    // Select all, then one Backspace, empties the box. The text then comes as single key clicks,
    // so the window's key filter judges each character; keysAreFiltered depends on that. An empty
    // text leaves the box empty.
    b->selectAll();
    QTest::keyClick(b, Qt::Key_Backspace);
    QTest::keyClicks(b, text);
  }

  // Enter, and the moves it queued.
  void enter(const char* name) {
    QTest::keyClick(control(name), Qt::Key_Return);
    // Enter queues its focus and page moves; without processing events here, the caller would see
    // the focus before the move.
    QCoreApplication::processEvents();
  }

  bool white(const char* name) {
    QLineEdit* b = box(name);
    // A disabled box paints with the Disabled colour group, so that group is read for it. A locked
    // box whose own base colour stays white therefore still counts as white, as Txthr0 does under
    // the double-cage tick.
    const QPalette::ColorGroup group = b->isEnabled() ? QPalette::Active : QPalette::Disabled;
    return b->palette().color(group, QPalette::Base) == QApplication::palette().color(QPalette::Active, QPalette::Base);
  }

 private Q_SLOTS:
  void init() {
    // Windows left over from an earlier test go first, so InputWindow() below builds a new window
    // over the new session.
    Windows().reset();
    RegisterInputWindow();
    Session() = DesignSession{};
    // The sheet written at "下一步(&N)" goes into the temporary folder, where typedMotorIsPrepared
    // looks for sdata.tmp.
    Session().sheet.SetFolder(dir_.path().toStdString());
    dialogs_ = new RecordingDialogs;
    // Installed before the window is shown, so every dialog the window raises is recorded.
    scope_ = new ScopedDialogs(dialogs_);
    w_ = InputWindow();
    QVERIFY(w_);
    Windows().show(window_names::kInData);
    // The focus checks read QApplication::focusWidget(), which stays empty until the window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(w_));
  }

  void cleanup() {
    Windows().reset();
    // Unloaded windows are deleted later. The posted deletions are run here, so no window outlives
    // the dialogs it reports through.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete scope_;
    delete dialogs_;
  }

  // A whole motor typed in, flat-bottom slots chosen, then "下一步(&N)".
  void typedMotorIsPrepared() {
    QCOMPARE(w_->windowTitle(), QStringLiteral("绕组设计-[数据输入]"));
    // The window opens with the focus on the insulation option, the first control that takes the
    // focus.
    QCOMPARE(focused(), QStringLiteral("OptBClass"));  // first of the order that takes the focus
    // Flat-bottom stator and rotor slots are chosen before typing, so their dimension boxes are
    // enabled when the loop below reaches them.
    click("OptDingpd");
    click("OptZhuanpd");
    for (const Entry& e : kMotor) {
      // A box greyed by the chosen shapes takes no keys, so its entry is skipped.
      if (!box(e.box)->isEnabled()) continue;
      type(e.box, QString::fromUtf8(e.text));
      QCOMPARE(box(e.box)->text(), QString::fromUtf8(e.text));
    }
    // The output power's presets, as typed.
    QCOMPARE(box("TxtPfw")->text(), QStringLiteral("51.15"));
    // Typing 5500 into TxtP2n has filled in both presets; they come back below as MechanicalLoss
    // 51.15 and StrayLoss 110.
    QCOMPARE(box("TxtZahao")->text(), QStringLiteral("110"));
    auto* grade = qobject_cast<QComboBox*>(control("CmbCL"));
    FocusShowingPage(grade);
    // One step down from the list's initial DR490-50, which is stored as LaminationGradeIndex 3.
    QTest::keyClick(grade, Qt::Key_Down);  // DR510-50
    QCOMPARE(grade->currentText(), QStringLiteral("DR510-50"));

    click("Cmdok");
    // On failure the recorded dialog log is printed, naming the message that was raised.
    QVERIFY2(dialogs_->shown.isEmpty(), qPrintable(dialogs_->log.join('\n')));
    QVERIFY(!w_->isVisible());
    const DesignState& st = Session().state;
    QCOMPARE(st.rated.MotorType, Str("Y132S-4"));
    // TxtU was never typed, so this is the window's default 380.
    QCOMPARE(st.rated.LineVoltage, int16_t(380));
    QCOMPARE(st.rated.PoleCount, int16_t(4));
    // The efficiency is typed in percent: 85.5 is stored as 0.855.
    QCOMPARE(st.rated.RatedEfficiency, 0.855f);
    QCOMPARE(st.rated.MechanicalLoss, 51.15f);
    QCOMPARE(st.rated.StrayLoss, 110.0f);
    QCOMPARE(st.rated.LaminationGradeIndex, int16_t(3));
    QCOMPARE(st.op.OutputPower, 5500.0);
    QCOMPARE(st.main.D1, 21.0f);
    QCOMPARE(st.main.Q1, 36.0f);
    QCOMPARE(SlotsOf(st).bs2, 0.9f);
    QCOMPARE(SlotsOf(st).br2, 0.4f);
    QVERIFY(st.cage.PreparedRotorShape == RotorSlotShape::FlatBottom);
    // The prepared sheet is written into the folder set in init().
    QVERIFY(QFile::exists(dir_.filePath(QStringLiteral("sdata.tmp"))));
    // Hidden, not unloaded: the values stay for "上一步".
    QCOMPARE(InputWindow(), w_);
    QCOMPARE(box("TxtD1")->text(), QStringLiteral("21"));
  }

  void rejectionTurnsToTheBox_data() {
    QTest::addColumn<bool>("doubleCage");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("message");
    QTest::newRow("odd poles") << false << "Txtp" << "3" << 0
                               << "极数输入错误或没有输入,应输入偶数,请重新输入";
    QTest::newRow("air gap") << false << "Txtg" << "0.16" << 1 << "气隙尺寸输入错误或没有输入，请重新输入";
    // No ring left between diameters: refused at the diameter, not at a yoke.
    QTest::newRow("outer diameter not above the bore")
        << false << "TxtD1" << "13.6" << 1 << "定子外径必须大于定子内径，请重新输入";
    QTest::newRow("rotor inner diameter not below the rotor's outer")
        << true << "TxtDi2" << "14" << 1 << "转子内径必须小于转子外径，请重新输入";
    QTest::newRow("stator opening height") << false << "Txths0" << "" << 2
                                           << "定子槽形尺寸hs0输入错误或没有输入，请重新输入";
    QTest::newRow("rotor opening height") << false << "Txthr0" << "0" << 3
                                          << "转子槽形尺寸hr0输入错误或没有输入，请重新输入";
    QTest::newRow("outer bar radius") << true << "Txtr0s" << "0.0" << 4
                                      << "转子槽形尺寸r0输入错误或没有输入，请重新输入";
  }

  void rejectionTurnsToTheBox() {
    QFETCH(bool, doubleCage);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, page);
    QFETCH(QString, message);
    // Written through the model, as the database and the tools write.
    InputWindowModel& m = w_->model();
    // Every box of the motor is filled first; the one box under test is then overwritten, so its
    // value is the only one refused.
    for (const Entry& e : kMotor) m.SetText(e.box, e.text);
    // The double-cage rows need the tick; the outer bar radius box, for one, is enabled only with
    // it.
    m.SetDoubleCage(doubleCage);
    m.SetText(name.toStdString(), text.toStdString());
    QCOMPARE(box(qPrintable(name))->text(), text);
    // Another page is put in front first, so the page check below proves the window turned to the
    // refused box's page.
    w_->tabs()->setCurrentIndex(page == 0 ? 4 : 0);

    click("Cmdok");
    QCOMPARE(dialogs_->shown.size(), 1);
    QCOMPARE(dialogs_->shown[0].text, message);
    QVERIFY(dialogs_->shown[0].icon == MessageIcon::Exclamation);
    QCOMPARE(dialogs_->shown[0].title, QStringLiteral("错误"));
    QVERIFY(w_->isVisible());
    QCOMPARE(w_->tabs()->currentIndex(), page);
    QCOMPARE(focused(), name);
    // The whole text of the refused box is selected, ready to be typed over; for the empty hs0 row
    // the selection is empty as well.
    QCOMPARE(box(qPrintable(name))->selectedText(), text);
  }

  // A text pasted with Ctrl+V is not filtered; "下一步(&N)" reads it as it
  // reads every box, by its leading number, and refuses it as a typed one.
  void pastedTextIsJudgedAtNext() {
    InputWindowModel& m = w_->model();
    for (const Entry& e : kMotor) m.SetText(e.box, e.text);
    QGuiApplication::clipboard()->setText(QStringLiteral("3 poles"));
    QLineEdit* poles = box("Txtp");
    FocusShowingPage(poles);
    // Ctrl+A selects the box's text, so the paste replaces it instead of adding to it.
    QTest::keyClick(poles, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(poles, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(poles->text(), QStringLiteral("3 poles"));
    // The model holds the pasted text unfiltered, as the box shows it.
    QCOMPARE(Session().input.Text("Txtp"), Str("3 poles"));
    click("Cmdok");
    QCOMPARE(dialogs_->shown.size(), 1);
    // The leading number 3 is odd, so the poles message comes as for a typed 3.
    QCOMPARE(dialogs_->shown[0].text, QStringLiteral("极数输入错误或没有输入,应输入偶数,请重新输入"));
    QCOMPARE(focused(), QStringLiteral("Txtp"));
    QCOMPARE(poles->selectedText(), QStringLiteral("3 poles"));
  }

  // Grey and white boxes follow the shape options: the widget shows the
  // model's state, and a few cases are checked against the shapes themselves.
  void boxesFollowShapes_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("whiteBoxes");
    QTest::addColumn<QStringList>("greyBoxes");
    QTest::newRow("stator flat bottom") << "OptDingpd" << QStringList{"Txtbs2", "Txtbs1", "Txtb01"}
                                        << QStringList{"Txtrs", "Txtbs"};
    QTest::newRow("stator open") << "OptDingPK" << QStringList{"Txtbs", "Txtbs1"}
                                 << QStringList{"Txtrs", "Txtbs2"};
    QTest::newRow("rotor pear") << "OptZhuanlx" << QStringList{"Txtr1", "Txtr2", "Txthr2"}
                                << QStringList{"Txthr1", "Txtbr1", "Txthr3"};
    QTest::newRow("rotor knife") << "OptZhuanTx(1)" << QStringList{"Txtbr3", "Txtbr4", "Txthr3"}
                                 << QStringList{"Txthr1", "Txtbr1", "Txtbr2", "Txtr2"};
    QTest::newRow("rotor round") << "OptZhuanyx" << QStringList{"Txtr2", "Txtb02"}
                                 << QStringList{"Txthr2", "Txtr1"};
    QTest::newRow("double round") << "OptShuanYuan" << QStringList{"Txtr0s", "Txtr2s"}
                                  << QStringList{"Txtr1s", "Txthr2s"};
    QTest::newRow("ducts") << "OptFengYouJ" << QStringList{"TxtNvDing", "TxtBvZhuan"} << QStringList{};
    QTest::newRow("no ducts") << "OptFengWu" << QStringList{} << QStringList{"TxtNvDing", "TxtBvZhuan"};
  }

  void boxesFollowShapes() {
    QFETCH(QString, option);
    QFETCH(QStringList, whiteBoxes);
    QFETCH(QStringList, greyBoxes);
    click(qPrintable(option));
    // The click must have checked the option, or the rows below would test the previous shapes.
    QVERIFY(qobject_cast<QRadioButton*>(control(qPrintable(option)))->isChecked());
    for (const InputFieldInfo& f : DesignInput::Fields()) {
      QLineEdit* b = box(std::string(f.control).c_str());
      // A field without a QLineEdit is skipped.
      if (!b) continue;  // the grade list
      QCOMPARE(b->isEnabled(), w_->model().IsEnabled(f.control));
      // Whiteness must match the model's enablement box by box, not only for the listed boxes.
      QCOMPARE(white(b->objectName().toUtf8().constData()), w_->model().IsEnabled(f.control));
    }
    for (const QString& name : whiteBoxes) QVERIFY2(white(qPrintable(name)), qPrintable(name));
    for (const QString& name : greyBoxes) {
      QVERIFY2(!white(qPrintable(name)), qPrintable(name));
      QVERIFY2(!box(qPrintable(name))->isEnabled(), qPrintable(name));
    }
  }

  // The double-cage tick locks the single-cage frame, whose boxes keep their
  // colours, and opens the outer-conductor box; the T family shares a sketch.
  void tickAndTFamilyPicture() {
    click("OptZhuanTx(2)");
    // Every member of the T family shows the half-T sketch; OptZhuanTx(2) is checked here.
    QCOMPARE(static_cast<SketchView*>(control("ImgTU"))->sketch(), Sketch::RotorHalfT);
    click("CheYouXiao2");
    // The tick locks the single-cage frame as a whole.
    QVERIFY(!control("FrmZhuanzipan")->isEnabled());
    QVERIFY(!box("Txthr0")->isEnabled());
    // Locked by the frame, Txthr0 keeps the white it had as a box of the chosen shape.
    QVERIFY(white("Txthr0"));
    QVERIFY(!white("Txtr1"));
    QVERIFY(box("TxtALwai")->isEnabled() && white("TxtALwai"));
    QVERIFY(box("Txtr0s")->isEnabled());
    // A second click removes the tick and undoes what the first did.
    click("CheYouXiao2");
    QVERIFY(control("FrmZhuanzipan")->isEnabled());
    QVERIFY(box("Txthr0")->isEnabled());
    // Without the tick the outer-conductor box is both disabled and grey.
    QVERIFY(!box("TxtALwai")->isEnabled() && !white("TxtALwai"));
  }

  void enterMovesOn_data() {
    // The option is clicked before typing, so the boxes it greys or opens take part in the Enter
    // move.
    QTest::addColumn<QString>("option");  // clicked first, if any
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("next");  // empty: the focus stays
    // Tab index expected in front after Enter.
    QTest::addColumn<int>("page");
    QTest::newRow("power factor turns the page") << "" << "TxtCosn" << "0.85" << "TxtD1" << 1;
    // Moving the focus into a page shows that page, also without a page turn.
    QTest::newRow("power factor of 1 moves on") << "" << "TxtCosn" << "1.2" << "TxtD1" << 1;
    // A power factor of 0 is refused, so the focus stays; 1.2 above still moves on.
    QTest::newRow("power factor of 0 stays") << "" << "TxtCosn" << "0" << "" << 0;
    QTest::newRow("frequency") << "" << "Txtf" << "50" << "Txtp" << 0;
    QTest::newRow("empty frequency stays") << "" << "Txtf" << "" << "" << 0;
    // The type designation moves on with any text, even an empty one.
    QTest::newRow("type with any text") << "" << "TxtType" << "" << "TxtU" << 0;
    // With flat-bottom stator slots, Enter from Txtbs1 passes over the greyed boxes to the rotor
    // page's first box.
    QTest::newRow("skips grey boxes") << "OptDingpd" << "Txtbs1" << "0.68" << "Txthr0" << 3;
    QTest::newRow("resistivity turns to the stator") << "" << "TxtAl" << "4.34" << "Txths0" << 2;
    QTest::newRow("rs turns to the rotor") << "" << "Txtrs" << "0.44" << "Txthr0" << 3;
    QTest::newRow("bs2 goes on to b01") << "OptDingpd" << "Txtbs2" << "0.9" << "Txtb01" << 2;
    QTest::newRow("last rotor box to next step") << "" << "Txtr2" << "0.2" << "Cmdok" << 3;
    // The rotor page turns in front although its boxes are locked by the tick.
    QTest::newRow("rs with the double cage to next step") << "CheYouXiao2" << "Txtrs" << "0.44" << "Cmdok" << 3;
    QTest::newRow("outer resistivity never moves") << "CheYouXiao2" << "TxtALwai" << "5.4" << "" << 1;
  }

  void enterMovesOn() {
    QFETCH(QString, option);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, next);
    QFETCH(int, page);
    if (!option.isEmpty()) click(qPrintable(option));
    type(qPrintable(name), text);
    enter(qPrintable(name));
    // An empty next means the focus stays in the typed box.
    QCOMPARE(focused(), next.isEmpty() ? name : next);
    QCOMPARE(w_->tabs()->currentIndex(), page);
    QCOMPARE(box(qPrintable(name))->text(), text);  // Enter inserts nothing
  }

  // The grade list moves on with a grade chosen; the numeric boxes take
  // every character as a key, the type designation through an input method.
  void gradeListEnterAndInputMethods() {
    auto* grade = qobject_cast<QComboBox*>(control("CmbCL"));
    FocusShowingPage(grade);
    QTest::keyClick(grade, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(focused(), QStringLiteral("TxtPfw"));
    // Nothing was chosen, so this is the list's initial grade; Enter alone moves the focus on to
    // TxtPfw.
    QCOMPARE(grade->currentText(), QStringLiteral("DR490-50"));
    for (const char* name : {"TxtU", "Txtp", "TxtCosn", "TxtAl", "Txtbs"})
      QVERIFY2(!box(name)->testAttribute(Qt::WA_InputMethodEnabled), name);
    for (const char* name : {"TxtType", "TxtALwai"})
      QVERIFY2(box(name)->testAttribute(Qt::WA_InputMethodEnabled), name);
  }

  void tabFollowsTheOrder() {
    FocusShowingPage(control("OptBClass"));
    // The focus order after OptBClass: the fan option, the no-duct option, the type designation,
    // the voltage.
    const char* expected[] = {"OptFan", "OptFengWu", "TxtType", "TxtU"};
    for (const char* name : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(focused(), QString::fromLatin1(name));
    }
    // Backtab walks the same order back by one step.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(focused(), QStringLiteral("TxtType"));
  }

  void keysAreFiltered_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    // The integer box drops the point, the letter and the minus: "5.0a-" leaves "50".
    QTest::newRow("integer box") << "Txtf" << "5.0a-" << "50";
    // A second point and the letter are dropped: "3.8.0e" leaves "3.80".
    QTest::newRow("decimal box, one point") << "TxtU" << "3.8.0e" << "3.80";
    // Minus and comma are dropped: "-0,85" leaves "085".
    QTest::newRow("page-turning box") << "TxtCosn" << "-0,85" << "085";
    QTest::newRow("slot count takes a point") << "TxtS1" << "36.5" << "36.5";
    QTest::newRow("type designation") << "TxtType" << "Y132-4" << "Y132-4";
  }

  void keysAreFiltered() {
    QFETCH(QString, name);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    type(qPrintable(name), keys);
    QCOMPARE(box(qPrintable(name))->text(), text);
    // The model holds exactly what the box shows after filtering.
    QCOMPARE(QString::fromStdString(Session().input.Text(name.toStdString())), text);
  }

  // Presets run from typing, from an option and from entering a box.
  void presetsShow() {
    type("TxtP2n", QStringLiteral("4000"));
    // A rated output of 4000 W presets 37.19 and 80, against 51.15 and 110 for 5500 W.
    QCOMPARE(box("TxtPfw")->text(), QStringLiteral("37.19"));
    QCOMPARE(box("TxtZahao")->text(), QStringLiteral("80"));
    click("OptTongZhuan");
    // Choosing OptTongZhuan resets the resistivity from its default 4.34 to 2.17.
    QCOMPARE(box("TxtAl")->text(), QStringLiteral("2.17"));
    click("OptFClass");
    // The resistivity is emptied, so the next preset has to come from entering the box.
    type("TxtAl", QString());
    FocusShowingPage(box("TxtSK"));
    FocusShowingPage(box("TxtAl"));
    // The focus leaves TxtAl for TxtSK and comes back; entering the empty box under class F fills
    // in 4.91.
    QCOMPARE(box("TxtAl")->text(), QStringLiteral("4.91"));
  }

  // Another window writes through the model; the window shows it.
  void modelWritesAreShown() {
    InputWindowModel& m = w_->model();
    m.SetText("TxtD1", "21");
    QCOMPARE(box("TxtD1")->text(), QStringLiteral("21"));
    // A model write of the rotor shape checks the radio button and greys the boxes that shape does
    // not use.
    m.SelectOption("OptZhuanyx");
    QVERIFY(qobject_cast<QRadioButton*>(control("OptZhuanyx"))->isChecked());
    QVERIFY(!box("Txtr1")->isEnabled());
    // Clearing one double-cage option leaves all four unchecked, as a stored design without a
    // double-cage code does.
    m.SetOptionValue("OptShuanDanli", false);  // a stored design without a double-cage code
    for (const char* name : {"OptShuanDanli", "OptShuanli", "OptShuanDanYuan", "OptShuanYuan"})
      QVERIFY(!qobject_cast<QRadioButton*>(control(name))->isChecked());
    m.SetDoubleCage(true);
    QVERIFY(qobject_cast<QCheckBox*>(control("CheYouXiao2"))->isChecked());
    // A model write of grade index 9 shows DW800-50 in the list.
    m.SetGradeIndex(9);
    QCOMPARE(qobject_cast<QComboBox*>(control("CmbCL"))->currentText(), QStringLiteral("DW800-50"));
  }

  void unloadDiscardsTheRecord_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("打开数据库(&O)") << "Command2";
    QTest::newRow("close box") << "close";
    QTest::newRow("unloaded by another window") << "unload";
  }

  // Unloading discards the record at once: whoever reads it before the next
  // load reads the defaults, and the next load starts from them.
  void unloadDiscardsTheRecord() {
    QFETCH(QString, how);
    // Both a box, and options that change presets, are typed or clicked away from their defaults,
    // so the reset is visible in each kind of value.
    type("TxtD1", QStringLiteral("21"));
    type("TxtU", QStringLiteral("660"));
    click("OptFClass");
    click("OptTongZhuan");
    QCOMPARE(Session().input.Text("TxtD1"), Str("21"));
    // Yes to the discard question; the unload path asks nothing and leaves this answer unused.
    dialogs_->answers << true;
    if (how == "Command2")
      click("Command2");
    else if (how == "close")
      QVERIFY(w_->close());
    else
      Windows().unload(window_names::kInData);
    // The user's own closing asks first; another window's unload does not.
    QCOMPARE(dialogs_->log, how == "unload" ? QStringList() : QStringList{"ask: " + QString::fromUtf8(kAskDiscardInput.data())});
    const DesignInput& record = Session().input;
    // Every value typed above is back at its default, including TxtAl, which OptTongZhuan had set
    // to 2.17.
    QCOMPARE(record.Text("TxtD1"), Str(""));
    QCOMPARE(record.Text("TxtU"), Str("380"));
    QCOMPARE(record.Text("TxtAl"), Str("4.34"));
    QVERIFY(record.insulation == InsulationClass::ClassB);
    // The window on its way out writes nothing more into the record.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Windows().isLoaded(window_names::kInData));
    QCOMPARE(Session().input.Text("TxtU"), Str("380"));
    // The old window is gone, so this loads a new one from the reset record.
    w_ = InputWindow();
    QCOMPARE(box("TxtD1")->text(), QString());
    QCOMPARE(box("TxtU")->text(), QStringLiteral("380"));
    QCOMPARE(box("TxtAl")->text(), QStringLiteral("4.34"));
    QVERIFY(qobject_cast<QAbstractButton*>(control("OptBClass"))->isChecked());
    // A fresh window has no earlier step to go back to.
    QVERIFY(!control("CmdBack")->isEnabled());
  }

  // The close box and "打开数据库(&O)" ask before what was typed goes: No
  // keeps the window with every value; a window as loaded goes unasked.
  void typedInputIsNotDroppedUnasked_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("change");
    QTest::newRow("close box, a box typed") << "close" << "box";
    QTest::newRow("close box, an option chosen") << "close" << "option";
    QTest::newRow("打开数据库, a box typed") << "Command2" << "box";
    QTest::newRow("打开数据库, the tick") << "Command2" << "tick";
  }
  void typedInputIsNotDroppedUnasked() {
    QFETCH(QString, how);
    QFETCH(QString, change);
    auto leave = [&] {
      if (how == "close")
        w_->close();
      else
        click("Command2");
    };
    // Untouched, or changed and changed back: no question.
    type("TxtU", QStringLiteral("660"));
    type("TxtU", QStringLiteral("380"));
    leave();
    QCOMPARE(dialogs_->log, QStringList());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Windows().isLoaded(window_names::kInData));

    // The window was unloaded above; a new one is loaded and shown for the second half.
    w_ = InputWindow();
    Windows().show(window_names::kInData);
    if (change == "box")
      type("TxtD1", QStringLiteral("21"));
    else if (change == "option")
      click("OptFClass");
    else
      click("CheYouXiao2");
    // Copied before leaving, so the window must keep the record as it was when the user says No.
    const DesignInput typed = Session().input;
    // No to the discard question.
    dialogs_->answers << false;
    leave();
    QCOMPARE(dialogs_->log, QStringList{"ask: 输入的数据将会丢失，确定要关闭本窗口吗？"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Even after the posted deletions run, the same window is still the loaded one.
    QVERIFY(Windows().loadedWindow(window_names::kInData) == w_);
    QVERIFY(w_->isVisible());
    QVERIFY(Session().input == typed);
  }

  // Each sketch names the dimensions of the white boxes of its shape.
  void sketchesNameTheirBoxes() {
    // Captures the symbol just before a trailing "=" in a caption: a caption ending in "hs0 ="
    // gives "hs0".
    const QRegularExpression symbol(QStringLiteral("([A-Za-z][A-Za-z0-9]*)\\s*=\\s*$"));
    auto symbolOf = [&](std::string_view control) {
      return symbol.match(QString::fromUtf8(InputWindowModel::FindControl(control)->caption)).captured(1);
    };
    struct Page {
      int page;
      QStringList options;
    };
    const Page pages[] = {
        {2, {"OptDinglx", "OptDingpd", "OptDingPK", "OptDingXK"}},
        {3, {"OptZhuanlx", "OptZhuanXK", "OptZhuanpd", "OptZhuanTx(0)", "OptZhuanTx(1)", "OptZhuanTx(2)", "OptZhuanyx"}},
        {4, {"OptShuanDanli", "OptShuanli", "OptShuanDanYuan", "OptShuanYuan"}},
    };
    for (const Page& p : pages) {
      for (const QString& option : p.options) {
        click(qPrintable(option));
        // The sketch is looked for among the children of the option's parent widget.
        QWidget* column = control(qPrintable(option))->parentWidget();
        auto* sketch = column->findChild<SketchView*>();
        QVERIFY2(sketch, qPrintable(option));
        const QStringList drawn = SketchSymbols(sketch->sketch());
        for (const InputFieldInfo& f : DesignInput::Fields()) {
          const InputControlInfo* info = InputWindowModel::FindControl(f.control);
          // Only enabled boxes of the page the option sits on have to appear in its sketch.
          if (info->page != p.page || !w_->model().IsEnabled(f.control)) continue;
          // White for every stator shape, but no dimension of a parallel-sided body.
          if (f.control == "Txtbs1" && (option == "OptDingPK" || option == "OptDingXK")) continue;
          // On failure the message names both the option and the symbol missing from its sketch.
          QVERIFY2(drawn.contains(symbolOf(f.control)),
                   qPrintable(option + QStringLiteral(": ") + symbolOf(f.control)));
        }
      }
    }
    const QStringList ring = SketchSymbols(Sketch::EndRing);
    // The end-ring boxes sit beside the slot shapes and are checked against the end-ring sketch
    // instead.
    for (auto name : {"TxtDri", "TxtDre", "Txtlr", "Txthr"}) QVERIFY2(ring.contains(symbolOf(name)), name);
  }

  // "绕组(&R)" (F5) and the toolbar open the window; the mouse writes the hints.
  void openedFromTheMainWindow() {
    Windows().reset();
    // The windows from init() are deleted before the main window is registered, so the input
    // window is loaded by the menu action and not by init().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RegisterInputWindow();
    Windows().add(window_names::kMain, [] { return new MainWindow; });
    auto* main = Windows().window<MainWindow>(window_names::kMain);
    QVERIFY(main);
    QAction* wire = main->findChild<QAction*>(QStringLiteral("mnuWire"));
    QVERIFY(wire);
    QCOMPARE(wire->shortcut(), QKeySequence(Qt::Key_F5));
    // Triggering the action loads the input window and shows it.
    wire->trigger();
    w_ = qobject_cast<FrmInData*>(Windows().loadedWindow(window_names::kInData));
    QVERIFY(w_ && w_->isVisible());
    type("TxtD1", QStringLiteral("21"));
    w_->hide();
    // The toolbar key shows the same hidden window again, with the text typed before it was
    // hidden.
    main->runToolbarKey(QStringLiteral("wirea"));
    QVERIFY(w_->isVisible());
    QCOMPARE(box("TxtD1")->text(), QStringLiteral("21"));  // shown again with its values

    QMouseEvent overTabs(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // A mouse move over the current tab page sets the main window's hint for the tabs.
    QApplication::sendEvent(w_->tabs()->currentWidget(), &overTabs);
    QCOMPARE(main->statusHint(), QString::fromUtf8(InputWindowTexts::tabsHint.data(), InputWindowTexts::tabsHint.size()));
    QMouseEvent overWindow(QEvent::MouseMove, QPointF(2, w_->height() - 2), QPointF(2, w_->height() - 2),
                           Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // A move 2 pixels from the window's bottom-left corner sets the window's own hint.
    QApplication::sendEvent(w_, &overWindow);
    QCOMPARE(main->statusHint(), QString::fromUtf8(InputWindowTexts::windowHint.data(), InputWindowTexts::windowHint.size()));
  }

  // The help file describes this window, and the design road links to it.
  void helpHasTheWindowTopic() {
    // The help file is found relative to the test data folder given by MERIVANT_TEST_DATA.
    QFile file(QStringLiteral(MERIVANT_TEST_DATA "/../../help/Merivant.hlp"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto topics = ParseHelpFile(std::string_view(bytes.constData(), size_t(bytes.size())));
    QVERIFY(topics);
    auto topic = [&](std::string_view id) {
      // Returns topics->end() when no topic has the id.
      return std::find_if(topics->begin(), topics->end(), [&](const HelpTopic& t) { return t.id == id; });
    };
    QVERIFY(topic("inputwindow") != topics->end());
    QCOMPARE(topic("inputwindow")->title, Str("设计输入窗口"));
    // The road topic's HTML must link to the window's topic by its id.
    QVERIFY(topic("road")->html.find("href=\"#inputwindow\"") != std::string::npos);
  }

  void shotEachPage() {
    const QString folder = qEnvironmentVariable("MERIVANT_SHOT_DIR");
    // Saving pictures is optional; without the variable the test is reported as skipped, not
    // failed.
    if (folder.isEmpty()) QSKIP("MERIVANT_SHOT_DIR not set");
    // Filled through the model, so every page shows values without typing.
    for (const Entry& e : kMotor) w_->model().SetText(e.box, e.text);
    for (int page = 0; page < w_->tabs()->count(); ++page) {
      w_->tabs()->setCurrentIndex(page);
      // The page switch is painted before grab() takes the picture.
      QCoreApplication::processEvents();
      QVERIFY(w_->grab().save(QStringLiteral("%1/frm_in_data_%2.png").arg(folder).arg(page)));
    }
    // The sketches at twice their size, to read their dimensions.
    const QSize cell(264, 252);
    // Six cells across and three down, so the sheet has room for 18 sketches.
    QImage sheet(cell.width() * 6, cell.height() * 3, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    // Sketch k goes into column k % 6 and row k / 6: k = 7 lands in the cell whose corner is at
    // (264, 252).
    for (int k = 0; k <= int(Sketch::Motor); ++k)
      PaintSketch(painter, Sketch(k), QRectF(QPointF((k % 6) * cell.width(), (k / 6) * cell.height()), cell));
    painter.end();
    QVERIFY(sheet.save(folder + QStringLiteral("/sketches.png")));
  }
};

// The test class declares Q_OBJECT in this file, so the moc output included below is needed for it
// to build.
QTEST_MAIN(FrmInDataTest)
#include "frm_in_data_test.moc"
