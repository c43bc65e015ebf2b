#pragma once
// The decisions of the program's exit: the questions and their order, the
// save of the report pane, and the removal of the design sheet files.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shell/answer.h"
#include "shell/report_state.h"

namespace merivant {

inline constexpr std::string_view kAskExit = "    谢谢您的使用！！真的要关闭程序吗?";

// The three parts of the design sheet, in the order they are removed.
inline constexpr std::array<std::string_view, 3> kSheetFileNames = {"sdata.tmp", "szhu.tmp",
                                                                    "sfu.tmp"};

// What the exit needs from its host; each step is called at most once.
struct ExitSteps {
  std::function<bool(std::string_view question)> askYesNo;  // true = Yes
  // The pane's save question: its No gives the text up.
  std::function<Answer(std::string_view question)> askSave;
  std::function<SaveOutcome()> save;  // the pane's Save command
  // The closing questions of windows that hold unsaved edits; false when one
  // of them must stay open (its edits could not be stored).
  std::function<bool()> closeWindows;
  std::function<void()> closeFiles;
  std::function<void()> deleteSheetFiles;
};

// Asks the question, if there is one; Yes saves. Returns false when the text
// must be kept: the question was dismissed, the save failed or its dialog
// was cancelled.
bool OfferToSave(std::optional<std::string_view> question,
                 const std::function<Answer(std::string_view)>& askSave,
                 const std::function<SaveOutcome()>& save);

// Runs the exit sequence up to the end of the program; true = end now.
// A No to the first question, a dismissed save question, or a save that did
// not happen after Yes, cancels the exit with nothing changed, so the pane's
// text is never lost; so does a window whose kept edits could not be stored.
bool RunExitSequence(const ReportState& state, bool paneHasText, const ExitSteps& steps);

// Removes sdata.tmp, szhu.tmp, sfu.tmp from the folder in that order; the
// first one that cannot be removed (missing) ends the removals. Returns how
// many were removed.
int DeleteSheetFiles(const std::filesystem::path& folder);

}  // namespace merivant
