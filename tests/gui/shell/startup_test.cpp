#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "gui/shell/main_window.h"
#include "gui/shell/startup.h"
#include "gui/shell/window_registry.h"

using namespace merivant::gui;

class StartupTest : public QObject {
  Q_OBJECT

  QTemporaryDir runtime_;

 private Q_SLOTS:
  void initTestCase() {
    // The lock lives in the runtime folder: a private one, so that a running program does not count.
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
    RegisterProgramWindows();
  }

  void splashAndHourglassUntilTheTimerFires() {
    StartupSequence frmBack;
    QVERIFY(frmBack.start());
    QCOMPARE(frmBack.objectName(), QString("FrmBack"));

    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QVERIFY(frmBack.splash() && frmBack.splash()->isVisible());
    QVERIFY(frmBack.splash()->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(frmBack.splash()->windowFlags() & Qt::FramelessWindowHint);
    auto* main = qobject_cast<MainWindow*>(Windows().loadedWindow(window_names::kMain));
    QVERIFY(main && main->isVisible());
    QVERIFY(frmBack.timer().isActive());
    QVERIFY(frmBack.timer().isSingleShot());
    QCOMPARE(frmBack.timer().interval(), 4000);

    // A second start while this one runs ends at once and shows nothing.
    {
      StartupSequence second;
      QVERIFY(!second.start());
      QVERIFY(!second.splash());
    }

    frmBack.endSplash();
    QVERIFY(!frmBack.splash());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(main->isVisible());
    Windows().reset();
  }

  void theNextRunStartsAfterTheFirstEnded() {
    StartupSequence again;
    QVERIFY(again.start());
    again.endSplash();
    Windows().reset();
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
