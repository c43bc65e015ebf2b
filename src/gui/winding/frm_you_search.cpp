// The design-data window's 开始计算(&S) button: the search for the cheapest design.

#include "model/text_file.h"
#include "winding/design_session.h"
#include "winding/search.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>

#include "gui/shell/dialogs.h"
#include "gui/shell/main_window.h"
#include "gui/shell/report_commands.h"
#include "gui/shell/utf8_text.h"
#include "gui/shell/window_registry.h"
#include "gui/winding/frm_you.h"

namespace merivant::gui {
namespace {

// The main window, the buttons below the tabs and the five setting frames of
// the first tab are disabled while the search runs. 存到数据库(&U) stays
// enabled but takes no click until the run ends.
const QStringList kDisabledDuringSearch = {
    QStringLiteral("CmdBack"), QStringLiteral("CmdHelp"), QStringLiteral("CmdOK"),
    QStringLiteral("CmdEnd"),  QStringLiteral("Frame1"),  QStringLiteral("Frame4"),
    QStringLiteral("Frame6"),  QStringLiteral("Frame7"),  QStringLiteral("Frame8"),
    window_names::kMain,
};

// The window's side of a search: the running button, the progress bar, the
// messages and the sheet in the report pane.
class SearchWindow final : public SearchHost {
 public:
  explicit SearchWindow(FrmYou& window) : window_(window) {}

  void BeginSearch() override {
    QAbstractButton* button = window_.commandButton(QStringLiteral("CmdST"));
    QList<QWidget*> disable;
    for (const QString& name : kDisabledDuringSearch) {
      QWidget* w = name == window_names::kMain ? Windows().loadedWindow(name)
                                               : window_.control(name);
      if (w) disable << w;
    }
    // The tab control stays usable for looking at the other page.
    scope_ = std::make_unique<RunScope>(disable,
                                        QList<QWidget*>{button, window_.tabs()->tabBar()});
    button->setText(FromUtf8(kSearchCancelCaption));
    button->setCursor(Qt::ArrowCursor);
    window_.setCursor(Qt::WaitCursor);
    if (QWidget* main = Windows().loadedWindow(window_names::kMain))
      main->setCursor(Qt::WaitCursor);
  }

  void EndSearch() override {
    QAbstractButton* button = window_.commandButton(QStringLiteral("CmdST"));
    window_.progressBar()->setValue(0);
    scope_.reset();
    if (QWidget* main = Windows().loadedWindow(window_names::kMain)) main->unsetCursor();
    window_.unsetCursor();
    button->unsetCursor();
    button->setText(FromUtf8(kSearchStartCaption));
  }

  void SetProgressMaximum(int32_t maximum) override {
    window_.progressBar()->setRange(0, std::max<int32_t>(maximum, 1));
  }
  void SetProgressValue(int32_t value) override {
    QProgressBar* bar = window_.progressBar();
    bar->setValue(std::min(value, bar->maximum()));
  }

  void ShowMessage(std::string_view message) override {
    Dialogs().message(&window_, FromUtf8(message));
  }

  void ShowSheet(std::string_view text) override {
    auto* main = Windows().window<MainWindow>(window_names::kMain);
    if (!main) return;
    // Text the designer changed and has not saved is not dropped unasked.
    sheetShown_ = main->putDesignSheet(FromUtf8(ToLf(text)), &window_);
  }

  // The window makes room for the sheet; a sheet not shown leaves it up, with
  // the 设计计算单 button that the message points to.
  void MinimiseWindow() override {
    if (sheetShown_) window_.showMinimized();
  }

 private:
  FrmYou& window_;
  std::unique_ptr<RunScope> scope_;
  bool sheetShown_ = true;
};

}  // namespace

void FrmYou::toggleSearch() {
  // Another command is running: this click starts nothing.
  if (running() && !searching_) return;
  SearchWindow window(*this);
  if (searching_) {
    // The second click: the search below on the stack stops at its next test.
    ClickSearchButton(session_, true, host_, host_, window);
    return;
  }
  searching_ = true;
  ++runs_;
  const SearchClickOutcome outcome = ClickSearchButton(session_, false, host_, host_, window);
  --runs_;
  searching_ = false;
  // The boxes show the design the search left in use.
  if (outcome.click == SearchClick::Searched) showSettings();
  if (outcome.click == SearchClick::Refused && outcome.refusal) {
    applyRejection(outcome.refusal->rejection, FromUtf8(outcome.refusal->title));
  }
  tellSheetFailures();
  // Unloaded during the run: the deletion held back then happens now.
  if (deletePending_) QCoreApplication::postEvent(this, new QDeferredDeleteEvent);
}

}  // namespace merivant::gui
