// The design-data window's 性能(X) and 曲线(Q) buttons.

#include "winding/design_session.h"
#include "winding/load_curves.h"
#include "winding/manual_design.h"
#include "winding/power_point.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>

#include "gui/shell/dialogs.h"
#include "gui/shell/utf8_text.h"
#include "gui/shell/window_registry.h"
#include "gui/winding/curve_picture.h"
#include "gui/winding/frm_you.h"
#include "gui/winding/result_picture.h"

namespace merivant::gui {
namespace {

// While the curves run, only their own button takes input: the tab control,
// the search, 清屏(&L) and the close box wait until the run ends.
const QStringList kDisabledDuringCurves = {
    QStringLiteral("Command1"), QStringLiteral("Command3"), QStringLiteral("Command4"),
    QStringLiteral("CmdEnd"),   QStringLiteral("CmdOK"),    QStringLiteral("CmdBack"),
    QStringLiteral("CmdShuJu"), QStringLiteral("CmdHelp"),  QStringLiteral("Frame1"),
    window_names::kMain,
};

}  // namespace

void FrmYou::runPowerPoint() {
  if (running()) return;
  runCommand([this] { return RunPowerPointPerformance(session_, host_, host_); });
}

void FrmYou::toggleLoadCurves() {
  QAbstractButton* button = commandButton(QStringLiteral("Command2"));
  if (button->text() == FromUtf8(kCurvesCancelCaption)) {
    // The run stops at its next test; the operating point is back at once.
    CancelLoadCurves(session_);
    button->setText(FromUtf8(kCurvesCaption));
    return;
  }
  // A cancelled run still on its way out counts as running.
  if (running()) return;
  if (const auto refusal = LoadPointRefusal(session_)) {
    Dialogs().message(this, FromUtf8(*refusal));
    return;
  }

  QWidget* main = Windows().loadedWindow(window_names::kMain);
  LoadCurvesRun run;
  {
    ++runs_;
    const auto scope = beginRun(kDisabledDuringCurves, {QStringLiteral("Command2")});
    button->setText(FromUtf8(kCurvesCancelCaption));
    button->setCursor(Qt::ArrowCursor);
    setCursor(Qt::WaitCursor);
    if (main) main->setCursor(Qt::WaitCursor);

    run = RunLoadCurves(session_, host_);

    if (main) main->unsetCursor();
    unsetCursor();
    button->unsetCursor();
    button->setText(FromUtf8(kCurvesCaption));
    --runs_;
  }
  if (run.drawing) {
    DrawOnPicture(*picture_, *run.drawing);
  } else if (!run.message.empty()) {
    Dialogs().message(this, FromUtf8(run.message));
  }
  if (deletePending_) QCoreApplication::postEvent(this, new QDeferredDeleteEvent);
}

}  // namespace merivant::gui
