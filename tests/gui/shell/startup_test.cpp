#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "gui/shell/main_window.h"
#include "gui/shell/startup.h"
#include "gui/shell/window_registry.h"
#include "scripted_dialogs.h"
#include "shell/shell_environment.h"

using namespace merivant::gui;

class StartupTest : public QObject {
  Q_OBJECT

  QTemporaryDir runtime_;

 private Q_SLOTS:
  void initTestCase() { RegisterProgramWindows(); }

  // A lock of the test's own, so that a running program does not count.
  void ownLock(StartupSequence& frmBack) { frmBack.setLockParent(runtime_.path()); }

  void splashAndHourglassUntilTheTimerFires() {
    StartupSequence frmBack;
    ownLock(frmBack);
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
      ownLock(second);
      QVERIFY(!second.start());
      QVERIFY(!second.lockRefused());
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
    ownLock(again);
    QVERIFY(again.start());
    again.endSplash();
    Windows().reset();
  }

  // The lock is the same whatever the runtime and temporary folders of the
  // shell that starts the program say, a missing folder included.
  void twoStartsUnderDifferentEnvironmentsMeetOneLock() {
    StartupSequence first;
    ownLock(first);
    qunsetenv("XDG_RUNTIME_DIR");
    qunsetenv("TMPDIR");
    QVERIFY(first.start());
    QTemporaryDir other;
    const QList<QPair<QByteArray, QByteArray>> environments = {
        {other.path().toUtf8(), other.path().toUtf8()},
        {other.filePath("missing").toUtf8(), QByteArray()},
    };
    for (const auto& [runtime, tmp] : environments) {
      qputenv("XDG_RUNTIME_DIR", runtime);
      qputenv("TMPDIR", tmp);
      StartupSequence second;
      ownLock(second);
      QVERIFY(!second.start());
      QVERIFY(!second.lockRefused());
    }
    qunsetenv("XDG_RUNTIME_DIR");
    qunsetenv("TMPDIR");
    first.endSplash();
    Windows().reset();
  }

  // What stands where the user's lock folder belongs and is not the user's
  // own: the start is refused with a message, not run without a lock.
  void aLockFolderThatIsNotTheUsersOwnRefusesTheStart() {
    QTemporaryDir parent;
    const QString place = QString::fromStdString(merivant::RuntimeFolderPath(parent.path().toStdString()));
    QTemporaryDir elsewhere;
    QVERIFY(QFile::link(elsewhere.path(), place));
    ScriptedDialogs dialogs;
    ScopedDialogs scope(&dialogs);
    StartupSequence frmBack;
    frmBack.setLockParent(parent.path());
    QVERIFY(!frmBack.start());
    QVERIFY(frmBack.lockRefused());
    QVERIFY(!frmBack.splash());
    QVERIFY(!Windows().isLoaded(window_names::kMain));
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(dialogs.messages().constFirst().contains(place));
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
