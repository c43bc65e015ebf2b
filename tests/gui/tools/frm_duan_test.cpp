// The end-ring window: a design taken from each of its three sources, the
// message when a source has no design, and "试  算" landing in the design
// input window. Run offscreen.

#include "database/motor_database.h"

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

// Key dimensions and a single-cage slot 2.75 cm deep.
const Pair kSingleCage[] = {{"TxtDi1", "17.4"}, {"Txtg", "0.05"}, {"TxtS2", "32"},
                            {"Txthr0", "0.1"},  {"Txthr1", "0.4"}, {"Txthr2", "2"},
                            {"Txthr3", "0"},    {"Txtr2", "0.25"}};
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

  void fromTheInputWindow() {
    InputWindowModel& input = InputWindow()->model();
    for (const Pair& p : kSingleCage) input.SetText(p.box, p.text);
    ClickOn(w_, "Command2");
    QVERIFY(session_.dialogs().shown.isEmpty());
    QCOMPARE(ring(), kSingleCageRing);
    QVERIFY(!InputWindow()->isVisible());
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
    QTest::addColumn<QString>("skew");
    QTest::newRow("single cage") << false << "1.7";
    QTest::newRow("single-double cage") << true << "0.85";
  }

  void fromTheCurrentRecord() {
    QFETCH(bool, doubleCage);
    QFETCH(QString, skew);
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
      QVERIFY(db.SetRecord(record));
      QVERIFY(db.StoreCurrent());
      QVERIFY(db.Close());
    }
    SetDatabaseFolder(dir.path());
    RegisterDatabaseWindows();
    ClickOn(w_, "Command3");
    QVERIFY2(session_.dialogs().shown.isEmpty(), qPrintable(session_.dialogs().log.join('\n')));
    QCOMPARE(ring(), (QStringList{skew, "8.68", "17.08", "2.24", "3.92"}));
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
    InputWindowModel& input = InputWindow()->model();
    for (const Pair& p : kSingleCage) input.SetText(p.box, p.text);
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

  // Empty boxes go over empty.
  void emptyHandOver() {
    InputWindow()->model().SetText("TxtSK", "1.2");
    ClickOn(w_, "Command4");
    QCOMPARE(InputWindow()->box("TxtSK")->text(), QString());
    QVERIFY(session_.dialogs().shown.isEmpty());
  }
};

QTEST_MAIN(FrmDuanTest)
#include "frm_duan_test.moc"
