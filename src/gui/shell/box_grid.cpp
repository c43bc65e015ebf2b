/*
 * Builds a grid layout from rows of box names, handing each name to addBox at its row and first
 * column, then stretching the column after the widest row.
 */
#include "gui/shell/box_grid.h"

#include <QGridLayout>
#include <algorithm>

namespace merivant::gui {

QGridLayout* BoxGrid(std::initializer_list<std::initializer_list<const char*>> rows, int span,
                     const AddBoxToGrid& addBox) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  int r = 0;
  int columns = 0;
  for (const auto& row : rows) {
    int c = 0;
    for (const char* name : row) addBox(grid, r, span * c++, name);
    columns = std::max(columns, c);
    ++r;
  }
  // With span 2 and a widest row of three boxes, the boxes fill columns 0 to 5 and column 6 takes
  // the stretch.
  grid->setColumnStretch(span * columns, 1);
  return grid;
}

}  // namespace merivant::gui
