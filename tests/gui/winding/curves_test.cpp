// The design-data window's 性能(X) and 曲线(Q): the answers to the output
// box, the curves drawn into the picture, the controls during a curve run,
// a cancel by a second click, and the buttons without a design.

#include "winding/design_session.h"
#include "winding/design_sheet.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "design_windows_fixture.h"
#include "gui/shell/main_window.h"
#include "gui/shell/window_registry.h"
#include "gui/winding/design_context.h"
#include "gui/winding/frm_you.h"
#include "gui/winding/result_picture.h"

using namespace merivant;
using namespace merivant::gui;

namespace {

const QStringList kDisabledDuringCurves = {"Command1", "Command3", "Command4", "CmdEnd",
                                           "CmdOK",    "CmdBack",  "CmdShuJu", "CmdHelp",
                                           "Frame1"};

}  // namespace

class CurvesTest : public QObject, DesignWindowsFixture<> {
  Q_OBJECT

  QTemporaryDir dir_;

  ResultPicture* picture() { return window()->picture(); }
  const OperatingPoint& op() { return Session().state.op; }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  // The baseline motor prepared and designed by hand at 11.5 cm, 15500 Gs.
  void init() {
    openDesignWindows(dir_.path());
    QVERIFY(showBaselineMotor());
    if (!goOn()) return;
    QVERIFY(Windows().show(window_names::kMain));
    window()->box("TxtLsuan")->setText("11.5");
    window()->tabs()->setCurrentIndex(1);
    dialogs_->inputs << "15500";
    button("Command1")->click();
    QVERIFY(Session().state.winding.TurnsPerPhase != 0);
    QVERIFY(dialogs_->messages().isEmpty());
    QCOMPARE(op().OutputPower, 5500.0);
  }

  void cleanup() { closeDesignWindows(); }

  void powerPoint_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("blockLine");  // empty: the summary stays
    QTest::addColumn<QString>("message");
    QTest::newRow("no load") << "1" << "    输出功率 1 W  相电流" << "";
    QTest::newRow("1.5 times rated") << "8250" << "    输出功率 8250 W  相电流" << "";
    QTest::newRow("Cancel") << "" << "" << "";
    QTest::newRow("zero") << "0" << "" << "";
    QTest::newRow("negative") << "-5" << "" << "";
    QTest::newRow("text") << "abc" << "" << "";
    QTest::newRow("too large") << "1e30" << "" << "输出功率值太大，无法计算。请输入一个较小的值。";
  }
  void powerPoint() {
    QFETCH(QString, answer);
    QFETCH(QString, blockLine);
    QFETCH(QString, message);
    const QStringList summary = picture()->printedLines();
    const float currentBase = op().CurrentBase;
    dialogs_->log.clear();
    dialogs_->inputs << answer;
    button("Command4")->click();
    QCOMPARE(dialogs_->log.value(0),
             QString("input: 请输入您要计算性能的点——输出功率值。单位：W\n\n"
                     "如要计算空载性能，请输入 1 W。"));
    QCOMPARE(dialogs_->messages(),
             message.isEmpty() ? QStringList() : QStringList{"message: " + message});
    const QStringList lines = picture()->printedLines();
    if (blockLine.isEmpty()) {
      QCOMPARE(lines, summary);
    } else {
      QCOMPARE(lines.size(), 7);
      QCOMPARE(lines[3], QString("指定功率点运行性能"));
      QVERIFY2(lines[4].startsWith(blockLine), qPrintable(lines[4]));
    }
    QCOMPARE(op().OutputPower, 5500.0);
    QCOMPARE(op().CurrentBase, currentBase);
    QVERIFY(!FrmYou::running());
  }

  void curvesAreDrawnAndTheWindowComesBack() {
    const float currentBase = op().CurrentBase;
    button("Command2")->click();
    QCOMPARE(button("Command2")->text(), QString("曲线(Q)"));
    for (const QString& name : kDisabledDuringCurves) QVERIFY2(window()->control(name)->isEnabled(), qPrintable(name));
    QVERIFY(mainWindow()->isEnabled());
    QCOMPARE(window()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(mainWindow()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(op().OutputPower, 5500.0);
    QCOMPARE(op().CurrentBase, currentBase);

    // Title, 11 power labels, 5 x 11 scale labels, 6 captions; 750 dots,
    // 11 power ticks, 22 grid lines, 55 scale ticks, 6 axes.
    const QStringList texts = picture()->printedLines();
    QCOMPARE(texts.size(), 1 + 11 + 55 + 6);
    QCOMPARE(texts.first(), QString("Y132S-4负载特性曲线图"));
    for (const char* caption : {"η(%)", "Cos", "热负荷", "r/min", "I(A)", "输出功率(W)"})
      QVERIFY2(texts.contains(QString(caption)), caption);
    QCOMPARE(picture()->itemCount(), texts.size() + 750 + 11 + 22 + 55 + 6);
    // The picture's own scale and colour are back for the next summary.
    QCOMPARE(picture()->scaleWidth(), double(picture()->width()));
    QCOMPARE(picture()->foreColor(), QColor(0, 0, 255));
  }

  // The curves of the baseline motor at the window's picture size and
  // enlarged: every text inside the picture and clear of every other, in the
  // font the picture paints them with; the power caption under the power
  // labels; the texts grow with the picture, and the summary's font is back.
  void curveTextsKeepApart() {
    const QSize windowSize = picture()->size();
    const QFont summaryFont = picture()->textFont();
    double lastHeight = 0;
    for (const double enlargement : {1.0, 1.5, 2.0}) {
      const QSize size = (QSizeF(windowSize) * enlargement).toSize();
      picture()->setFixedSize(size);
      button("Command2")->click();
      const QStringList texts = picture()->printedLines();
      const std::vector<QRectF> rects = picture()->textRects();
      QCOMPARE(qsizetype(rects.size()), texts.size());
      QCOMPARE(texts.size(), 1 + 11 + 55 + 6);
      const QRectF bounds(QPointF(0, 0), QSizeF(size));
      for (size_t i = 0; i < rects.size(); ++i) {
        QVERIFY2(bounds.contains(rects[i]), qPrintable(texts[qsizetype(i)]));
        for (size_t j = i + 1; j < rects.size(); ++j)
          QVERIFY2(!rects[i].intersects(rects[j]),
                   qPrintable(texts[qsizetype(i)] + " | " + texts[qsizetype(j)] + " at " +
                              QString::number(enlargement)));
      }
      // The title, then the eleven power labels.
      const qsizetype caption = texts.indexOf("输出功率(W)");
      QVERIFY(caption > 11);
      for (size_t label = 1; label <= 11; ++label)
        QVERIFY2(rects[size_t(caption)].top() >= rects[label].bottom(), qPrintable(texts[qsizetype(label)]));
      QVERIFY(rects[size_t(caption)].top() < rects[1].bottom() + rects[1].height());
      QVERIFY2(rects[0].height() > lastHeight, qPrintable(QString::number(enlargement)));
      lastHeight = rects[0].height();
      QCOMPARE(picture()->textFont(), summaryFont);
    }
  }

  // Only the running button takes input; its second click puts the operating
  // point back at once and the run stops, clears the picture and draws
  // nothing. A click while the run is on its way out starts nothing.
  void cancelBySecondClick() {
    QTest::qWait(20);  // the run's first hand-over to the event loop comes at once
    const float currentBase = op().CurrentBase;
    bool checked = false;
    QTimer::singleShot(0, this, [&] {
      QAbstractButton* curves = button("Command2");
      QCOMPARE(curves->text(), QString("取消(Q)"));
      for (const QString& name : kDisabledDuringCurves)
        QVERIFY2(!window()->control(name)->isEnabled(), qPrintable(name));
      QVERIFY(!mainWindow()->isEnabled());
      QVERIFY(window()->tabs()->isEnabled());
      QCOMPARE(window()->cursor().shape(), Qt::WaitCursor);
      QCOMPARE(mainWindow()->cursor().shape(), Qt::WaitCursor);
      QCOMPARE(curves->cursor().shape(), Qt::ArrowCursor);
      QVERIFY(op().OutputPower < 5500.0);

      QTest::mouseClick(curves, Qt::LeftButton);
      QCOMPARE(curves->text(), QString("曲线(Q)"));
      QCOMPARE(op().OutputPower, 5500.0);
      QCOMPARE(op().CurrentBase, currentBase);
      QTest::mouseClick(curves, Qt::LeftButton);
      QCOMPARE(curves->text(), QString("曲线(Q)"));
      checked = true;
    });
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    QVERIFY(checked);
    QCOMPARE(picture()->itemCount(), 0);
    QVERIFY(Session().state.curves.CurvePointCount < 150);
    QCOMPARE(op().OutputPower, 5500.0);
    QCOMPARE(op().CurrentBase, currentBase);
    QVERIFY(!FrmYou::running());
    for (const QString& name : kDisabledDuringCurves) QVERIFY(window()->control(name)->isEnabled());
    QVERIFY(mainWindow()->isEnabled());
    QCOMPARE(window()->cursor().shape(), Qt::ArrowCursor);
  }

  // Every point fails: nothing to scale the curves to, so a message and a
  // cleared picture instead of an empty chart with every scale at 0.
  void curvesWithoutAComputedPointSaySo() {
    Session().state.rated.RatedEfficiency = 0;  // no efficiency iteration can start
    dialogs_->log.clear();
    button("Command2")->click();
    QCOMPARE(dialogs_->messages(), QStringList{"message: 没有可以计算的负载点，无法绘制曲线。"});
    QCOMPARE(picture()->itemCount(), 0);
    QVERIFY(picture()->printedLines().isEmpty());
    QCOMPARE(button("Command2")->text(), QString("曲线(Q)"));
    QCOMPARE(op().OutputPower, 5500.0);
    QVERIFY(!FrmYou::running());
  }

  // A skew reactance that overflows is skipped; the design and the
  // performance point built on it end as a point that does not converge.
  void aFailedStepIsNoDesignNorPerformancePoint() {
    Session().state.main.SK = 1e30f;
    // The point first: after the failed design there is none to run it on.
    for (const char* command : {"Command4", "Command1"}) {
      dialogs_->log.clear();
      dialogs_->inputs << (QString(command) == "Command1" ? "15500" : "4000");
      button(command)->click();
      QCOMPARE(dialogs_->messages(),
               QStringList{"message: 数据不合理，无法计算。尤其应检查并联支路数、接法和并饶根数。"});
      QVERIFY2(picture()->printedLines().isEmpty(), command);
    }
    QCOMPARE(op().OutputPower, 5500.0);
  }

  void withoutADesignTheButtonsSaySoAndComputeNothing() {
    const QString noDesign = QStringLiteral("message: 当前的输入没有设计结果，请先设计、校算或优化。");
    const QStringList summary = picture()->printedLines();
    const double output = op().OutputPower;
    const int16_t turns = Session().state.winding.TurnsPerPhase;
    Session().state.winding.TurnsPerPhase = 0;  // as a cancelled search leaves it
    dialogs_->log.clear();
    button("Command4")->click();
    button("Command2")->click();
    QCOMPARE(dialogs_->log, (QStringList{noDesign, noDesign}));
    QCOMPARE(picture()->printedLines(), summary);
    QCOMPARE(button("Command2")->text(), QString("曲线(Q)"));

    // Curves drawn for a design whose settings changed afterwards go at once.
    Session().state.winding.TurnsPerPhase = turns;
    button("Command2")->click();
    QVERIFY(picture()->hasDrawing());
    window()->box("TxtManlv")->setText("80");
    QVERIFY(!picture()->hasDrawing());
    const QString changed =
        QStringLiteral("message: 设计数据已改变，当前的输入没有设计结果，请先设计、校算或优化。");
    dialogs_->log.clear();
    dialogs_->inputs << "4000";
    button("Command4")->click();
    QCOMPARE(dialogs_->log, QStringList{changed});  // no prompt either
    button("Command2")->click();
    QCOMPARE(dialogs_->log, (QStringList{changed, changed}));
    QVERIFY(!picture()->hasDrawing());
    QCOMPARE(op().OutputPower, output);
  }
};

QTEST_MAIN(CurvesTest)
#include "curves_test.moc"
