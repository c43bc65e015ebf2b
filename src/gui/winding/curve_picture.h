#pragma once
// Puts a drawing of the calculation (the load curves) into the result picture
// in the drawing's own user scale, then restores the picture's scale, fore
// colour and drawing width, so later summaries print as before.

#include "winding/picture_commands.h"

namespace merivant::gui {

class ResultPicture;

void DrawOnPicture(ResultPicture& picture, const PictureDrawing& drawing);

}  // namespace merivant::gui
