// The end-ring window: a design taken from each of its three sources, the
// message when a source has no design, and "试  算" landing in the design
// input window. Run offscreen.

#include "database/motor_database.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <span>

#include "gui/database/frm_shuju.h"
#include "gui/tools/frm_duan.h"
#include "gui/tools/frm_sheet.h"
#include "gui/winding/frm_in_data.h"
#include "tool_session.h"

using namespace merivant;
using namespace merivant::gui;

namespace {

// Key dimensions and a single-cage slot 2.75 cm deep; as a pear slot its
// top height is its top radius r1.
const Pair kSingleCage[] = {{"TxtDi1", "17.4"}, {"Txtg", "0.05"}, {"TxtS2", "32"},
                            {"Txthr0", "0.1"},  {"Txthr1", "0.4"}, {"Txthr2", "2"},
                            {"Txthr3", "0"},    {"Txtr1", "0.4"},  {"Txtr2", "0.25"}};
// The same depth as a double-cage slot.
const Pair kDoubleCage[] = {{"TxtDi1", "17.4"}, {"Txtg", "0.05"},   {"TxtS2", "32"},
                            {"Txthr2s", "2"},   {"Txth0s", "0.1"},  {"Txtr1s", "0.4"},
                            {"Txtr2s", "0.25"}};

const QStringList kBoxes{"TxtSK", "TxtDri", "TxtDre", "Txtlr", "Txthr"};
const QStringList kSingleCageRing{"1.7", "8.68", "17.08", "2.24", "3.92"};

}  // namespace

class FrmDuanTest : public QObject {
  Q_OBJECT

  ToolWindowSession session_;
  FrmDuan* w_ = nullptr;

  QStringList ring() {
    QStringList texts;
    for (const QString& name : kBoxes) texts << BoxText(w_, qPrintable(name));
    return texts;
  }

  // The keyboard's press of a button: the focus there, then Enter.
  void pressByKey(const char* name) {
    QWidget* button = w_->control(name);
    button->setFocus(Qt::TabFocusReason);
    QCOMPARE(FocusedName(), QString::fromLatin1(name));
    QTest::keyClick(button, Qt::Key_Return);
    QCoreApplication::processEvents();
  }

  // The design input's ring as its window shows it.
  QStringList inputRing() {
    QStringList texts;
    for (const QString& name : kBoxes) texts << InputWindow()->box(name.toStdString())->text();
    return texts;
  }

  void expectNoParameters() {
    ExpectOneMessage(session_.dialogs(), w_, MessageIcon::None, QStringLiteral("没有相关参数，无法设计。"));
    QCOMPARE(ring(), QStringList(5, QString()));
  }

 private Q_SLOTS:
  void init() {
    w_ = session_.open<FrmDuan>("mnuDuan", window_names::kDuan);
    QVERIFY(w_);
    QCOMPARE(w_->windowTitle(), QStringLiteral("端环设计"));
    QCOMPARE(ring(), QStringList(5, QString()));
  }

  void cleanup() {
    session_.close();
    SetDatabaseFolder({});
  }

  // The slot as the input window holds it, an oblique-opening slot whose
  // boxes are all white.
  InputWindowModel& inputWithSlot(const char* option = "OptZhuanXK") {
    InputWindowModel& input = InputWindow()->model();
    input.SelectOption(option);
    for (const Pair& p : kSingleCage) input.SetText(p.box, p.text);
    return input;
  }

  void fromTheInputWindow() {
    inputWithSlot();
    ClickOn(w_, "Command2");
    QVERIFY(session_.dialogs().shown.isEmpty());
    QCOMPARE(ring(), kSingleCageRing);
    QVERIFY(!InputWindow()->isVisible());
  }

  // A pear slot greys hr1 and hr3: its top height is its top radius, and
  // what the grey boxes still hold counts nowhere.
  void pearSlotCountsItsTopRadius() {
    InputWindowModel& input = inputWithSlot("OptZhuanlx");
    input.SetText("Txthr1", "5");
    input.SetText("Txthr3", "7");
    QVERIFY(!InputWindow()->box("Txthr1")->isEnabled() && !InputWindow()->box("Txthr3")->isEnabled());
    ClickOn(w_, "Command2");
    QVERIFY(session_.dialogs().shown.isEmpty());
    QCOMPARE(ring(), kSingleCageRing);
  }

  // A slot deeper than the ring's room: the message, the five boxes empty,
  // and the cursor left where it was, since none of them cures it. The
  // designer who types an inner diameter anyway and presses "试  算" hands
  // nothing over: the design input keeps its good ring.
  void ringWithoutRoomIsRefused() {
    InputWindowModel& input = inputWithSlot();
    for (int i = 0; i < kBoxes.size(); ++i) input.SetText(kBoxes[i].toStdString(), kSingleCageRing[i].toStdString());
    pressByKey("Command2");
    QCOMPARE(ring(), kSingleCageRing);
    input.SetText("Txthr2", "6");
    pressByKey("Command2");
    ExpectOneMessage(session_.dialogs(), w_, MessageIcon::Exclamation,
                     QStringLiteral("端环内径计算值不大于零，请检查“转子槽形(1)”页的尺寸，请重新输入"));
    QCOMPARE(FocusedName(), QStringLiteral("Command2"));
    QCOMPARE(ring(), QStringList(5, QString()));
    QVERIFY(w_->isActiveWindow());

    session_.dialogs().shown.clear();
    TypeInto(w_, "TxtDri", QStringLiteral("9"));
    pressByKey("Command4");
    ExpectOneMessage(session_.dialogs(), w_, MessageIcon::None, QStringLiteral("数据不合理，请先调整。"),
                     QStringLiteral("TxtSK"));
    QCOMPARE(inputRing(), kSingleCageRing);
    QVERIFY(Windows().isLoaded(window_names::kDuan) && w_->isVisible());
    QCOMPARE(BoxText(w_, "TxtDri"), QStringLiteral("9"));
  }

  // The cursor of the hand-over's refusal lands in the first box that is
  // empty or holds no positive number; typed over, the ring goes across.
  void handOverRefusalLeadsToTheBox() {
    InputWindowModel& input = inputWithSlot();
    pressByKey("Command2");
    TypeInto(w_, "Txtlr", QStringLiteral("0"));
    TypeInto(w_, "TxtDre", QStringLiteral("."));
    input.SetText("Txtlr", "2");
    pressByKey("Command4");
    ExpectOneMessage(session_.dialogs(), w_, MessageIcon::None, QStringLiteral("数据不合理，请先调整。"),
                     QStringLiteral("TxtDre"));
    QCOMPARE(InputWindow()->box("Txtlr")->text(), QStringLiteral("2"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("17.1"));
    pressByKey("Command4");
    QCOMPARE(session_.dialogs().shown.size(), 2);
    QCOMPARE(FocusedName(), QStringLiteral("Txtlr"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2.2"));
    pressByKey("Command4");
    QCOMPARE(session_.dialogs().shown.size(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Windows().isLoaded(window_names::kDuan));
    QCOMPARE(inputRing(), (QStringList{"1.7", "8.68", "17.1", "2.2", "3.92"}));
  }

  // The single-double cage has twice the bars in its ring, so half the skew.
  void fromTheLaminationWindow() {
    FrmSheet* sheet = LaminationWindow();
    for (const Pair& p : kDoubleCage) sheet->model().SetText(p.box, p.text);
    sheet->model().SetDoubleCage(true);
    ClickOn(w_, "Command1");
    QVERIFY(session_.dialogs().shown.isEmpty());
    QCOMPARE(ring(), (QStringList{"0.85", "8.68", "17.08", "2.24", "3.92"}));
  }

  // Read while it is not loaded, the lamination window loads hidden and empty.
  void unloadedLaminationHasNoDesign() {
    TypeInto(w_, "TxtSK", QStringLiteral("1.2"));
    ClickOn(w_, "Command1");
    expectNoParameters();
    QVERIFY(Windows().isLoaded(window_names::kSheet));
    QVERIFY(!LaminationWindow()->isVisible());
  }

  // The database window's record as it shows it; a double cage of the
  // single-double kind counts its bars twice.
  void fromTheCurrentRecord_data() {
    QTest::addColumn<bool>("doubleCage");
    QTest::addColumn<QString>("rotorCode");
    QTest::addColumn<QString>("skew");
    QTest::addColumn<QString>("inner");
    // Oblique opening: hr0 to hr2 and r2 white; pear: r1 for hr1.
    QTest::newRow("single cage") << false << "2" << "1.7" << "8.68";
    QTest::newRow("pear single cage") << false << "1" << "1.7" << "8.68";
    QTest::newRow("single-double cage") << true << "1" << "0.85" << "8.68";
  }

  void fromTheCurrentRecord() {
    QFETCH(bool, doubleCage);
    QFETCH(QString, rotorCode);
    QFETCH(QString, skew);
    QFETCH(QString, inner);
    QTemporaryDir dir;
    const std::string path = DatabasePathIn(dir.path().toStdString());
    QVERIFY(CreateEmptyDatabase(path));
    {
      MotorDatabase db;
      QVERIFY(db.Open(path));
      QVERIFY(db.AddNew());
      MotorDesignRecord record;
      for (const Pair& p : doubleCage ? std::span<const Pair>(kDoubleCage) : std::span<const Pair>(kSingleCage))
        record.SetControlText(p.box, p.text);
      record.SetValue(kDoubleCageColumn, doubleCage ? "1" : "0");
      record.SetValue("双层槽", "1");  // pear single-double
      record.SetValue("转子槽形", rotorCode.toStdString());
      QVERIFY(db.SetRecord(record));
      QVERIFY(db.StoreCurrent());
      QVERIFY(db.Close());
    }
    SetDatabaseFolder(dir.path());
    RegisterDatabaseWindows();
    ClickOn(w_, "Command3");
    QVERIFY2(session_.dialogs().shown.isEmpty(), qPrintable(session_.dialogs().log.join('\n')));
    QCOMPARE(ring(), (QStringList{skew, inner, "17.08", "2.24", "3.92"}));
    QVERIFY(!DatabaseWindow()->isVisible());
  }

  // A database without records holds no design either.
  void emptyDatabase() {
    QTemporaryDir dir;
    QVERIFY(CreateEmptyDatabase(DatabasePathIn(dir.path().toStdString())));
    SetDatabaseFolder(dir.path());
    RegisterDatabaseWindows();
    ClickOn(w_, "Command3");
    expectNoParameters();
  }

  // The designer's change of a box goes over as typed; keys are filtered.
  void handOverLandsInTheInputWindow() {
    InputWindowModel& input = inputWithSlot();
    input.SetText("TxtDri", "9");
    ClickOn(w_, "Command2");
    TypeInto(w_, "TxtSK", QStringLiteral("1.6.5-"));
    QCOMPARE(BoxText(w_, "TxtSK"), QStringLiteral("1.65"));
    SaveShot(w_, QStringLiteral("frm_duan.png"));
    ClickOn(w_, "Command4");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Windows().isLoaded(window_names::kDuan));
    FrmInData* shown = InputWindow();
    QVERIFY(shown->isVisible());
    const QStringList expected{"1.65", "8.68", "17.08", "2.24", "3.92"};
    for (int i = 0; i < kBoxes.size(); ++i)
      QCOMPARE(shown->box(kBoxes[i].toStdString())->text(), expected[i]);
  }

  // The red note stands whole on one line inside its frame.
  void noteIsNotBroken() {
    auto* note = w_->findChild<QLabel*>(QStringLiteral("LblNote"));
    QVERIFY(note && note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("减小端环截面积，可以提高起动转矩。可试算，调整。"));
    QVERIFY(!note->wordWrap());
    QVERIFY(note->width() >= note->sizeHint().width());
    const QRect inFrame(note->mapTo(w_->control("FraDuanhuan"), QPoint()), note->size());
    QVERIFY(w_->control("FraDuanhuan")->rect().contains(inFrame));
    QVERIFY(w_->rect().contains(QRect(note->mapTo(w_, QPoint()), note->size())));
  }

  // Empty boxes hand nothing over, as on the lamination window.
  void emptyHandOver() {
    InputWindow()->model().SetText("TxtSK", "1.2");
    pressByKey("Command4");
    ExpectOneMessage(session_.dialogs(), w_, MessageIcon::None, QStringLiteral("数据不合理，请先调整。"),
                     QStringLiteral("TxtSK"));
    QCOMPARE(InputWindow()->box("TxtSK")->text(), QStringLiteral("1.2"));
    QVERIFY(!InputWindow()->isVisible());
    QVERIFY(w_->isVisible());
  }
};

QTEST_MAIN(FrmDuanTest)
#include "frm_duan_test.moc"
