#pragma once
// Puts a drawing of the calculation (the load curves) into the result picture
// in the drawing's own user scale, then restores the picture's scale, font,
// fore colour and drawing width, so later summaries print as before.

#include <QFont>

#include "winding/picture_commands.h"

namespace merivant::gui {

class ResultPicture;

// The picture's font at the largest size, for the picture's present size, at
// which every text of the drawing lies inside the picture and no two overlap
// (the smallest legible size when none does).
QFont DrawingFont(const ResultPicture& picture, const PictureDrawing& drawing);

void DrawOnPicture(ResultPicture& picture, const PictureDrawing& drawing);

}  // namespace merivant::gui
