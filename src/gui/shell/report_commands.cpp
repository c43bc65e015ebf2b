#include "gui/shell/report_commands.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextDocument>

#include <cstdlib>
#include <new>

#include "gui/shell/fonts.h"
#include "gui/shell/report_printer.h"
#include "gui/shell/utf8_text.h"
#include "shell/report_file.h"
#include "shell/shell_exit.h"

namespace merivant::gui {

QFont DefaultReportFont() { return SheetFont(12); }

namespace {

// The pane's document does not survive running out of memory while it takes
// a text (Qt does not check every allocation there), so the room it needs,
// a few times the text, is claimed and given back first: std::bad_alloc
// here, before the pane is touched, when there is none.
void ClaimRoomForPane(const QString& text) {
  static void* volatile claimed = nullptr;  // volatile: the claim is not optimised away
  claimed = std::malloc(static_cast<size_t>(text.size()) * sizeof(QChar) * 8 + (size_t(1) << 20));
  if (!claimed) throw std::bad_alloc();
  std::free(claimed);
  claimed = nullptr;
}

// Whatever a dialog returned, a name with * or ? is no file of the report's:
// said, and nothing is created or written.
bool RefusedAsPattern(QWidget* window, const QString& path, const QString& cannot) {
  if (!IsNamePattern(path.toStdString())) return false;
  Dialogs().message(window,
                    QStringLiteral("%1 %2。\n%3")
                        .arg(cannot, QDir::toNativeSeparators(path), FromUtf8(kNamePatternReason)),
                    MessageIcon::Exclamation);
  return true;
}

}  // namespace

ReportCommands::ReportCommands(QPlainTextEdit* pane, QWidget* window)
    : QObject(pane), pane_(pane), window_(window) {
  lastFont_.font = pane_->font();
  lastFont_.color = pane_->palette().color(QPalette::Text);
  connect(pane_, &QPlainTextEdit::textChanged, this, [this] { state_.TextChanged(); });
}

QString ReportCommands::text() const {
  // Raw text: toPlainText() would turn no-break spaces into blanks.
  QString raw = pane_->document()->toRawText();
  raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return raw;
}

void ReportCommands::setPaneText(const QString& text) { pane_->setPlainText(text); }

void ReportCommands::putDesignSheet(const QString& sheet) {
  setPaneText(sheet);
  state_.SheetPlaced();
}

bool ReportCommands::showDesignSheet(const QString& sheet, QWidget* from) {
  if (!offerToSave()) {
    // The questions and dialogs stood over the main window; the message
    // comes with the window whose button it points to.
    if (from) {
      if (from->isMinimized()) from->showNormal();
      from->raise();
      from->activateWindow();
    }
    Dialogs().message(from ? from : window_, FromUtf8(kSheetNotShownMessage), MessageIcon::Exclamation);
    return false;
  }
  putDesignSheet(sheet);
  return true;
}

bool ReportCommands::offerToSave() {
  return OfferToSave(
      ReplaceQuestionFor(state_, !text().isEmpty()),
      [this](std::string_view question) {
        return Dialogs().askBeforeDiscarding(window_, FromUtf8(question));
      },
      [this] { return save(); });
}

bool ReportCommands::open() {
  // Text the user changed is not dropped unasked.
  if (!offerToSave()) return false;
  const QString path = Dialogs().openFileName(window_, kReportOpenFilters);
  if (path.isEmpty()) return false;
  if (RefusedAsPattern(window_, path, QStringLiteral("无法打开文件"))) return false;
  // Out of memory anywhere on the way is a message like any failure to read;
  // the pane and its state stay as they were until the text is in.
  TextEncoding encoding = TextEncoding::Gb18030;
  const TextFileResult read = FailingWhenOutOfMemory([&] {
    std::string paneText;
    TextFileResult result = ReadReportFile(path.toStdString(), paneText, encoding);
    if (result.ok) {
      const QString text = QString::fromStdString(paneText);
      ClaimRoomForPane(text);
      setPaneText(text);
    }
    return result;
  });
  if (!read.ok) {
    Dialogs().message(window_,
                      QStringLiteral("无法打开文件 %1。\n%2")
                          .arg(QDir::toNativeSeparators(path), QString::fromStdString(read.error)),
                      MessageIcon::Exclamation);
    return false;
  }
  state_.Opened(QFileInfo(path).absoluteFilePath().toStdString(), encoding);
  return true;
}

SaveOutcome ReportCommands::writeTo(const QString& path, bool asNewName) {
  if (RefusedAsPattern(window_, path, QStringLiteral("无法保存文件"))) return SaveOutcome::Failed;
  const TextFileResult written = FailingWhenOutOfMemory(
      [&] { return WriteReportFile(path.toStdString(), text().toStdString(), state_.ReportEncoding); });
  if (!written.ok) {
    // The reason says itself where the old content went when it could not stay.
    const QString text = written.oldContentKept ? QStringLiteral("无法保存文件 %1，原来的文件没有改动。\n%2")
                                                : QStringLiteral("无法保存文件 %1。\n%2");
    Dialogs().message(window_,
                      text.arg(QDir::toNativeSeparators(path), QString::fromStdString(written.error)),
                      MessageIcon::Exclamation);
    return SaveOutcome::Failed;
  }
  if (asNewName)
    state_.SavedAs(QFileInfo(path).absoluteFilePath().toStdString());
  else
    state_.Saved();
  return SaveOutcome::Saved;
}

SaveOutcome ReportCommands::save() {
  if (!state_.ReportFromFile) return saveAs();
  return writeTo(QString::fromStdString(state_.ReportPath), false);
}

SaveOutcome ReportCommands::saveAs() {
  if (text().isEmpty()) return SaveOutcome::Cancelled;
  const QString path = Dialogs().saveFileName(window_, kReportFilter, kReportDefaultName);
  if (path.isEmpty()) return SaveOutcome::Cancelled;
  return writeTo(path, true);
}

bool ReportCommands::chooseFont() {
  std::optional<FontChoice> chosen = Dialogs().chooseFont(window_, lastFont_);
  if (!chosen) return false;
  lastFont_ = *chosen;
  // A new font is no change of the text.
  const ReportState before = state_;
  pane_->setFont(chosen->font);
  QPalette palette = pane_->palette();
  palette.setColor(QPalette::Text, chosen->color);
  pane_->setPalette(palette);
  state_.ReportModified = before.ReportModified;
  state_.ReportEdited = before.ReportEdited;
  return true;
}

bool ReportCommands::print() {
  const QString body = text();
  if (body.isEmpty()) return false;
  std::unique_ptr<QPrinter> printer = DefaultPrinter();
  if (!printer) {
    Dialogs().message(window_,
                      QStringLiteral("没有找到打印机。请先在系统中安装打印机并把它设为默认打印机。"),
                      MessageIcon::Exclamation);
    return false;
  }
  QFont font = pane_->font();  // name, size, bold, italic, underline, strikeout; the colour stays black
  // Tabs as in the pane: its stops at the same distance on paper.
  const qreal tabStopPoints = pane_->tabStopDistance() * 72.0 / pane_->logicalDpiX();
  const PrintOutcome printed = PrintWithProgress(window_, *printer, body, font, tabStopPoints);
  if (printed == PrintOutcome::Failed)
    Dialogs().message(window_, QStringLiteral("打印失败：打印机没有接受这份文档。"),
                      MessageIcon::Exclamation);
  return printed == PrintOutcome::Printed;
}

}  // namespace merivant::gui
