#pragma once
// Printing the report pane's text.

#include <QFont>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;

namespace merivant::gui {

// Prints text line by line in font (black) on printer and ends the document.
// A tab moves on to the next tab stop of the same printed line, the stops
// tabStopPoints apart as in the pane. A line wider than the page goes on in
// the next printed row: broken at a blank, preferring the gap between two
// items (two or more blanks), never inside a word or number unless a single
// word is wider than the page; the continuation starts with the mark "→" at
// the line's own indentation. Margins: 20 mm left, 15 mm elsewhere. False
// when the printer could not take the document.
bool PrintPlainText(QPrinter& printer, const QString& text, const QFont& font,
                    qreal tabStopPoints);

// The default printer, or nullptr when the machine has none. Tests replace
// it to print into a PDF file.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
std::unique_ptr<QPrinter> DefaultPrinter();
void SetPrinterFactory(PrinterFactory factory);  // empty = the default printer again

}  // namespace merivant::gui
