#include "gui/shell/report_printer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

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

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == QChar(0x3000); }

// The digits and point of a number: a word too wide for the page is broken
// elsewhere where it can be.
bool InNumber(QChar c) { return c.isDigit() || c == u'.'; }

// A printed row: positions from..to of its line, with x[i - from] the x of
// position i, as far as the row reaches.
struct PrintedRow {
  qsizetype from = 0, to = 0;
  QList<qreal> x;
  bool continued = false;

  qreal at(qsizetype i) const { return x[i - from]; }
  qsizetype reach() const { return from + x.size() - 1; }  // the last position measured
};

// A row of the line from `from` that starts at x0: x of each position up to
// the first one past width, or to the end of the line. A tab moves on to the
// next multiple of tabStop from the left margin, as the pane counts its stops
// from its left edge. Measured in pieces of a few hundred characters, so that
// a line of any length costs only the rows it fills.
PrintedRow MeasureRow(const QString& line, qsizetype from, qreal x0, qreal width, qreal tabStop,
                      const QFont& font, QPaintDevice* device) {
  constexpr qsizetype kPiece = 256;
  PrintedRow row{from, line.size(), {x0}, false};
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  for (qsizetype i = from; i < line.size() && row.x.last() <= width;) {
    if (line[i] == u'\t') {
      row.x.append((std::floor(row.x.last() / tabStop) + 1) * tabStop);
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
    const qreal start = row.x.last();
    for (qsizetype k = 1; k <= end - i && row.x.last() <= width; ++k)
      row.x.append(start + piece.cursorToX(int(k)));
    i = row.reach();
  }
  return row;
}

// Where a row that is too wide for the page ends.
qsizetype BreakAt(const QString& line, const PrintedRow& row, qreal width,
                  QTextBoundaryFinder& graphemes) {
  const auto boundary = [&](qsizetype i) {
    graphemes.setPosition(i);
    return graphemes.isAtBoundary();
  };
  const qsizetype from = row.from;
  qsizetype fit = from;  // the last place that fits
  for (qsizetype i = from + 1; i <= row.reach() && row.at(i) <= width; ++i)
    if (boundary(i)) fit = i;
  // At a blank after a word: the last gap between two items (two or more
  // blanks, as the design sheet sets them) that leaves the row at least half
  // full, else the last blank.
  qsizetype word = from;
  while (word < line.size() && IsBlank(line[word])) ++word;
  qsizetype anyGap = -1, itemGap = -1;
  for (qsizetype i = word + 1; i <= fit; ++i) {
    if (!IsBlank(line[i]) || IsBlank(line[i - 1])) continue;
    anyGap = i;
    if (i + 1 < line.size() && IsBlank(line[i + 1]) && row.at(i) - row.at(from) >= (width - row.at(from)) / 2)
      itemGap = i;
  }
  if (itemGap > 0) return itemGap;
  if (anyGap > 0) return anyGap;
  // One word wider than the row: broken where it must, outside a number
  // where it can.
  for (qsizetype i = fit; i > word; --i)
    if (boundary(i) && !(InNumber(line[i - 1]) && InNumber(line[i]))) return i;
  if (fit > from) return fit;
  graphemes.setPosition(from);
  return std::max(graphemes.toNextBoundary(), from + 1);  // at least one character a row
}

// The printed rows of one line of text.
QList<PrintedRow> RowsOf(const QString& line, const QFont& font, QPaintDevice* device, qreal width,
                         qreal tabStop, qreal markWidth) {
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
  PrintedRow row = MeasureRow(line, 0, 0, width, tabStop, font, device);
  // Continuations stand at the line's own indentation, after the mark.
  qsizetype word = 0;
  while (word < line.size() && IsBlank(line[word])) ++word;
  const qreal indent = word <= row.reach() && row.at(word) <= width / 2 ? row.at(word) : 0;
  QList<PrintedRow> rows;
  for (;;) {
    if (row.reach() == line.size() && row.at(line.size()) <= width) {
      rows.append(row);
      return rows;
    }
    row.to = BreakAt(line, row, width, graphemes);
    rows.append(row);
    qsizetype next = row.to;
    while (next < line.size() && IsBlank(line[next])) ++next;
    if (next == line.size()) return rows;
    row = MeasureRow(line, next, indent + markWidth, width, tabStop, font, device);
    row.continued = true;
  }
}

}  // namespace

bool PrintPlainText(QPrinter& printer, const QString& text, const QFont& font, qreal tabStopPoints) {
  printer.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  QFont printFont(font, &printer);
  painter.setFont(printFont);
  painter.setPen(Qt::black);
  const QRectF page = painter.viewport();
  const qreal width = page.width();
  const QFontMetricsF metrics(printFont, &printer);
  const qreal lineHeight = metrics.lineSpacing();
  const qreal markWidth = metrics.horizontalAdvance(kContinuationMark);
  qreal tabStop = tabStopPoints * printer.logicalDpiX() / 72.0;
  if (tabStop <= 0) tabStop = metrics.horizontalAdvance(QLatin1Char(' ')) * 8;
  qreal y = 0;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (const QString& line : lines) {
    // Drawn row by row: a wrapped line may cross a page.
    for (const PrintedRow& row : RowsOf(line, printFont, &printer, width, tabStop, markWidth)) {
      if (y + lineHeight > page.height() && y > 0) {
        if (!printer.newPage()) return false;
        y = 0;
      }
      const qreal baseline = y + metrics.ascent();
      if (row.continued) painter.drawText(QPointF(row.at(row.from) - markWidth, baseline), kContinuationMark);
      // Stretch by stretch: the tabs between them are room, not characters.
      for (qsizetype start = row.from; start < row.to;) {
        qsizetype end = line.indexOf(u'\t', start);
        if (end < 0 || end > row.to) end = row.to;
        if (end > start) painter.drawText(QPointF(row.at(start), baseline), line.mid(start, end - start));
        start = end + 1;
      }
      y += lineHeight;
    }
  }
  return painter.end();
}

std::unique_ptr<QPrinter> DefaultPrinter() {
  return Factory() ? Factory()() : SystemDefaultPrinter();
}

void SetPrinterFactory(PrinterFactory factory) { Factory() = std::move(factory); }

}  // namespace merivant::gui
