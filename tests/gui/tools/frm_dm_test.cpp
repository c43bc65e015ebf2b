// The wire-diameter converter: values typed by keys, a click on an arrow,
// the converted diameter. Run offscreen.

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "gui/tools/frm_dm.h"
#include "tool_session.h"

using namespace merivant;
using namespace merivant::gui;

class FrmDmTest : public QObject {
  Q_OBJECT

  ToolWindowSession session_;
  FrmDm* w_ = nullptr;

 private Q_SLOTS:
  void init() {
    // The window is opened by the menu name "xian" under the registry name window_names::kDm.
    w_ = session_.open<FrmDm>("xian", window_names::kDm);
    QVERIFY(w_);
    QCOMPARE(w_->windowTitle(), QStringLiteral("线径换算"));
  }

  void cleanup() {
    session_.close();
  }

  // Each row types its boxes, clicks one arrow picture and reads one result box. The texts keep
  // the window's own format, leading space included.
  void converts_data() {
    QTest::addColumn<QStringList>("typed");  // box=text, typed in order
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("text");
    // The strand rows agree with equal total area: two strands of 2 into one give 2·sqrt(2) =
    // 2.828, and one strand of 1 into the default two gives 1/sqrt(2) = .7071.
    QTest::newRow("one strand into two") << QStringList{"TxtDm1=1"} << "Image1" << "TxtDm2" << " .7071";
    QTest::newRow("two strands into one") << QStringList{"TxtGeng1=2", "TxtDm1=2", "TxtGeng2=1"} << "Image1"
                                          << "TxtDm2" << " 2.828";
    QTest::newRow("right to left") << QStringList{"TxtDm2=1", "TxtGeng1=2", "TxtGeng2=1"} << "Image2"
                                   << "TxtDm1" << " .7071";
    // A conversion that fails part-way changes no box: no strands on the
    // right, no equivalent count, no round count, no flat width.
    QTest::newRow("no strands") << QStringList{"TxtGeng2=0", "TxtDm2=1.23456", "TxtDm1=1"} << "Image1"
                                << "TxtDm2" << "1.23456";
    // Where a row expects the text it typed itself, or an empty box, the failed conversion left
    // that box untouched.
    QTest::newRow("no equivalent count") << QStringList{"TxtDm3=1", "TxtDm4=0.8", "Text2=0"} << "Image3"
                                         << "Text1" << "";
    QTest::newRow("no round count") << QStringList{"Text5=5.6", "Text8=1.8", "Text3=0"} << "Image6"
                                    << "Text4" << "";
    QTest::newRow("no flat width") << QStringList{"Text4=3.14159", "Text8=1.8"} << "Image6" << "Text4"
                                   << "3.14159";
    QTest::newRow("two groups into one") << QStringList{"TxtDm3=1", "TxtDm4=0.8"} << "Image3" << "Text1"
                                         << "1.5099";
    QTest::newRow("equivalent into a group") << QStringList{"TxtDm3=1", "Text1=1.5099"} << "Image4"
                                             << "TxtDm4" << "0.7999";
    QTest::newRow("nothing to split") << QStringList{"TxtDm4=0.5"} << "Image4" << "TxtDm4" << "0.5";
    QTest::newRow("flat wire") << QStringList{"Text5=5.6", "Text8=1.8", "Text3=2"} << "Image6" << "Text4"
                               << "2.5332";
  }

  void converts() {
    QFETCH(QStringList, typed);
    QFETCH(QString, picture);
    QFETCH(QString, result);
    QFETCH(QString, text);
    for (const QString& pair : typed) {
      const QStringList parts = pair.split(QLatin1Char('='));
      TypeInto(w_, qPrintable(parts[0]), parts[1]);
    }
    // Clicking the picture runs the conversion.
    ClickOn(w_, qPrintable(picture));
    QCOMPARE(BoxText(w_, qPrintable(result)), text);
    // No row shows a dialog, not even one that fails: a failure is silent.
    QVERIFY(session_.dialogs().shown.isEmpty());
  }

  // The keyboard alone converts: Tab reaches each arrow after its group's
  // boxes, and Enter or Space on it converts.
  void keyboardConverts() {
    auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    QCOMPARE(FocusedName(), QStringLiteral("TxtGeng1"));
    key(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
    // One Tab reaches TxtDm1, which takes "1"; three more pass the rest of the group and reach the
    // first arrow.
    for (int i = 0; i < 3; ++i) key(Qt::Key_Tab);
    QCOMPARE(FocusedName(), QStringLiteral("Image1"));
    key(Qt::Key_Return);
    // QTRY_COMPARE polls until the converted text shows or the wait times out.
    QTRY_COMPARE(BoxText(w_, "TxtDm2"), QStringLiteral(" .7071"));
    key(Qt::Key_Tab);
    QCOMPARE(FocusedName(), QStringLiteral("Image2"));
    key(Qt::Key_Tab);
    QCOMPARE(FocusedName(), QStringLiteral("TxtGeng3"));
    // These are the numbers of the "flat wire" row, so the conversion must again give 2.5332.
    TypeInto(w_, "Text3", QStringLiteral("2"));
    TypeInto(w_, "Text5", QStringLiteral("5.6"));
    TypeInto(w_, "Text8", QStringLiteral("1.8"));
    w_->box("Text4")->setFocus();
    key(Qt::Key_Tab);
    QCOMPARE(FocusedName(), QStringLiteral("Image6"));
    // Space on the focused arrow converts just as Return does.
    key(Qt::Key_Space);
    QCOMPARE(BoxText(w_, "Text4"), QStringLiteral("2.5332"));
    QVERIFY(session_.dialogs().shown.isEmpty());
  }

  // Counts take digits only; Enter moves on from a positive count.
  void keysAndPlace() {
    // The right-hand count starts at 2.
    QCOMPARE(BoxText(w_, "TxtGeng2"), QStringLiteral("2"));
    TypeInto(w_, "TxtGeng2", QStringLiteral("3.5"));
    // The point is dropped from "3.5", leaving "35".
    QCOMPARE(BoxText(w_, "TxtGeng2"), QStringLiteral("35"));
    PressEnter(w_, "TxtGeng2");
    QCOMPARE(FocusedName(), QStringLiteral("TxtDm2"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Placed by its frame once the frame is known.
    QTRY_COMPARE(w_->frameGeometry().top(), screen.top());
    QTRY_COMPARE(w_->frameGeometry().right(), screen.right());
    SaveShot(w_, QStringLiteral("frm_dm.png"));
  }
};

// QTEST_MAIN builds the application object and runs every private slot; the .moc include supplies
// the Q_OBJECT code.
QTEST_MAIN(FrmDmTest)
#include "frm_dm_test.moc"
