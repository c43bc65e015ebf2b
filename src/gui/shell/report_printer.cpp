#include "gui/shell/report_printer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>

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

}  // namespace

bool PrintPlainText(QPrinter& printer, const QString& text, const QFont& font) {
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
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAnywhere);
  option.setTabStopDistance(metrics.horizontalAdvance(QLatin1Char(' ')) * 8);
  qreal y = 0;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (const QString& line : lines) {
    QTextLayout layout(line, printFont, &printer);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal rowY = 0;
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
      row.setLineWidth(width);
      row.setPosition(QPointF(0, rowY));
      rowY += lineHeight;
    }
    layout.endLayout();
    // Drawn row by row: a wrapped line may cross a page.
    for (int i = 0; i < layout.lineCount(); ++i) {
      if (y + lineHeight > page.height() && y > 0) {
        if (!printer.newPage()) return false;
        y = 0;
      }
      const QTextLine row = layout.lineAt(i);
      row.draw(&painter, QPointF(0, y - row.y()));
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
