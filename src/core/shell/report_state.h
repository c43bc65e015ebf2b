#pragma once
// State that follows the main window's report pane: which file the text came
// from or went to, and whether it changed since. The pane commands and the
// sheet writers move it through these transitions only.

#include <optional>
#include <string>
#include <string_view>

#include "model/text_file.h"

namespace merivant {

// Outcome of a save command; a cancelled dialog saves nothing.
enum class SaveOutcome { Saved, Cancelled, Failed };

struct ReportState {
  std::string ReportPath;       // file last read or written by Open / Save As
  bool ReportFromFile = false;  // the pane text has a file of its own
  bool ReportModified = false;  // changed since last opened or saved
  // Encoding of ReportPath's file: a UTF-8 file is saved back as UTF-8.
  TextEncoding ReportEncoding = TextEncoding::Gb18030;

  // Every change of the pane's text, typed or put there by the program.
  void TextChanged() { ReportModified = true; }
  // A design sheet replaced the pane's text: it has no file of its own.
  void SheetPlaced();
  void Opened(const std::string& path, TextEncoding encoding);
  void Saved() { ReportModified = false; }
  void SavedAs(const std::string& path);
};

inline constexpr std::string_view kAskSaveChanges = "保存所作的修改吗?";
inline constexpr std::string_view kAskSaveUnsaved = "文件未保存,是否存盘?";

// The question to ask before the pane's text is given up (exit, opening
// another file); none when the pane is empty or unchanged.
std::optional<std::string_view> SaveQuestionFor(const ReportState& state, bool paneHasText);

}  // namespace merivant
