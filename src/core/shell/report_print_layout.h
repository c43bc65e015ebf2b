#pragma once
// The report pane's text on paper: where a line too wide for the page goes on
// in the next row, and how the rows fill the pages. The Qt side measures the
// text and draws the rows; the choices are made here.

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace merivant {

// A printed row: positions from..to of its line, with x[i - from] the x of
// position i, measured as far as the row reaches.
struct PrintedRow {
  std::size_t from = 0, to = 0;
  std::vector<double> x;
  bool continued = false;  // goes on with the row above: drawn after the mark

  double at(std::size_t i) const { return x[i - from]; }
  std::size_t reach() const { return from + x.size() - 1; }  // the last position measured
};

// x of each position of the line from `from` on, the first at x0, up to the
// first position past the row's width or to the line's end.
using MeasureRow = std::function<std::vector<double>(std::size_t from, double x0)>;
// Whether a position of the line lies between two characters as a reader
// sees them (not inside a character made of several codes).
using CharacterBoundary = std::function<bool(std::size_t)>;

// The printed rows of one line on rows `width` wide. A line too wide breaks
// at a blank, preferring the gap between two items (two or more blanks, as
// the design sheet sets them) when that leaves the row at least half full.
// A word is broken only when it is wider than a row, and then between its
// parts rather than inside a run of Latin letters, digits and signs (a number
// such as 15520.53 or 4.34X10^-6 stays whole) where it can. A continuation
// starts after the mark (markWidth wide) at the line's own indentation, or
// at the margin when its first word only fits there.
std::vector<PrintedRow> RowsOfLine(std::u16string_view line, double width, double markWidth,
                                   const MeasureRow& measure, const CharacterBoundary& boundary);

// Whether a row puts anything on paper: its mark or a character other than a blank.
bool RowHasInk(std::u16string_view line, const PrintedRow& row);

// Rows to a page: as many as fit whole, at least one.
int RowsPerPage(double pageHeight, double rowHeight);

// Pages for a text whose rows up to its last inked row number inkedRows:
// rows with nothing on them at the end of the text (the sheet's final line
// end) start no page of their own; an empty text still takes one page.
int PageCount(std::size_t inkedRows, int rowsPerPage);

}  // namespace merivant
