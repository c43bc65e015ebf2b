#pragma once
// Printing the report pane's text.

#include <QFont>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;

namespace merivant::gui {

// Prints text line by line in font (black) on printer and ends the document.
// A line wider than the page goes on in the next printed line rather than
// off the paper. Margins: 20 mm left, 15 mm elsewhere. False when the printer
// could not take the document.
bool PrintPlainText(QPrinter& printer, const QString& text, const QFont& font);

// The default printer, or nullptr when the machine has none. Tests replace
// it to print into a PDF file.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
std::unique_ptr<QPrinter> DefaultPrinter();
void SetPrinterFactory(PrinterFactory factory);  // empty = the default printer again

}  // namespace merivant::gui
