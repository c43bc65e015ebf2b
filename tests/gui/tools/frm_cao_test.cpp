// The slot-fill calculator: a slot typed in by keys, the empty quantity
// solved, the refusals, and the slot taken from the design input window.
// Run offscreen.


#include "gui/tools/frm_cao.h"
#include "gui/winding/frm_in_data.h"
#include "tool_session.h"

using namespace merivant;
using namespace merivant::gui;

// init opens a fresh calculator through the tool session for every test, and cleanup closes it
// again, so no box values carry from one test to the next.
class FrmCaoTest : public QObject {
  Q_OBJECT

  ToolWindowSession session_;
  FrmCao* w_ = nullptr;

  // "box=text" pairs typed in order.
  void typeAll(const QStringList& pairs) {
    for (const QString& pair : pairs) {
      // Each pair needs an '='; the box name is the text before it, and the typed text must itself
      // contain no '='.
      const QStringList parts = pair.split(QLatin1Char('='));
      TypeInto(w_, qPrintable(parts[0]), parts[1]);
    }
  }

 private Q_SLOTS:
  void init() {
    // The window is opened by the menu name "mnuCao" under the registry name window_names::kCao;
    // the title check confirms the right window came up.
    w_ = session_.open<FrmCao>("mnuCao", window_names::kCao);
    QVERIFY(w_);
    QCOMPARE(w_->windowTitle(), QStringLiteral("槽满率计算"));
  }

  void cleanup() {
    session_.close();
  }

  // Each row picks a slot-shape option and types its boxes in order, leaving one of TxtZa, TxtDm
  // and TxtLv empty. That box must then read the given text.
  void solvesTheEmptyQuantity_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("solved");
    QTest::addColumn<QString>("text");
    const QStringList pear{"Txths2=1.5", "Txtbs1=0.7", "Txtrs=0.4"};
    QTest::newRow("pear fill") << "OptDinglx" << pear + QStringList{"TxtZa=40", "TxtDm=1.2"} << "TxtLv"
                               << "46.39";
    QTest::newRow("pear diameter") << "OptDinglx" << pear + QStringList{"TxtZa=40", "TxtLv=75"} << "TxtDm"
                                   << "1.525";
    QTest::newRow("pear count") << "OptDinglx" << pear + QStringList{"TxtDm=1.2", "TxtLv=75"} << "TxtZa"
                                << "65";
    // A count of 32767 is still accepted; the refusal rows show that 32768 is turned down.
    QTest::newRow("largest count") << "OptDinglx" << pear + QStringList{"TxtZa=32767", "TxtDm=1.2"} << "TxtLv"
                                   << "38005";
    QTest::newRow("flat bottom") << "OptDingpd"
                                 << QStringList{"Txths2=1.6", "Txtbs1=0.7", "Txtbs2=0.9", "TxtZa=40",
                                                "TxtDm=1.2"}
                                 << "TxtLv" << "50.23";
    QTest::newRow("open slot") << "OptDingPK"
                               << QStringList{"Txths2=2", "Txtbs1=0.7", "Txtbs=0.8", "TxtZa=20", "TxtDm=1.5"}
                               << "TxtLv" << "31.66";
  }

  void solvesTheEmptyQuantity() {
    QFETCH(QString, shape);
    QFETCH(QStringList, typed);
    QFETCH(QString, solved);
    QFETCH(QString, text);
    ClickOn(w_, qPrintable(shape));
    typeAll(typed);
    ClickOn(w_, "Command2");
    // A solved row shows no dialog; on failure the dialog log is printed.
    QVERIFY2(session_.dialogs().shown.isEmpty(), qPrintable(session_.dialogs().log.join('\n')));
    QCOMPARE(BoxText(w_, qPrintable(solved)), text);
  }

  void refusals_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");  // empty: a notice without a box
    // Only the wedge row leaves the slot empty; its refusal comes before any complaint about the
    // slot.
    const QStringList slot{"Txths2=1.5", "Txtbs1=0.7", "Txtrs=0.4"};
    QTest::newRow("no wedge before anything else") << QStringList{"TxtQieHou=0"}
                                                   << "槽锲厚度输入错误，请重新输入" << "TxtQieHou";
    QTest::newRow("no rs") << QStringList{"Txths2=1.5", "Txtbs1=0.7"}
                           << "定子槽形尺寸rs输入错误或没有输入，请重新输入" << "Txtrs";
    QTest::newRow("all three filled") << slot + QStringList{"TxtZa=40", "TxtDm=1.2", "TxtLv=40"}
                                      << "    根数、外径、槽满率只能且必需留一空格。" << "";
    QTest::newRow("two empty") << slot + QStringList{"TxtZa=40"}
                               << "    根数、外径、槽满率只能且必需留一空格。" << "";
    QTest::newRow("count beyond 32767") << slot + QStringList{"TxtZa=32768", "TxtDm=1.2"}
                                        << "槽内线数输入错误，请重新输入" << "TxtZa";
  }

  void refusals() {
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    typeAll(typed);
    // The fill is read before the click so the test can show that a refusal leaves TxtLv as it
    // was.
    const QString fill = BoxText(w_, "TxtLv");
    ClickOn(w_, "Command2");
    ExpectOneMessage(session_.dialogs(), w_, focus.isEmpty() ? MessageIcon::None : MessageIcon::Exclamation,
                     message, focus);
    QCOMPARE(BoxText(w_, "TxtLv"), fill);
  }

  // A slot that its insulation fills leaves no area: a message, the slot
  // depth ready to be typed over, the window usable.
  void noNetArea() {
    ClickOn(w_, "OptDingPK");
    typeAll({"Txths2=0.1", "Txtbs=0.8", "TxtZa=20", "TxtDm=1.5"});
    ClickOn(w_, "Command2");
    ExpectOneMessage(session_.dialogs(), w_, MessageIcon::Exclamation,
                     QStringLiteral("槽内净面积为零或负值，请检查槽形尺寸和绝缘厚度。"), QStringLiteral("Txths2"));
    QCOMPARE(BoxText(w_, "TxtLv"), QString());
    // With the depth typed over as 2, the same open slot without Txtbs1 gives the 31.66 of the
    // "open slot" row.
    TypeInto(w_, "Txths2", QStringLiteral("2"));
    ClickOn(w_, "Command2");
    QCOMPARE(BoxText(w_, "TxtLv"), QStringLiteral("31.66"));
  }

  void extractsTheInputWindowsSlot() {
    // The input window's model is given an oblique-opening slot; Command1 copies it across and the
    // input window stays hidden.
    InputWindowModel& input = InputWindow()->model();
    input.SelectOption("OptDingXK");
    input.SetText("Txths2", "1.8");
    input.SetText("Txtbs", "0.75");
    input.SetText("Txtbs1", "0.6");
    ClickOn(w_, "Command1");
    QVERIFY(IsChecked(w_, "OptDingXK") && !IsChecked(w_, "OptDinglx"));
    QCOMPARE(BoxText(w_, "Txths2"), QStringLiteral("1.8"));
    QCOMPARE(BoxText(w_, "Txtbs"), QStringLiteral("0.75"));
    // Txtbs is white and Txtrs is grey and disabled, matching the copied shape.
    QVERIFY(IsWhite(w_, "Txtbs") && !IsWhite(w_, "Txtrs") && !w_->box("Txtrs")->isEnabled());
    QVERIFY(!InputWindow()->isVisible());
  }

  // The keyboard alone: Tab stops on the selected shape option, the arrows
  // choose another, and a fill is computed without the mouse.
  void keyboardChoosesTheShape() {
    auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
      // Each key goes to whatever control has the focus, so the trace below follows the real tab
      // order.
      QTest::keyClick(QApplication::focusWidget(), k, mods);
    };
    QCOMPARE(FocusedName(), QStringLiteral("Txths2"));
    key(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(FocusedName(), QStringLiteral("OptDinglx"));
    // Right both moves to the flat-bottom option and checks it, which whitens Txtbs2 and greys
    // Txtrs.
    key(Qt::Key_Right);
    QCOMPARE(FocusedName(), QStringLiteral("OptDingpd"));
    QVERIFY(IsChecked(w_, "OptDingpd") && w_->model().Shape() == StatorSlotShape::FlatBottom);
    QVERIFY(IsWhite(w_, "Txtbs2") && !IsWhite(w_, "Txtrs"));
    key(Qt::Key_Tab);
    QCOMPARE(FocusedName(), QStringLiteral("Txths2"));
    // The three values fill hs2, bs1 and bs2 in tab order, and the focus then rests on TxtCaohou.
    for (const char* text : {"1.6", "0.7", "0.9"}) {
      QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
      key(Qt::Key_Tab);
    }
    QCOMPARE(FocusedName(), QStringLiteral("TxtCaohou"));
    // Three Tabs on from TxtCaohou reach the box that takes the count 40.
    for (int i = 0; i < 3; ++i) key(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("40"));
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    QCOMPARE(FocusedName(), QStringLiteral("TxtDm"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1.2"));
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    QCOMPARE(FocusedName(), QStringLiteral("Command2"));
    // These are the numbers of the "flat bottom" row, so Return on Command2 gives the same 50.23.
    key(Qt::Key_Return);
    QCOMPARE(BoxText(w_, "TxtLv"), QStringLiteral("50.23"));
    key(Qt::Key_Tab);
    // From the compute button, Tab wraps to the shape option that is now checked.
    QCOMPARE(FocusedName(), QStringLiteral("OptDingpd"));
    QVERIFY(session_.dialogs().shown.isEmpty());
  }

  // Initial values and the Enter rule of a count box.
  void startsWithItsInsulation() {
    QCOMPARE(BoxText(w_, "TxtCaohou"), QStringLiteral("0.2"));
    QCOMPARE(BoxText(w_, "TxtCengHou"), QStringLiteral("0.2"));
    QCOMPARE(BoxText(w_, "TxtQieHou"), QStringLiteral("0.9"));
    QVERIFY(IsChecked(w_, "OptDinglx") && !IsWhite(w_, "Txtbs2"));
    // A count of 0 is refused on Enter: the focus stays on TxtZa.
    TypeInto(w_, "TxtZa", QStringLiteral("0"));
    PressEnter(w_, "TxtZa");
    QCOMPARE(FocusedName(), QStringLiteral("TxtZa"));
    // The point is not typed into a count box, so "4.0" becomes "40", and Enter then moves to
    // TxtLv.
    TypeInto(w_, "TxtZa", QStringLiteral("4.0"));
    QCOMPARE(BoxText(w_, "TxtZa"), QStringLiteral("40"));
    PressEnter(w_, "TxtZa");
    QCOMPARE(FocusedName(), QStringLiteral("TxtLv"));
    SaveShot(w_, QStringLiteral("frm_cao.png"));
  }
};

QTEST_MAIN(FrmCaoTest)
#include "frm_cao_test.moc"
