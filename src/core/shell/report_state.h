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
  // Changed by the user since the text was last put there by the program,
  // opened or saved: only such text is worth a question before it is replaced.
  bool ReportEdited = false;
  // Encoding of ReportPath's file: a UTF-8 file is saved back as UTF-8.
  TextEncoding ReportEncoding = TextEncoding::Gb18030;

  // Every change of the pane's text, typed or put there by the program; the
  // program's own filling is followed by SheetPlaced or Opened.
  void TextChanged() { ReportModified = ReportEdited = true; }
  // A design sheet replaced the pane's text: it has no file of its own and is
  // unsaved, but nothing of the user's is in it yet.
  void SheetPlaced();
  void Opened(const std::string& path, TextEncoding encoding);
  void Saved() { ReportModified = ReportEdited = false; }
  void SavedAs(const std::string& path);
};

inline constexpr std::string_view kAskSaveChanges = "保存所作的修改吗?";
inline constexpr std::string_view kAskSaveUnsaved = "文件未保存,是否存盘?";

// Said when the pane keeps the user's unsaved text instead of a design sheet.
inline constexpr std::string_view kSheetNotShownMessage =
    "设计计算单没有显示：信息区里修改过的文本没有存盘，所以保留不动。"
    "以后可以用“设计计算单”按钮显示设计计算单。";

// A name whose last part holds * or ? is a pattern that picks files from a
// list, as the file dialogs take it, never the name of a file: the report's
// commands neither create nor write such a file.
bool IsNamePattern(std::string_view path);
inline constexpr std::string_view kNamePatternReason =
    "文件名里有通配符 * 或 ?，它只用来筛选文件列表，不能作为文件名";

// The question to ask at exit before the pane's text is given up; none when
// the pane is empty or unchanged since it was opened or saved (an unsaved
// design sheet is asked for).
std::optional<std::string_view> SaveQuestionFor(const ReportState& state, bool paneHasText);

// The question to ask before the pane's text is replaced (a design sheet,
// another file): only text the user changed since it was put there, opened
// or saved is asked for; a sheet of the program's can be shown again.
std::optional<std::string_view> ReplaceQuestionFor(const ReportState& state, bool paneHasText);

}  // namespace merivant
