// The lamination window driven as a designer drives it: main quantities
// typed by keys, shapes clicked, "确定(&Q)", and the hand-over to the design
// input window. Run offscreen.

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPrinter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "gui/shell/report_printer.h"
#include "gui/tools/frm_sheet.h"
#include "gui/winding/frm_in_data.h"
#include "shell/shell_help_file.h"
#include "tool_session.h"

using namespace merivant;
using namespace merivant::gui;

namespace {

// The main quantities of a 4-pole motor, in the order of the window.
const Pair kMotor[] = {{"TxtD1", "21"}, {"TxtDi1", "13.6"}, {"Txtg", "0.035"}, {"TxtDi2", "8"},
                       {"TxtS1", "36"}, {"TxtS2", "32"},    {"Txtp", "4"}};

}  // namespace

// Qt Test fixture for the lamination window. Qt Test runs init before each test function and
// before each data row, and cleanup after it, so every test works on newly opened windows. The
// tests share only the session and the window pointer.
class FrmSheetTest : public QObject {
  Q_OBJECT

  ToolWindowSession session_;
  // Set by init and not deleted here. cleanup's UnloadAll resets the window registry, so this
  // pointer must not be used after cleanup.
  FrmSheet* w_ = nullptr;

  // TypeInto selects and backspaces before typing, so this overwrites any earlier text. Focus is
  // left on Txtp, the last box in kMotor.
  void typeMotor() {
    for (const Pair& p : kMotor) TypeInto(w_, p.box, QString::fromUtf8(p.text));
  }

  // QCOMPARE inside a helper returns only from the helper. On a mismatch the calling test keeps
  // running to its end but is still reported as failed.
  void expect(std::initializer_list<Pair> boxes) {
    for (const Pair& p : boxes) QCOMPARE(BoxText(w_, p.box), QString::fromUtf8(p.text));
  }

 private Q_SLOTS:
  // The "sheet" toolbar key opens the window. open unloads all windows first, so nothing typed in
  // the previous test survives. It returns null unless the window is shown and active.
  void init() {
    w_ = session_.open<FrmSheet>("sheet", window_names::kSheet);
    QVERIFY(w_);
  }

  // Unloads every window and drops the recording dialogs, so the next init starts with an empty
  // shown list.
  void cleanup() {
    session_.close();
  }

  // Enter walks the main quantities to "确定(&Q)", whose Enter recommends.
  void typedQuantitiesAreRecommended() {
    // Checks the window's starting state: its title, the first page, and focus in TxtD1.
    QCOMPARE(w_->windowTitle(), QStringLiteral("冲片设计"));
    QCOMPARE(w_->tabs()->currentIndex(), 0);
    QCOMPARE(FocusedName(), QStringLiteral("TxtD1"));
    // The focus check at the top of each pass tests where the previous Enter moved the focus, so
    // the loop checks the whole Enter order of the main quantities.
    for (const Pair& p : kMotor) {
      QCOMPARE(FocusedName(), QString::fromLatin1(p.box));
      QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(p.text));
      PressEnter(w_, p.box);
    }
    // After Enter in Txtp, the focus must land on the OK button.
    QCOMPARE(FocusedName(), QStringLiteral("CmdOK"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // On failure, the dialog log is printed so the unexpected message can be read.
    QVERIFY2(session_.dialogs().shown.isEmpty(), qPrintable(session_.dialogs().log.join('\n')));
    // Txtbs2 and Txtb02s stay empty with the default shapes. The rows below fill them only after
    // OptDingpd or CheYouXiao2 is clicked.
    expect({{"Txtb01", "0.28"}, {"Txths0", "0.11"}, {"Txths1", "0.12"}, {"Txtrs", "0.16"},
            {"Txths2", "0.51"}, {"Txtbs1", "0.23"}, {"Txtb02", "0.12"}, {"Txthr0", "0.13"},
            {"Txtr1", "0.08"},  {"Txthr1", "0.08"}, {"Txthr2", "0.42"}, {"Txtr2", "0.05"},
            {"Txtbs2", ""},     {"Txtb02s", ""}});
  }

  // Each row lists controls to click in order, then "box=text" checks. Nothing after the '=' means
  // the box must have been emptied.
  void shapesWriteTheirBoxes_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("expected");  // box=text
    QTest::newRow("stator flat bottom") << QStringList{"OptDingpd"}
                                        << QStringList{"Txtbs1=0.24", "Txths2=0.64", "Txtbs2=0.35",
                                                       "Txtrs=", "Txtb02=0.12"};
    QTest::newRow("stator oblique") << QStringList{"OptDingXK"}
                                    << QStringList{"Txtbs=0.35", "Txtb01=0.22", "Txthr0=0.13"};
    QTest::newRow("rotor T") << QStringList{"OptZhuanTx"}
                             << QStringList{"Txthr1=0.17", "Txthr2=0.13", "Txthr3=0.28", "Txtbr1=0.28",
                                            "Txtbr2=0.35", "Txtbr3=0.21", "Txtbr4=0.13", "Txtr1="};
    QTest::newRow("rotor oblique") << QStringList{"OptZhuanXK"}
                                   << QStringList{"Txthr1=0.17", "Txthr2=0.38", "Txtbr1=0.09", "Txtr2=0.18"};
    QTest::newRow("rotor round") << QStringList{"OptZhuanyx"} << QStringList{"Txtr2=0.08", "Txthr1="};
    QTest::newRow("single-double pear")
        << QStringList{"CheYouXiao2"}
        << QStringList{"Txtb02s=0.12", "Txtr0s=0.16", "Txth0s=0.21", "Txth1s=0.59", "Txtr1s=0.32",
                       "Txtr2s=0.16", "Txthr2s=1.1", "Txtb02=", "Txthr0="};
    // The tick comes first, so the double-cage frame is enabled before its round option is
    // clicked.
    QTest::newRow("single-double round")
        << QStringList{"CheYouXiao2", "OptShuanDanYuan"}
        << QStringList{"Txth1s=0.63", "Txtr2s=0.24", "Txtr1s=", "Txthr2s=", "Txthr0="};
  }

  // Types the motor, applies the row's clicks, then presses OK. The recommendation must match the
  // shapes selected at that moment.
  void shapesWriteTheirBoxes() {
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, expected);
    typeMotor();
    for (const QString& name : clicks) ClickOn(w_, qPrintable(name));
    ClickOn(w_, "CmdOK");
    QVERIFY(session_.dialogs().shown.isEmpty());
    for (const QString& pair : expected) {
      // For example, "Txtrs=" splits into "Txtrs" and an empty string, so the check expects an
      // empty box.
      const QStringList parts = pair.split(QLatin1Char('='));
      QCOMPARE(BoxText(w_, qPrintable(parts[0])), parts[1]);
    }
  }

  // Each row types one bad value over the motor, names the exact refusal text, and expects the
  // focus on that box.
  void mainQuantitiesAreChecked_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty D1") << "TxtD1" << "" << "定子直径D1输入错误或没有输入,请重新输入";
    QTest::newRow("air gap above 0.5") << "Txtg" << "0.51" << "气隙尺寸g输入错误或没有输入，请重新输入";
    QTest::newRow("odd poles") << "Txtp" << "5" << "极数p输入错误或没有输入,应输入偶数,请重新输入";
    QTest::newRow("no rotor slots") << "TxtS2" << "0" << "转子槽数Q2输入错误或没有输入，请重新输入";
  }

  void mainQuantitiesAreChecked() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, message);
    typeMotor();
    TypeInto(w_, qPrintable(name), text);
    // The page is switched away from the first one to show that a refusal leaves the page as it
    // was.
    w_->tabs()->setCurrentIndex(2);
    ClickOn(w_, "CmdOK");
    ExpectOneMessage(session_.dialogs(), w_, MessageIcon::Exclamation, message, name);
    QCOMPARE(w_->tabs()->currentIndex(), 2);  // the main quantities lie outside the pages
    // Txtb01 still being empty shows that a refused OK recommends nothing.
    QCOMPARE(BoxText(w_, "Txtb01"), QString());
  }

  // A 4-pole 5.5 kW motor with 36/32 slots on a 4.8 cm rotor bore: the pear
  // rotor's bottom radius would be -0.1. Its stator, which the rotor bore
  // does not touch, is written; the rotor's boxes are emptied, also of the
  // slot recommended before for a larger bore, so that "试算(&S)" hands none
  // of it over.
  void impossibleRotorSlotIsRefusedAlone() {
    // The first OK uses the 8 cm rotor bore, so the rotor slot is recommended and then checked at
    // the next line.
    typeMotor();
    ClickOn(w_, "CmdOK");
    expect({{"Txtr2", "0.05"}, {"Txthr0", "0.13"}});
    TypeInto(w_, "Txtg", QStringLiteral("0.04"));
    // Only g and Di2 change, so the stator values stay the same as before.
    TypeInto(w_, "TxtDi2", QStringLiteral("4.8"));
    ClickOn(w_, "CmdOK");
    // The refusal puts the cursor in TxtDi2, the box that can cure it.
    ExpectOneMessage(session_.dialogs(), w_, MessageIcon::Exclamation,
                     QStringLiteral("转子槽形尺寸r2计算值不大于零，请检查“输入参数”的数据，请重新输入"
                                    "（定子槽形尺寸已填入“定子槽形”页）"),
                     QStringLiteral("TxtDi2"));
    // The stator boxes keep the values from the first OK, and every rotor box is emptied.
    expect({{"Txtb01", "0.28"}, {"Txths0", "0.11"}, {"Txths1", "0.12"}, {"Txtrs", "0.16"},
            {"Txths2", "0.51"}, {"Txtbs1", "0.23"}, {"Txtb02", ""}, {"Txthr0", ""},
            {"Txtr1", ""}, {"Txthr1", ""}, {"Txthr2", ""}, {"Txtr2", ""}});
    // The list is cleared so the next ExpectOneMessage counts only the message from the CmdShiSuan
    // click.
    session_.dialogs().shown.clear();
    ClickOn(w_, "CmdShiSuan");
    ExpectOneMessage(session_.dialogs(), w_, MessageIcon::None, QStringLiteral("数据不合理，请先调整。"),
                     QStringLiteral("Txthr0"));
    FrmInData* input = Windows().window<FrmInData>(window_names::kInData);
    // The input window either was never created, or is hidden and received no Txtr2.
    QVERIFY(!input || (!input->isVisible() && input->box("Txtr2")->text().isEmpty()));
    TypeInto(w_, "TxtDi2", QStringLiteral("8"));
    ClickOn(w_, "CmdOK");
    // The list holds only the message from the CmdShiSuan click. A size of 1 therefore means this
    // OK, with the 8 cm bore back in place, showed nothing new.
    QCOMPARE(session_.dialogs().shown.size(), 1);
    QVERIFY(!BoxText(w_, "Txtr2").isEmpty() && !BoxText(w_, "Txthr0").isEmpty());
  }

  // The cursor of a refusal lands in a main quantity that can cure it: the
  // designer types a new value over the selected text and "确定(&Q)" then
  // recommends the whole lamination.
  void refusalLeadsToABoxThatCuresIt_data() {
    // The rows give the clicks, the "box=text" changes typed over the motor, the refusal text, the
    // box that must receive the focus, and a value that removes the refusal.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("change");  // box=text
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("cure");
    // Six poles on the 13.6 cm bore: the rule's stator tooth is wider than
    // the slot pitch, and no stator slot exists whatever D1.
    QTest::newRow("tooth fills the pitch")
        << QStringList{"OptDingpd"} << QStringList{"Txtp=6"}
        << "按经验公式计算的定子齿宽1.25厘米不小于定子内径处的槽距1.19厘米，无法推荐定子槽形尺寸，"
           "可在数据输入窗口中直接输入槽形尺寸"
        << "TxtDi1" << "11";
    // For example, with D1 cut to 16 the stator slot is refused with focus on TxtD1. Typing 21,
    // the motor's own value, lets OK pass.
    QTest::newRow("stator depth")
        << QStringList{} << QStringList{"TxtD1=16"}
        << "定子槽形尺寸rs计算值不大于零，请检查“输入参数”的数据，请重新输入" << "TxtD1" << "21";
    QTest::newRow("pear rotor r1")
        << QStringList{} << QStringList{"TxtDi1=12.4", "Txtp=6", "TxtDi2=7"}
        << "转子槽形尺寸r1计算值不大于零，请检查“输入参数”的数据，请重新输入（定子槽形尺寸已填入“定子槽形”页）"
        << "TxtDi1" << "10";
    // Six poles on an 11.2 cm bore: no rotor bore gives the T slot both a
    // body and a bottom, a smaller bore does.
    QTest::newRow("T rotor without room")
        << QStringList{"OptZhuanTx"}
        << QStringList{"TxtD1=17.5", "TxtDi1=11.2", "Txtg=0.041", "TxtDi2=5.6", "TxtS1=36", "TxtS2=33", "Txtp=6"}
        << "转子槽形尺寸br4计算值不大于零，请检查“输入参数”的数据，请重新输入（定子槽形尺寸已填入“定子槽形”页）"
        << "TxtDi1" << "8";
    QTest::newRow("double cage r0")
        << QStringList{"CheYouXiao2"} << QStringList{"TxtS2=1000"}
        << "转子槽形尺寸r0计算值不大于零，请检查“输入参数”的数据，请重新输入（定子槽形尺寸已填入“定子槽形”页）"
        << "TxtS2" << "32";
  }

  // The changes are typed before the clicks, so the shape is chosen against the changed quantities
  // just before OK.
  void refusalLeadsToABoxThatCuresIt() {
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, change);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, cure);
    typeMotor();
    for (const QString& pair : change) {
      const QStringList parts = pair.split(QLatin1Char('='));
      TypeInto(w_, qPrintable(parts[0]), parts[1]);
    }
    for (const QString& name : clicks) ClickOn(w_, qPrintable(name));
    ClickOn(w_, "CmdOK");
    // ExpectOneMessage also checks that the focused box's whole text is selected. That is why the
    // keys at the next step replace the text instead of adding to it.
    ExpectOneMessage(session_.dialogs(), w_, MessageIcon::Exclamation, message, focus);
    session_.dialogs().shown.clear();
    QTest::keyClicks(QApplication::focusWidget(), cure);
    // Proves the old value was fully overwritten, not appended to.
    QCOMPARE(BoxText(w_, qPrintable(focus)), cure);
    ClickOn(w_, "CmdOK");
    // No message after the cure means the whole lamination was recommended.
    QVERIFY2(session_.dialogs().shown.isEmpty(), qPrintable(session_.dialogs().log.join('\n')));
  }

  // The keyboard alone reaches every control: Tab stops on the selected
  // option of each group and on the tick, the arrows choose another option,
  // Space ticks.
  void keyboardReachesEveryControl() {
    // Sends Tab to whichever widget holds the focus, so each step follows the window's own tab
    // order.
    auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    // From Txtp, the last main quantity, Tab must go to the two buttons and then to the stator
    // options.
    w_->box("Txtp")->setFocus();
    tab();
    QCOMPARE(FocusedName(), QStringLiteral("CmdOK"));
    tab();
    QCOMPARE(FocusedName(), QStringLiteral("CmdCls"));
    tab();
    QCOMPARE(FocusedName(), QStringLiteral("OptDinglx"));
    // Right moves within the radio group and also checks the option. Both the button and the model
    // must agree on the choice.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(FocusedName(), QStringLiteral("OptDingpd"));
    QVERIFY(IsChecked(w_, "OptDingpd") && w_->model().IsSelected("OptDingpd"));
    // Choosing the flat bottom turns Txtbs2 white and Txtrs grey.
    QVERIFY(IsWhite(w_, "Txtbs2") && !IsWhite(w_, "Txtrs"));
    tab();
    QCOMPARE(FocusedName(), QStringLiteral("Txths0"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(FocusedName(), QStringLiteral("OptDingpd"));
    // Tab from the last stator box also brings the rotor page (index 1) to the front.
    w_->box("Txtbs2")->setFocus();
    tab();
    QCOMPARE(FocusedName(), QStringLiteral("OptZhuanlx"));
    QCOMPARE(w_->tabs()->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QVERIFY(IsChecked(w_, "OptZhuanXK") && w_->model().IsSelected("OptZhuanXK"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QVERIFY(IsChecked(w_, "OptZhuanlx") && w_->model().IsSelected("OptZhuanlx"));
    // Tab from Txtr2 moves to the double-cage tick and brings page 2 to the front.
    w_->box("Txtr2")->setFocus();
    tab();
    QCOMPARE(FocusedName(), QStringLiteral("CheYouXiao2"));
    QCOMPARE(w_->tabs()->currentIndex(), 2);
    // Space ticks the box. The model reports a double cage and the single-cage frame is disabled.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(w_->model().DoubleCage() && !w_->control("FrmZhuanzipan")->isEnabled());
    tab();
    QCOMPARE(FocusedName(), QStringLiteral("OptShuanDanli"));
    // From the last double-cage box, Tab goes through the remaining buttons and wraps round to
    // TxtD1.
    w_->box("Txthr2s")->setFocus();
    for (const char* name : {"Command1", "CmdShiSuan", "CmdEnd", "TxtD1"}) {
      tab();
      QCOMPARE(FocusedName(), QString::fromLatin1(name));
    }
  }

  // Shapes and the tick change only white and grey boxes and descriptions.
  void shapesAndTickShowTheirState() {
    // Reads the text of a control that must be a QLabel.
    auto label = [&](const char* name) { return qobject_cast<QLabel*>(w_->control(name))->text(); };
    QVERIFY(IsChecked(w_, "OptDinglx") && IsChecked(w_, "OptZhuanlx") && IsChecked(w_, "OptShuanDanli"));
    QVERIFY(label("Label1").startsWith(QStringLiteral("    常用于散嵌绕组。特点:\n1.半闭口槽")));
    // The default rotor description must have 15 lines.
    QCOMPARE(label("Label5").split(QLatin1Char('\n')).size(), 15);
    // Txtrs is typed before the flat bottom is chosen, to show that disabling a box keeps its
    // text.
    TypeInto(w_, "Txtrs", QStringLiteral("0.4"));
    ClickOn(w_, "OptDingpd");
    QVERIFY(!w_->box("Txtrs")->isEnabled() && !IsWhite(w_, "Txtrs"));
    QCOMPARE(BoxText(w_, "Txtrs"), QStringLiteral("0.4"));
    QVERIFY(IsWhite(w_, "Txtbs2"));
    QVERIFY(label("Label1").startsWith(QStringLiteral("    常用于极数较多的散嵌绕组。")));
    ClickOn(w_, "OptZhuanTx");
    QVERIFY(IsWhite(w_, "Txtbr4") && !IsWhite(w_, "Txtr1"));
    ClickOn(w_, "OptShuanYuan");
    QVERIFY(!IsWhite(w_, "Txtr1s") && IsWhite(w_, "Txtr0s"));
    ClickOn(w_, "CheYouXiao2");
    QVERIFY(!w_->control("FrmZhuanzipan")->isEnabled());
    // IsWhite reads the Disabled colour group of a disabled box. This checks that Txtbr4 keeps its
    // white base inside the disabled frame.
    QVERIFY(IsWhite(w_, "Txtbr4"));  // keeps its white inside the grey frame
    QVERIFY(w_->control("FraShuang")->isEnabled());
    // Enter from the last stator box skips the locked single-cage page.
    ClickOn(w_, "OptDingXK");
    TypeInto(w_, "Txtbs", QStringLiteral("0.5"));
    PressEnter(w_, "Txtbs");
    QCOMPARE(FocusedName(), QStringLiteral("CheYouXiao2"));
    QCOMPARE(w_->tabs()->currentIndex(), 2);
    // Unticking the box must enable the single-cage frame again.
    ClickOn(w_, "CheYouXiao2");
    QVERIFY(w_->control("FrmZhuanzipan")->isEnabled());
  }

  // Clearing empties each main quantity, but the recommended slot value in Txtb01 stays.
  void clearEmptiesOnlyTheMainQuantities() {
    typeMotor();
    ClickOn(w_, "CmdOK");
    ClickOn(w_, "CmdCls");
    for (const Pair& p : kMotor) QCOMPARE(BoxText(w_, p.box), QString());
    QCOMPARE(BoxText(w_, "Txtb01"), QStringLiteral("0.28"));
  }

  // For example, in TxtD1 the '-', the second '.' and the 'a' are dropped from "2-1.5.a", leaving
  // "21.5". The integer box Txtp keeps only the digits of "4.0e", giving "40".
  void keysAreFiltered_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("decimal") << "TxtD1" << "2-1.5.a" << "21.5";
    QTest::newRow("integer") << "Txtp" << "4.0e" << "40";
    QTest::newRow("slot box") << "Txthr0" << "0.1,2" << "0.12";
  }

  void keysAreFiltered() {
    QFETCH(QString, name);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    TypeInto(w_, qPrintable(name), keys);
    QCOMPARE(BoxText(w_, qPrintable(name)), text);
    // The model must hold exactly the filtered text shown in the box.
    QCOMPARE(QString::fromStdString(w_->model().Text(name.toStdString())), text);
  }

  // name is the box that gets "0.049" typed into it, or empty to type nothing. refused is the box
  // that must receive the focus with the refusal.
  void handOverRefusal_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("name");  // typed "0.049", or empty: nothing typed
    QTest::addColumn<QString>("refused");
    // Without OK the slot boxes are empty, and the refusal points at Txths0.
    QTest::newRow("before recommending") << QStringList{} << "" << "Txths0";
    QTest::newRow("just below 0.05") << QStringList{"CmdOK"} << "Txths1" << "Txths1";
    QTest::newRow("negative rotor radius") << QStringList{"CmdOK"} << "Txtr2" << "Txtr2";
  }

  void handOverRefusal() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, name);
    QFETCH(QString, refused);
    typeMotor();
    for (const QString& c : clicks) ClickOn(w_, qPrintable(c));
    if (!name.isEmpty()) TypeInto(w_, qPrintable(name), QStringLiteral("0.049"));
    // The hand-over is tried from page 3, away from the refused box's page.
    w_->tabs()->setCurrentIndex(3);
    ClickOn(w_, "CmdShiSuan");
    ExpectOneMessage(session_.dialogs(), w_, MessageIcon::None, QStringLiteral("数据不合理，请先调整。"), refused);
    // After a refusal, the lamination window stays open and the input window is not shown.
    QVERIFY(w_->isVisible());
    FrmInData* input = Windows().window<FrmInData>(window_names::kInData);
    QVERIFY(!input || !input->isVisible());
  }

  // The lamination lands in the design input window, which is shown; the
  // lamination window is gone.
  void handOverLandsInTheInputWindow_data() {
    // selected lists the input window's controls that must be checked. expected lists "box=text"
    // checks on that window.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("selected");  // on the input window
    QTest::addColumn<QStringList>("expected");  // box=text on the input window
    // "OptZhuanTx(0)" is the input window's control name as it stands.
    QTest::newRow("flat bottom, T") << QStringList{"OptDingpd", "OptZhuanTx"}
                                    << QStringList{"OptDingpd", "OptZhuanTx(0)"}
                                    << QStringList{"TxtD1=21", "Txtp=4", "Txtbs2=0.35", "Txthr3=0.28",
                                                   "Txtbr4=0.13", "Txtrs="};
    QTest::newRow("double cage") << QStringList{"OptDingPK", "CheYouXiao2", "OptShuanli"}
                                 << QStringList{"OptDingPK", "CheYouXiao2", "OptShuanli", "OptZhuanlx"}
                                 << QStringList{"Txtbs=0.35", "Txtb01=0.35", "Txthr2s=1.1",
                                                "Txtr0s=0.16", "Txthr0="};
  }

  void handOverLandsInTheInputWindow() {
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, selected);
    QFETCH(QStringList, expected);
    typeMotor();
    for (const QString& c : clicks) ClickOn(w_, qPrintable(c));
    ClickOn(w_, "CmdOK");
    ClickOn(w_, "CmdShiSuan");
    QVERIFY2(session_.dialogs().shown.isEmpty(), qPrintable(session_.dialogs().log.join('\n')));
    // Deferred deletions are run so that isLoaded reflects the closed lamination window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Windows().isLoaded(window_names::kSheet));
    FrmInData* input = InputWindow();
    QVERIFY(input && input->isVisible());
    for (const QString& name : selected) {
      // A null or unchecked button fails with its name in the message.
      auto* button = qobject_cast<QAbstractButton*>(input->control(name.toStdString()));
      QVERIFY2(button && button->isChecked(), qPrintable(name));
    }
    for (const QString& pair : expected) {
      const QStringList parts = pair.split(QLatin1Char('='));
      QCOMPARE(input->box(parts[0].toStdString())->text(), parts[1]);
    }
    // Opened again, the lamination window starts from its defaults.
    QVERIFY(Windows().show(window_names::kSheet));
    QCOMPARE(BoxText(LaminationWindow(), "TxtD1"), QString());
  }

  void statusHintOverTheWindowSurface() {
    auto* main = Windows().window<MainWindow>(window_names::kMain);
    // The event is placed at (2, 2) in the window's coordinates, with the matching global point.
    QMouseEvent overSurface(QEvent::MouseMove, QPointF(2, 2), w_->mapToGlobal(QPointF(2, 2)),
                            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Confirms no child lies at that point, so the event reaches the window's own surface.
    QVERIFY(!w_->childAt(2, 2));
    QApplication::sendEvent(w_, &overSurface);
    // The hover sets the main window's status hint.
    QCOMPARE(main->statusHint(),
             QStringLiteral("请将输入参数处的数据修改为您所需要的参数，务必准确无误！确认后可按<确定>即可"));
  }

  void printsTheWindowImage() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    // The factory makes every print go to a PDF file inside the temporary folder.
    SetPrinterFactory([pdf] {
      auto printer = std::make_unique<QPrinter>();
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(pdf);
      return printer;
    });
    ClickOn(w_, "CmdEnd");
    // The factory is cleared before the checks, so a failed QVERIFY cannot leave it pointing at a
    // folder that QTemporaryDir removes when the test returns.
    SetPrinterFactory({});
    QVERIFY(QFileInfo(pdf).size() > 0);
    QVERIFY(session_.dialogs().shown.isEmpty());
  }

  // Each tool window has its help topic, listed in the contents.
  void helpHasTheToolTopics() {
    // The help file is found relative to the MERIVANT_TEST_DATA folder.
    QFile file(QStringLiteral(MERIVANT_TEST_DATA "/../../help/Merivant.hlp"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto topics = ParseHelpFile(std::string_view(bytes.constData(), size_t(bytes.size())));
    QVERIFY(topics && !topics->empty());
    // The first parsed topic is taken as the contents page.
    const std::string& contents = topics->front().html;
    const std::pair<const char*, const char*> kTopics[] = {
        {"lamination", "冲片设计"}, {"endring", "端环设计"}, {"slotfill", "槽满率计算"}, {"wirediameter", "线径换算"}};
    for (const auto& [id, title] : kTopics) {
      auto topic = std::find_if(topics->begin(), topics->end(), [&](const HelpTopic& t) { return t.id == id; });
      QVERIFY2(topic != topics->end(), id);
      QCOMPARE(QString::fromStdString(topic->title), QString::fromUtf8(title));
      // The contents must contain a link of the form href="#id" to each tool topic.
      QVERIFY2(contents.find("href=\"#" + std::string(id) + "\"") != std::string::npos, id);
    }
  }

  void shotEachPage() {
    // Without the variable the test is skipped. SaveShot would also save nothing.
    if (qEnvironmentVariable("MERIVANT_SHOT_DIR").isEmpty()) QSKIP("MERIVANT_SHOT_DIR not set");
    typeMotor();
    ClickOn(w_, "CmdOK");
    // Saves one picture per page, taken after OK has filled the recommended values.
    for (int page = 0; page < w_->tabs()->count(); ++page) {
      w_->tabs()->setCurrentIndex(page);
      SaveShot(w_, QStringLiteral("frm_sheet_%1.png").arg(page));
    }
  }
};

QTEST_MAIN(FrmSheetTest)
#include "frm_sheet_test.moc"
