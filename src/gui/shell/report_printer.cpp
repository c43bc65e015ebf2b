#include "gui/shell/report_printer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "shell/report_print_layout.h"

namespace merivant::gui {

namespace {

PrinterFactory& Factory() {
  static PrinterFactory factory;
  return factory;
}

std::unique_ptr<QPrinter> SystemDefaultPrinter() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return nullptr;
  return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

// Starts a printed row that goes on with the line above it, so that the row
// is not read as a line of its own.
const QString kContinuationMark = QStringLiteral("→ ");

// x of each position of the line from `from` on, the first at x0, up to the
// first one past width or to the end of the line. A tab moves on to the next
// multiple of tabStop from the left margin, as the pane counts its stops from
// its left edge. Measured in pieces of a few hundred characters, so that a
// line of any length costs only the rows it fills.
std::vector<double> MeasureRow(const QString& line, qsizetype from, qreal x0, qreal width,
                               qreal tabStop, const QFont& font, QPaintDevice* device) {
  constexpr qsizetype kPiece = 256;
  std::vector<double> x{x0};
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  for (qsizetype i = from; i < line.size() && x.back() <= width;) {
    if (line[i] == u'\t') {
      x.push_back((std::floor(x.back() / tabStop) + 1) * tabStop);
      ++i;
      continue;
    }
    qsizetype end = line.indexOf(u'\t', i);
    if (end < 0) end = line.size();
    end = std::min(end, i + kPiece);
    QTextLayout layout(line.mid(i, end - i), font, device);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine piece = layout.createLine();
    layout.endLayout();
    const qreal start = x.back();
    for (qsizetype k = 1; k <= end - i && x.back() <= width; ++k)
      x.push_back(start + piece.cursorToX(int(k)));
    i = from + qsizetype(x.size()) - 1;
  }
  return x;
}

// A row as it is drawn: where each stretch between tabs starts, and its x.
struct DrawnRow {
  qsizetype line = 0;
  qsizetype to = 0;
  bool continued = false;
  QList<QPair<qsizetype, qreal>> stretches;
};

// The drawn rows of the whole text, and how many of them up to the last
// that puts anything on paper; empty when stopped.
struct TextRows {
  QList<DrawnRow> rows;
  qsizetype inked = 0;
};

std::optional<TextRows> LayOut(const QStringList& lines, const QFont& font, QPaintDevice* device,
                               qreal width, qreal tabStop, qreal markWidth,
                               const PrintProgress& progress) {
  TextRows text;
  for (qsizetype n = 0; n < lines.size(); ++n) {
    if (progress.preparing && !progress.preparing(n, lines.size())) return std::nullopt;
    const QString& line = lines[n];
    const std::u16string_view chars(reinterpret_cast<const char16_t*>(line.utf16()),
                                    std::size_t(line.size()));
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
    const std::vector<PrintedRow> rows = RowsOfLine(
        chars, width, markWidth,
        [&](std::size_t from, double x0) {
          return MeasureRow(line, qsizetype(from), x0, width, tabStop, font, device);
        },
        [&](std::size_t i) {
          graphemes.setPosition(qsizetype(i));
          return graphemes.isAtBoundary();
        });
    for (const PrintedRow& row : rows) {
      DrawnRow drawn{n, qsizetype(row.to), row.continued, {}};
      // Stretch by stretch: the tabs between them are room, not characters.
      for (qsizetype start = qsizetype(row.from); start < drawn.to;) {
        qsizetype end = line.indexOf(u'\t', start);
        if (end < 0 || end > drawn.to) end = drawn.to;
        if (end > start || drawn.stretches.isEmpty())
          drawn.stretches.append({start, row.at(std::size_t(start))});
        start = end + 1;
      }
      if (drawn.stretches.isEmpty()) drawn.stretches.append({drawn.to, row.at(row.from)});
      text.rows.append(std::move(drawn));
      if (RowHasInk(chars, row)) text.inked = text.rows.size();
    }
  }
  return text;
}

}  // namespace

PrintOutcome PrintPlainText(QPrinter& printer, const QString& text, const QFont& font,
                            qreal tabStopPoints, const PrintProgress& progress) {
  printer.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
  const QFont printFont(font, &printer);
  const QFontMetricsF metrics(printFont, &printer);
  const qreal width = printer.width();
  const qreal lineHeight = metrics.lineSpacing();
  const qreal markWidth = metrics.horizontalAdvance(kContinuationMark);
  qreal tabStop = tabStopPoints * printer.logicalDpiX() / 72.0;
  if (tabStop <= 0) tabStop = metrics.horizontalAdvance(QLatin1Char(' ')) * 8;
  const QStringList lines = text.split(QLatin1Char('\n'));
  const std::optional<TextRows> laidOut =
      LayOut(lines, printFont, &printer, width, tabStop, markWidth, progress);
  if (!laidOut) return PrintOutcome::Cancelled;
  const int perPage = RowsPerPage(printer.height(), lineHeight);
  const int pages = PageCount(std::size_t(laidOut->inked), perPage);

  QPainter painter;
  if (!painter.begin(&printer)) return PrintOutcome::Failed;
  painter.setFont(printFont);
  painter.setPen(Qt::black);
  for (int page = 0; page < pages; ++page) {
    if (progress.printing && !progress.printing(page, pages)) {
      painter.end();
      // Half a print in a file would pass for the whole.
      if (!printer.outputFileName().isEmpty()) QFile::remove(printer.outputFileName());
      return PrintOutcome::Cancelled;
    }
    if (page > 0 && !printer.newPage()) return PrintOutcome::Failed;
    const qsizetype first = qsizetype(page) * perPage;
    const qsizetype last = std::min(laidOut->inked, first + perPage);
    for (qsizetype r = first; r < last; ++r) {
      const DrawnRow& row = laidOut->rows[r];
      const QString& line = lines[row.line];
      const qreal baseline = qreal(r - first) * lineHeight + metrics.ascent();
      if (row.continued)
        painter.drawText(QPointF(row.stretches.first().second - markWidth, baseline), kContinuationMark);
      for (qsizetype k = 0; k < row.stretches.size(); ++k) {
        const auto [start, x] = row.stretches[k];
        qsizetype end = line.indexOf(u'\t', start);
        if (end < 0 || end > row.to) end = row.to;
        if (end > start) painter.drawText(QPointF(x, baseline), line.mid(start, end - start));
      }
    }
  }
  return painter.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
}

PrintOutcome PrintWithProgress(QWidget* over, QPrinter& printer, const QString& text,
                               const QFont& font, qreal tabStopPoints) {
  QProgressDialog dialog(QStringLiteral("正在准备打印…"), QStringLiteral("取消"), 0, 0, over);
  dialog.setWindowTitle(QStringLiteral("打印"));
  // No window of the program takes input meanwhile: a second click on 打印
  // would print everything again, and the text must stay as it is printed.
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setAutoClose(false);
  dialog.setAutoReset(false);
  dialog.setMinimumDuration(0);
  struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  } busy;
  dialog.show();
  QCoreApplication::processEvents();

  // Events every few hundredths of a second while the lines are laid out,
  // and at every page: the windows repaint and 取消 is heard.
  QElapsedTimer sinceEvents;
  sinceEvents.start();
  PrintProgress progress;
  progress.preparing = [&](qsizetype line, qsizetype lines) {
    if (sinceEvents.elapsed() >= 40) {
      dialog.setMaximum(int(std::min<qsizetype>(lines, INT_MAX)));
      dialog.setValue(int(std::min<qsizetype>(line, INT_MAX)));
      QCoreApplication::processEvents();
      sinceEvents.restart();
    }
    return !dialog.wasCanceled();
  };
  progress.printing = [&](int page, int pages) {
    dialog.setLabelText(QStringLiteral("正在打印第 %1 页，共 %2 页").arg(page + 1).arg(pages));
    dialog.setMaximum(pages);
    dialog.setValue(page);
    QCoreApplication::processEvents();
    return !dialog.wasCanceled();
  };
  const PrintOutcome outcome = PrintPlainText(printer, text, font, tabStopPoints, progress);
  // Input that came in meanwhile meets the dialog still up and goes nowhere,
  // instead of running once it is gone.
  QCoreApplication::processEvents();
  return outcome;
}

std::unique_ptr<QPrinter> DefaultPrinter() {
  return Factory() ? Factory()() : SystemDefaultPrinter();
}

void SetPrinterFactory(PrinterFactory factory) { Factory() = std::move(factory); }

}  // namespace merivant::gui
