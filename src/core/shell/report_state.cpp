/*
 * Moves the report pane's flags through the program's events, and from those flags picks the save
 * question to ask, if any. Opened and SavedAs give the text a file and clear both change flags.
 * SheetPlaced marks the text unsaved but not edited, so a sheet is asked about at exit but not
 * before it is replaced.
 */
#include "shell/report_state.h"

namespace merivant {

void ReportState::SheetPlaced() {
  ReportFromFile = false;
  ReportModified = true;
  ReportEdited = false;
  // A sheet has no file, so a later save uses the program's encoding rather than that of a file
  // opened earlier.
  ReportEncoding = TextEncoding::Gb18030;
}

void ReportState::Opened(const std::string& path, TextEncoding encoding) {
  ReportPath = path;
  ReportEncoding = encoding;
  ReportModified = ReportEdited = false;
  ReportFromFile = true;
}

void ReportState::SavedAs(const std::string& path) {
  ReportPath = path;
  ReportModified = ReportEdited = false;
  ReportFromFile = true;
}

std::optional<std::string_view> SaveQuestionFor(const ReportState& state, bool paneHasText) {
  if (!paneHasText || !state.ReportModified) return std::nullopt;
  return state.ReportFromFile ? kAskSaveChanges : kAskSaveUnsaved;
}

std::optional<std::string_view> ReplaceQuestionFor(const ReportState& state, bool paneHasText) {
  // Text the program put there (ReportEdited false) is replaced without a question, even when it
  // is unsaved.
  if (!state.ReportEdited) return std::nullopt;
  return SaveQuestionFor(state, paneHasText);
}

bool IsNamePattern(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return name.find_first_of("*?") != std::string_view::npos;
}

}  // namespace merivant
