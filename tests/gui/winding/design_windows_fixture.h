#pragma once
// The design windows over a fresh session, for a window test to derive from
// beside QObject: the main, input and design-data windows registered, the
// dialogs answered from a script, the baseline motor typed into the input
// window and "下一步(&N)" pressed.

#include "../../core/winding/baseline_motor.h"
#include "winding/design_session.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "../shell/scripted_dialogs.h"
#include "gui/shell/main_window.h"
#include "gui/shell/window_registry.h"
#include "gui/winding/design_context.h"
#include "gui/winding/frm_in_data.h"
#include "gui/winding/frm_you.h"

namespace merivant::gui {

template <class D = ScriptedDialogs>
class DesignWindowsFixture {
 protected:
  std::unique_ptr<D> dialogs_;

  // A fresh session writing its sheet into folder, the dialogs in place and
  // the three windows registered; none is loaded yet.
  void openDesignWindows(const QString& folder) {
    dialogs_ = std::make_unique<D>();
    scope_ = std::make_unique<ScopedDialogs>(dialogs_.get());
    Session() = DesignSession{};
    Session().sheet.SetFolder(folder.toStdString());
    Windows().add(window_names::kMain, [] { return new MainWindow; });
    RegisterInputWindow();
    RegisterFrmYou();
  }

  // Unloads every window and lets the deferred deletions happen before the
  // dialogs go.
  void closeDesignWindows() {
    Windows().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    scope_.reset();
    dialogs_.reset();
  }

  // The input window shown, then the baseline motor as if typed into it.
  bool showBaselineMotor() {
    if (!Windows().show(window_names::kInData)) return false;
    testing::FillBaselineMotor(Session().input);
    return true;
  }

  // "下一步(&N)" of the input window: the input prepared without a message,
  // the input window hidden and the design-data window shown. False, with the
  // failure recorded, when it is not so.
  bool goOn() {
    FrmInData* input = InputWindow();
    if (!input) {
      QTest::qFail("no input window", __FILE__, __LINE__);
      return false;
    }
    input->Cmdok_Click();
    checkDesignWindowShows(input);
    return !QTest::currentTestFailed();
  }

  FrmYou* window() { return Windows().window<FrmYou>(window_names::kYou); }
  MainWindow* mainWindow() { return Windows().window<MainWindow>(window_names::kMain); }
  QLineEdit* box(const char* name) { return window()->box(QString::fromLatin1(name)); }
  QAbstractButton* button(const char* name) {
    return window()->commandButton(QString::fromLatin1(name));
  }

 private:
  void checkDesignWindowShows(FrmInData* input) {
    QVERIFY2(dialogs_->log.isEmpty(), qPrintable(dialogs_->log.join('\n')));
    QVERIFY(!input->isVisible());
    QVERIFY(Windows().isLoaded(window_names::kYou));
    QVERIFY(window()->isVisible());
  }

  std::unique_ptr<ScopedDialogs> scope_;
};

}  // namespace merivant::gui
