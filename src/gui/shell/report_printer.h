#pragma once
// Printing the report pane's text.

#include <QFont>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace merivant::gui {

enum class PrintOutcome { Printed, Cancelled, Failed };

// Told how far printing has got; each answers false to stop it.
struct PrintProgress {
  std::function<bool(qsizetype line, qsizetype lines)> preparing;  // laying the lines out
  std::function<bool(int page, int pages)> printing;               // before each page
};

// Prints text line by line in font (black) on printer and ends the document.
// A tab moves on to the next tab stop of the same printed line, the stops
// tabStopPoints apart as in the pane. A line wider than the page goes on in
// the next printed row, marked "→", as the core's layout decides. Rows at the
// end with nothing on them start no page. Margins: 20 mm left, 15 mm
// elsewhere. Stopped while the lines are laid out, nothing is begun; stopped
// between pages, the document ends after the pages printed so far, and a
// file it was going to is removed, being no whole print. Failed when the
// printer could not take the document.
PrintOutcome PrintPlainText(QPrinter& printer, const QString& text, const QFont& font,
                            qreal tabStopPoints, const PrintProgress& progress = {});

// The same with its progress by pages in a dialog over `over`, whose 取消
// stops it; meanwhile the windows repaint but take no input, and what was
// clicked meanwhile does not run afterwards.
PrintOutcome PrintWithProgress(QWidget* over, QPrinter& printer, const QString& text,
                               const QFont& font, qreal tabStopPoints);

// The default printer, or nullptr when the machine has none. Tests replace
// it to print into a PDF file.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
std::unique_ptr<QPrinter> DefaultPrinter();
void SetPrinterFactory(PrinterFactory factory);  // empty = the default printer again

}  // namespace merivant::gui
