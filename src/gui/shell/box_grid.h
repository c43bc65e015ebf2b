#pragma once
// Rows of boxes on a grid, as the input and tool windows lay them out.

#include <functional>
#include <initializer_list>

class QGridLayout;

namespace merivant::gui {

// addBox puts one box (with its caption and unit) at a row and a first
// column; each box takes `span` columns. A stretching column after the
// widest row keeps the boxes to the left.
using AddBoxToGrid = std::function<void(QGridLayout* grid, int row, int column, const char* name)>;
QGridLayout* BoxGrid(std::initializer_list<std::initializer_list<const char*>> rows, int span,
                     const AddBoxToGrid& addBox);

}  // namespace merivant::gui
