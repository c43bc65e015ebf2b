#pragma once
// The fonts the windows share; each caller keeps its own point size.

#include <QFont>

namespace merivant::gui {

// 宋体, the face of the windows' controls.
QFont SongTiFont(int points);

// The design sheet's font: fixed width, a Chinese character as wide as two
// Latin letters, so the sheet's columns line up.
QFont SheetFont(int points);

}  // namespace merivant::gui
