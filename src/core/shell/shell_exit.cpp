/*
 * Runs the exit as a chain of steps given by the caller, any of which can stop it: confirm the
 * exit, offer to save the pane's text, close the windows, then close files and delete the sheet
 * files. false means the program keeps running, with nothing after the stopping step done.
 */
#include "shell/shell_exit.h"

#include <unistd.h>

namespace merivant {

bool OfferToSave(std::optional<std::string_view> question,
                 const std::function<Answer(std::string_view)>& askSave,
                 const std::function<SaveOutcome()>& save) {
  if (!question) return true;
  // Yes falls through to the save; a save that is cancelled or fails stops the exit as well.
  switch (askSave(*question)) {
    case Answer::No: return true;
    case Answer::Dismissed: return false;
    case Answer::Yes: break;
  }
  return save() == SaveOutcome::Saved;
}

bool RunExitSequence(const ReportState& state, bool paneHasText, const ExitSteps& steps) {
  if (!steps.askYesNo(kAskExit)) return false;
  if (!OfferToSave(SaveQuestionFor(state, paneHasText), steps.askSave, steps.save)) return false;
  // closeWindows may be empty; when it is given and returns false, the exit stops before any file
  // is touched.
  if (steps.closeWindows && !steps.closeWindows()) return false;
  if (steps.closeFiles) steps.closeFiles();
  if (steps.deleteSheetFiles) steps.deleteSheetFiles();
  return true;
}

int DeleteSheetFiles(const std::filesystem::path& folder) {
  int removed = 0;
  for (std::string_view name : kSheetFileNames) {
    // unlink, not remove: a folder of that name is not a sheet file.
    const std::string path = (folder / std::string(name)).string();
    // Stops at the first name that cannot be unlinked, so the count is how many names from the
    // start of kSheetFileNames were removed.
    if (::unlink(path.c_str()) != 0) break;
    ++removed;
  }
  return removed;
}

}  // namespace merivant
