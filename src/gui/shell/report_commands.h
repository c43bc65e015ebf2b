#pragma once
// The report pane's commands: open, save, save as, font and print, and the
// state that follows the pane's text.

#include <QObject>
#include <QString>

#include "gui/shell/dialogs.h"
#include "shell/report_state.h"

class QPlainTextEdit;
class QWidget;

namespace merivant::gui {

inline const QString kReportFilter = QStringLiteral("文本文件(*.txt)");
// Opening offers every file too: a report saved under the offered name has no extension.
inline const QString kReportOpenFilters = kReportFilter + QStringLiteral(";;所有文件(*)");
inline const QString kReportDefaultName = QStringLiteral("电机数据");

class ReportCommands : public QObject {
  Q_OBJECT
 public:
  // pane is the report pane; dialogs and messages are shown over window.
  ReportCommands(QPlainTextEdit* pane, QWidget* window);

  const ReportState& state() const { return state_; }
  QPlainTextEdit* pane() const { return pane_; }

  // The pane's text exactly, LF between lines.
  QString text() const;
  // Puts a design sheet into the pane: changed, with no file of its own.
  void putDesignSheet(const QString& sheet);
  // The same after offerToSave; when the user's text must stay, the pane is
  // left as it is and a message says so, over `from` brought to the front
  // (the window whose button shows the sheet later) when given. True when
  // the sheet was put in.
  bool showDesignSheet(const QString& sheet, QWidget* from = nullptr);

  // Asks to save text the user changed before it is replaced; false = keep
  // it (the save failed or its dialog was cancelled).
  bool offerToSave();

  bool open();          // true when a file was read into the pane
  SaveOutcome save();   // to its own file, else as Save As
  SaveOutcome saveAs(); // to a file chosen in the save dialog
  bool chooseFont();    // true when a font was chosen
  bool print();         // true when the whole text went to the printer (not when cancelled)

  // The font dialog opens with the choice last made in it.
  const FontChoice& lastFontChoice() const { return lastFont_; }

 private:
  void setPaneText(const QString& text);
  SaveOutcome writeTo(const QString& path, bool asNewName);

  QPlainTextEdit* pane_;
  QWidget* window_;
  ReportState state_;
  FontChoice lastFont_;
};

// The report pane's first font: a CJK font whose Latin letters are half a
// Chinese character wide, so that the sheet's columns line up.
QFont DefaultReportFont();

}  // namespace merivant::gui
