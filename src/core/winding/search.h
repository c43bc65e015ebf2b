#pragma once
// The automatic search for the cheapest design (开始计算(&S) on the first tab
// of the design-data window): the start checks, the pitch and distribution-
// factor prompts, the loops over stack lengths and tooth flux densities, the
// restore of the cheapest candidate and the sheet shown at the end. The
// window drives it through the hosts below; the command-line driver and the
// tests answer them without a window.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/design_data_window_model.h"  // the button captions
#include "winding/design_point_hooks.h"
#include "winding/input_rejection.h"

namespace merivant {

struct DesignSession;
struct EngineHost;
struct PromptHost;

inline constexpr std::string_view kSearchCancelCaption = "取消(&Q)";
inline constexpr std::string_view kSearchEndMessage = "优化设计完毕，请您查看结果！";
inline constexpr std::string_view kPitchPrompt = "    请输入绕组节距! 单位：槽";
inline constexpr std::string_view kDistributionFactorPrompt = "    请输入绕组分布系数";
inline constexpr std::string_view kDistributionFactorDefault = "0.96";

// A refused start: message box with the exclamation icon under `title`, then
// the focus into rejection.box on tab 0 with its whole text selected.
struct SearchRefusal {
  InputRejection rejection;
  std::string_view title;  // "退出" or "错误"
};

// What the search needs from the design-data window besides the engine host
// (yields, CancelRequested) and the input box. Every member defaults to
// nothing, so a driver overrides only what it shows.
struct SearchHost {
  virtual ~SearchHost() = default;
  // Running: hourglass over both windows except over the button, the frames,
  // the buttons below the tabs and the main window disabled, caption
  // 取消(&Q).
  virtual void BeginSearch() {}
  // Idle again (after the search, a cancel or a refused prompt): progress 0,
  // arrows, everything enabled, caption 开始计算(&S).
  virtual void EndSearch() {}
  // The bar's maximum is the number of candidates the search may try.
  virtual void SetProgressMaximum(int32_t maximum) { (void)maximum; }
  virtual void SetProgressValue(int32_t value) { (void)value; }
  // A message box with the OK button only and the program title.
  virtual void ShowMessage(std::string_view message) { (void)message; }
  // Puts the sheet into the report pane (clearing ReportFromFile), unless the
  // designer keeps the pane's unsaved text when asked.
  virtual void ShowSheet(std::string_view text) { (void)text; }
  virtual void MinimiseWindow() {}
};

enum class SearchEnd {
  PromptRefused,  // a prompt was cancelled or out of range: nothing ran
  Cancelled,      // stopped by a second click; no message, pane unchanged
  Completed,      // ran to its end; the sheet was offered to the report pane
};

struct SearchOutcome {
  SearchEnd end = SearchEnd::PromptRefused;
  int64_t candidates = 0;  // candidates tried
  // A candidate (or the restored design) passed every limit in this search.
  bool accepted = false;
};

// The start checks in their order; sets StackingFactor, PhaseVoltage,
// CurrentBase, ParallelPaths and WindingResistivity on the way, as far as it
// gets.
std::optional<SearchRefusal> CheckSearchStart(DesignSession& session);

enum class SearchClick { Refused, CancelRequested, Searched };

struct SearchClickOutcome {
  SearchClick click = SearchClick::Refused;
  std::optional<SearchRefusal> refusal;  // set when Refused
  SearchOutcome search;                  // set when Searched
};

// A click of the start button. `running` is true while the button shows
// 取消(&Q): the click then only requests the cancel (and clears
// TurnsPerPhase) for the search below it on the stack. Otherwise, on an
// input not as 下一步 prepared it, window.ShowMessage says
// kInputChangedMessage and the click is Refused without a refusal; else the
// checks run, and when they pass the whole search runs inside this call. A
// refused check or prompt leaves the design in use and the state as they were.
SearchClickOutcome ClickSearchButton(DesignSession& session, bool running, PromptHost& prompt,
                                     EngineHost& engine, SearchHost& window);

// The whole search and its end steps; BeginSearch has been called. The
// prompted pitch and distribution factor are written into their boxes
// before the first candidate, so the sheets and the boxes state them; the
// iteration seeds follow the input as prepared (SeedIterations).
SearchOutcome RunOptimisation(DesignSession& session, PromptHost& prompt, EngineHost& engine,
                              SearchHost& window);

// Puts the calculation state back on the cheapest candidate (or the last
// design written) and runs the engine on it with the search's limits. Given
// the saturation factor the cheapest candidate started from, the run repeats
// that candidate's to the last digit, so every record, the starting values
// and the cost included, describes it. Returns the run's outcome (Cancelled
// when a cancel stopped the search before it).
DesignPointOutcome RestoreBestCandidate(DesignSession& session, EngineHost& engine,
                                        const DesignPointHooks& hooks,
                                        std::optional<float> saturationSeed = std::nullopt);

namespace search {

inline constexpr float kLengthStep = 0.05f;  // cm
inline constexpr int kHighestToothFlux = 25000;  // Gs
inline constexpr int kLowestToothFlux = 10000;
inline constexpr int kToothFluxStep = 500;

// ((L2 - L1) / 0.05 + 2) x 30 as the progress bar stores it (single
// precision); nullopt when it does not fit.
std::optional<float> ProgressMaximum(double firstLength, double lastLength);

// The candidate loops from TxtL1 to TxtL2 at most `maximum` candidates long;
// `candidate` designs the one at the current StackLength and
// DesignToothFluxDensity. Returns the number of candidates tried.
int64_t RunCandidateLoops(DesignSession& session, EngineHost& engine, SearchHost& window,
                          float maximum, const std::function<void()>& candidate);

}  // namespace search
}  // namespace merivant
