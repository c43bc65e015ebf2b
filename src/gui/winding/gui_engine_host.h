#pragma once
// The calculation's view of the windows: the event loop runs while a design
// point is computed, the result picture takes the summaries, and the input
// boxes of the design commands are real dialogs with the program title.
//
// While a CalculationGuard lives, the user can reach only the live widgets it
// was given (a running button that cancels) and modal dialogs (an input box,
// a message of the calculation); every other click, key, shortcut and close
// request is dropped, so no second command, no save and no window close can
// start in the middle of a run.

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>

#include "winding/engine_host.h"
#include "winding/prompt_host.h"

namespace merivant::gui {

class ResultPicture;

inline const QString kNonConvergenceMessage = QString::fromUtf8(
    merivant::kNonConvergenceMessage.data(), qsizetype(merivant::kNonConvergenceMessage.size()));

// Where the input boxes of the design commands stand, in twips from the
// screen's top-left corner.
inline constexpr int kInputBoxLeftTwips = 3000;
inline constexpr int kInputBoxTopTwips = 30;

class GuiEngineHost : public EngineHost, public PromptHost {
 public:
  // Events are processed at most once per this many milliseconds: a lookup
  // or an iteration pass is far shorter, and processing events at each one
  // would slow the calculation down many times over.
  static constexpr int kYieldIntervalMs = 5;

  GuiEngineHost(QWidget* owner, ResultPicture* picture);

  void Yield() override;
  void ClearPicture() override;
  void PrintPicture(std::string_view line) override;
  void ShowNonConvergence() override;

  // The input box; Cancel answers empty text.
  std::optional<std::string> Ask(std::string_view prompt, std::string_view defaultText) override;

  // How many times Yield let the event loop run.
  int eventRounds() const { return rounds_; }

 private:
  QPointer<QWidget> owner_;
  QPointer<ResultPicture> picture_;
  QElapsedTimer sinceEvents_;
  int rounds_ = 0;
};

class CalculationGuard : public QObject {
 public:
  // live: widgets (with their children) that keep taking input, such as the
  // button that cancels the run.
  explicit CalculationGuard(QList<QWidget*> live = {});
  ~CalculationGuard() override;
  CalculationGuard(const CalculationGuard&) = delete;
  CalculationGuard& operator=(const CalculationGuard&) = delete;

  // Whether a calculation runs now; commands test it before they start.
  static bool active();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool reachesLiveWidget(QObject* target) const;

  QList<QPointer<QWidget>> live_;
  CalculationGuard* outer_;
};

}  // namespace merivant::gui
