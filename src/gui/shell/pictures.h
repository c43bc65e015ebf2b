#pragma once
// The program's own pictures, drawn in code: the sixteen toolbar pictures,
// the splash picture, the about box picture and the window icon.

#include <QIcon>
#include <QPixmap>

namespace merivant::gui {

// The toolbar's pictures, each named by what it shows.
enum class ToolbarPicture {
  Open, Save, Font, Print, Choose, Sheet, EndRing, Winding,
  Calculator, Wire, Slot, Database, Book, Person, Help, Exit,
};
QIcon PictureOf(ToolbarPicture picture);

QPixmap SplashPicture(const QSize& size);
QPixmap AboutPicture(const QSize& size);
QIcon ProgramIcon();

}  // namespace merivant::gui
