// The result picture and the run guard of the design-data window.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "gui/winding/gui_engine_host.h"
#include "gui/winding/result_picture.h"

using namespace merivant::gui;

class FrmYouPictureTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void printsLinesOneBelowTheOther() {
    ResultPicture picture;
    picture.setFixedSize(200, 100);
    picture.setLinePitch(12);
    picture.print("磁路");
    picture.print("    转子齿部磁密", false);  // left open: the next print continues it
    picture.print(" 1.5 Gs");
    QCOMPARE(picture.printedLines(), (QStringList{"磁路", "    转子齿部磁密 1.5 Gs"}));
    QCOMPARE(picture.currentX(), 0.0);
    QCOMPARE(picture.currentY(), 24.0);
    picture.clear();
    QVERIFY(picture.printedLines().isEmpty());
    QCOMPARE(picture.itemCount(), 0);
    QCOMPARE(picture.currentY(), 0.0);
  }

  void userScaleMapsAndKeepsEarlierDrawing_data() {
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPointF>("pixels");  // where the point lands on a 200 x 100 picture
    QTest::newRow("pixels") << 0.0 << 0.0 << 200.0 << 100.0 << QPointF(50, 25) << QPointF(50, 25);
    QTest::newRow("y axis up") << 0.0 << 10.0 << 20.0 << -10.0 << QPointF(5, 7.5)
                               << QPointF(50, 25);
    QTest::newRow("shifted") << -100.0 << 0.0 << 400.0 << 50.0 << QPointF(0, 25)
                             << QPointF(50, 50);
  }
  void userScaleMapsAndKeepsEarlierDrawing() {
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QPointF, point);
    QFETCH(QPointF, pixels);
    ResultPicture picture;
    picture.setFixedSize(200, 100);
    picture.setBackColor(Qt::white);
    picture.setScale(left, top, width, height);
    picture.setDrawWidth(3);
    picture.drawPoint(point.x(), point.y(), ResultPicture::paletteColor(12));
    QCOMPARE(picture.currentX(), point.x());
    QCOMPARE(picture.currentY(), point.y());
    // The scale changes afterwards: what is drawn stays where it was.
    picture.resetScale();
    const QImage image = picture.grab().toImage();
    QCOMPARE(image.pixelColor(pixels.toPoint()), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(pixels.toPoint() + QPoint(10, 10)), QColor(Qt::white));
  }

  void guardLetsInputReachOnlyTheLiveWidgets() {
    QWidget window;
    auto* live = new QPushButton("cancel", &window);
    auto* other = new QPushButton("other", &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(live);
    layout->addWidget(other);
    auto* shortcut = new QAction(&window);
    shortcut->setShortcut(Qt::Key_F5);
    window.addAction(shortcut);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy liveClicks(live, &QPushButton::clicked);
    QSignalSpy otherClicks(other, &QPushButton::clicked);
    QSignalSpy shortcuts(shortcut, &QAction::triggered);
    {
      CalculationGuard guard({live});
      QVERIFY(CalculationGuard::active());
      QTest::mouseClick(other, Qt::LeftButton);
      QTest::keyClick(&window, Qt::Key_F5);
      QTest::mouseClick(live, Qt::LeftButton);
      QCOMPARE(otherClicks.count(), 0);
      QCOMPARE(shortcuts.count(), 0);
      QCOMPARE(liveClicks.count(), 1);
    }
    QVERIFY(!CalculationGuard::active());
    QTest::mouseClick(other, Qt::LeftButton);
    QTest::keyClick(&window, Qt::Key_F5);
    QCOMPARE(otherClicks.count(), 1);
    QCOMPARE(shortcuts.count(), 1);
  }

  void hostPrintsIntoThePictureAndLetsTheEventLoopRun() {
    ResultPicture picture;
    GuiEngineHost host(nullptr, &picture);
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    host.Yield();
    QVERIFY(ran);
    QCOMPARE(host.eventRounds(), 1);
    host.PrintPicture("    正在计算，请稍等...");
    QCOMPARE(picture.printedLines(), QStringList{"    正在计算，请稍等..."});
    host.ClearPicture();
    QVERIFY(picture.printedLines().isEmpty());
  }
};

QTEST_MAIN(FrmYouPictureTest)
#include "frm_you_picture_test.moc"
