// Every window that places itself, shown on a virtual X display under a real
// window manager: each frame, title bar included, lies where its window
// puts it, and wholly on the screen. Run by under_window_manager.sh.

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "../gui/shell/scripted_dialogs.h"
#include "database/motor_database.h"
#include "database/motor_design_record.h"
#include "gui/database/frm_shuju.h"
#include "gui/shell/main_window.h"
#include "gui/shell/startup.h"
#include "gui/shell/window_registry.h"

using namespace merivant;
using namespace merivant::gui;

namespace {

enum class Place { MainFrame, Centred, TopRight, RightEdge };

QString Shown(const QRect& frame) {
  return QStringLiteral("frame at %1,%2 of %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
}

}  // namespace

class WindowsUnderWmTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;
  // The database window tells of its empty file in a message box.
  ScriptedDialogs dialogs_;
  ScopedDialogs scope_{&dialogs_};

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X display");
    QVERIFY(folder_.isValid());
    QVERIFY(CreateEmptyDatabase(DatabasePathIn(folder_.path().toStdString())));
    SetDatabaseFolder(folder_.path());
    RegisterProgramWindows();
    RegisterDatabaseWindows();
  }

  void framePlaced_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("place");
    QTest::newRow("main") << window_names::kMain << int(Place::MainFrame);
    QTest::newRow("wire diameter") << window_names::kDm << int(Place::TopRight);
    QTest::newRow("lamination") << window_names::kSheet << int(Place::Centred);
    QTest::newRow("end ring") << window_names::kDuan << int(Place::Centred);
    QTest::newRow("slot fill") << window_names::kCao << int(Place::Centred);
    QTest::newRow("design input") << window_names::kInData << int(Place::Centred);
    QTest::newRow("design data") << window_names::kYou << int(Place::Centred);
    QTest::newRow("database") << window_names::kShuju << int(Place::Centred);
    QTest::newRow("query") << window_names::kChaXun << int(Place::RightEdge);
  }

  void framePlaced() {
    QFETCH(QString, name);
    QFETCH(int, place);
    QVERIFY(Windows().show(name));
    QWidget* w = Windows().loadedWindow(name);
    QVERIFY(w && w->isVisible());
    // The frame is asked for only once the window is on the screen (asked
    // before, the answer would be kept unframed); the window manager frames it
    // a moment after it is mapped.
    QTRY_VERIFY_WITH_TIMEOUT(w->windowHandle() && w->windowHandle()->isExposed(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(w->frameGeometry().size() != w->size(), 5000);
    QScreen* screen = w->screen();
    QVERIFY(screen);
    const QRect area = screen->geometry();
    const QRect free = screen->availableGeometry();
    auto frame = [w] { return w->frameGeometry(); };
    switch (Place(place)) {
      case Place::MainFrame:
        QTRY_COMPARE_WITH_TIMEOUT(frame(), MainWindowFrame(*screen), 5000);
        break;
      case Place::TopRight:
        QTRY_COMPARE_WITH_TIMEOUT(frame().topRight(), free.topRight(), 5000);
        break;
      case Place::RightEdge:
        QTRY_COMPARE_WITH_TIMEOUT(frame().right(), area.right(), 5000);
        QVERIFY(qAbs(frame().center().y() - area.center().y()) <= 1);
        break;
      case Place::Centred:
        QTRY_VERIFY2_WITH_TIMEOUT((frame().center() - area.center()).manhattanLength() <= 2,
                                  qPrintable(Shown(frame())), 5000);
        break;
    }
    QVERIFY2(area.contains(frame()), qPrintable(Shown(frame())));
    // The inner area lies below the title bar.
    QVERIFY(w->geometry().top() > frame().top());
    if (name != window_names::kMain) w->hide();
  }
};

QTEST_MAIN(WindowsUnderWmTest)
#include "windows_under_wm_test.moc"
