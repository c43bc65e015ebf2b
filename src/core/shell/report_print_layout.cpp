#include "shell/report_print_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace merivant {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }

// Latin letters, digits and signs: a number with its point, exponent and
// unit is read as one, so a row does not end inside such a run.
bool InLatinRun(char16_t c) { return c > 0x20 && c < 0x7F; }

std::size_t SkipBlanks(std::u16string_view line, std::size_t i) {
  while (i < line.size() && IsBlank(line[i])) ++i;
  return i;
}

std::size_t WordEnd(std::u16string_view line, std::size_t i) {
  while (i < line.size() && !IsBlank(line[i])) ++i;
  return i;
}

// The end of the first piece of a word that a row must hold whole: a run of
// Latin letters, digits and signs, else one character.
std::size_t PieceEnd(std::u16string_view line, std::size_t i) {
  const std::size_t word = WordEnd(line, i);
  if (i < word && InLatinRun(line[i]))
    while (i < word && InLatinRun(line[i])) ++i;
  else if (i < word)
    ++i;
  return i;
}

bool Holds(const PrintedRow& row, std::size_t end, double width) {
  return end <= row.reach() && row.at(end) <= width;
}

// What of the word at `from` a row should hold whole: the word when it fits
// on a row at the margin, else its first piece. The end of it.
std::size_t WholePartEnd(std::u16string_view line, const PrintedRow& atMargin, double width) {
  const std::size_t word = WordEnd(line, atMargin.from);
  return Holds(atMargin, word, width) ? word : PieceEnd(line, atMargin.from);
}

PrintedRow Measured(std::u16string_view line, std::size_t from, double x0, bool continued,
                    const MeasureRow& measure) {
  PrintedRow row{from, line.size(), measure(from, x0), continued};
  if (row.x.empty()) row.x.push_back(x0);
  return row;
}

// Where a row that is too wide for the page ends.
std::size_t BreakAt(std::u16string_view line, const PrintedRow& row, double width,
                    const CharacterBoundary& boundary) {
  const std::size_t from = row.from;
  std::size_t fit = from;  // the last place that fits
  for (std::size_t i = from + 1; i <= row.reach() && row.at(i) <= width; ++i)
    if (boundary(i)) fit = i;
  // At a blank after a word: the last gap between two items that leaves the
  // row at least half full, else the last blank.
  const std::size_t word = SkipBlanks(line, from);
  std::size_t anyGap = 0, itemGap = 0;
  for (std::size_t i = word + 1; i <= fit && i < line.size(); ++i) {
    if (!IsBlank(line[i]) || IsBlank(line[i - 1])) continue;
    anyGap = i;
    if (i + 1 < line.size() && IsBlank(line[i + 1]) &&
        row.at(i) - row.at(from) >= (width - row.at(from)) / 2)
      itemGap = i;
  }
  if (itemGap > 0) return itemGap;
  if (anyGap > 0) return anyGap;
  // One word wider than the room: broken between its parts, never inside a
  // Latin run where it can be broken elsewhere.
  for (std::size_t i = fit; i > word; --i)
    if (boundary(i) && !(InLatinRun(line[i - 1]) && InLatinRun(line[i]))) return i;
  if (fit > from) return fit;
  for (std::size_t i = from + 1; i < line.size(); ++i)  // at least one character a row
    if (boundary(i)) return i;
  return line.size();
}

}  // namespace

std::vector<PrintedRow> RowsOfLine(std::u16string_view line, double width, double markWidth,
                                   const MeasureRow& measure, const CharacterBoundary& boundary) {
  PrintedRow row = Measured(line, 0, 0, false, measure);
  const std::size_t word = SkipBlanks(line, 0);
  const double indent = word <= row.reach() && row.at(word) <= width / 2 ? row.at(word) : 0;
  std::vector<PrintedRow> rows;
  for (;;) {
    if (row.reach() == line.size() && row.at(line.size()) <= width) {
      rows.push_back(std::move(row));
      return rows;
    }
    row.to = BreakAt(line, row, width, boundary);
    // A first word that would be broken after the line's indentation where
    // a row below holds it (or its number) whole goes on there instead.
    if (!row.continued && word > 0 && row.to > word && row.to < WordEnd(line, word)) {
      const PrintedRow below = Measured(line, word, markWidth, true, measure);
      const std::size_t whole = WholePartEnd(line, below, width);
      if (row.to < whole && Holds(below, whole, width)) row.to = word;
    }
    const std::size_t next = SkipBlanks(line, row.to);
    rows.push_back(std::move(row));
    if (next == line.size()) return rows;
    // The continuation at the line's indentation, or at the margin when only
    // there it holds its first word (or that word's number) whole.
    row = Measured(line, next, indent + markWidth, true, measure);
    if (indent > 0) {
      PrintedRow atMargin = Measured(line, next, markWidth, true, measure);
      const std::size_t whole = WholePartEnd(line, atMargin, width);
      if (!Holds(row, whole, width) && Holds(atMargin, whole, width)) row = std::move(atMargin);
    }
  }
}

bool RowHasInk(std::u16string_view line, const PrintedRow& row) {
  if (row.continued) return true;
  for (std::size_t i = row.from; i < row.to && i < line.size(); ++i)
    if (!IsBlank(line[i])) return true;
  return false;
}

int RowsPerPage(double pageHeight, double rowHeight) {
  if (!(rowHeight > 0) || !(pageHeight >= rowHeight)) return 1;
  // A hair of room for rounding: rows that fit exactly are not pushed on.
  return std::max(1, static_cast<int>(std::floor(pageHeight / rowHeight * (1 + 1e-9))));
}

int PageCount(std::size_t inkedRows, int rowsPerPage) {
  if (inkedRows == 0) return 1;
  const std::size_t perPage = static_cast<std::size_t>(std::max(1, rowsPerPage));
  return static_cast<int>((inkedRows + perPage - 1) / perPage);
}

}  // namespace merivant
