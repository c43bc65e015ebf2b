#pragma once
// What a print into a PDF file holds, read back for a test.

#include <QByteArray>
#include <QFile>
#include <QPrinter>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <memory>

namespace merivant::gui {

inline int PdfPages(const QByteArray& pdf) {
  return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/"));
}

// A word of a printed PDF as pdftotext (poppler-utils) finds it; in points
// from the page's top-left corner.
struct PdfWord {
  QString text;
  double left = 0, top = 0, right = 0;
};

using PdfRowList = QList<QList<PdfWord>>;

// The printed rows of each page, top to bottom, each its words left to
// right. Empty rows are not seen.
inline QList<PdfRowList> PdfPageRows(const QString& pdf) {
  QProcess extract;
  extract.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  if (!extract.waitForFinished(60000) || extract.exitCode() != 0) {
    qWarning("pdftotext (Debian package poppler-utils) is needed to read the printed text back");
    return {};
  }
  const QString html = QString::fromUtf8(extract.readAllStandardOutput());
  static const QRegularExpression word(QStringLiteral(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
  // Words come in the order they were drawn: sorted by place, page by page.
  QList<QList<PdfWord>> pages;
  for (auto m = word.globalMatch(html); m.hasNext();) {
    const QRegularExpressionMatch found = m.next();
    if (found.captured(0) == QStringLiteral("<page ")) {
      pages.append(QList<PdfWord>());
      continue;
    }
    QString text = found.captured(4);
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    pages.last().append(PdfWord{text, found.captured(1).toDouble(), found.captured(2).toDouble(),
                                found.captured(3).toDouble()});
  }
  QList<PdfRowList> pageRows;
  for (QList<PdfWord>& page : pages) {
    std::sort(page.begin(), page.end(), [](const PdfWord& a, const PdfWord& b) {
      return qAbs(a.top - b.top) > 1 ? a.top < b.top : a.left < b.left;
    });
    PdfRowList& rows = pageRows.emplace_back();
    for (qsizetype i = 0; i < page.size(); ++i) {
      if (i == 0 || qAbs(page[i].top - page[i - 1].top) > 1) rows.append(QList<PdfWord>());
      rows.last().append(page[i]);
    }
  }
  return pageRows;
}

// The printed rows, top to bottom and page by page.
inline PdfRowList PdfRows(const QString& pdf) {
  PdfRowList rows;
  for (const PdfRowList& page : PdfPageRows(pdf)) rows += page;
  return rows;
}

// A printer that prints into the PDF file pdf on A4.
inline std::unique_ptr<QPrinter> PdfPrinter(const QString& pdf) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(pdf);
  printer->setPageSize(QPageSize(QPageSize::A4));
  return printer;
}

inline QByteArray ReadPdf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace merivant::gui
