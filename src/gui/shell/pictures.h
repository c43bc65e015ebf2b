#pragma once
// The program's own pictures, drawn in code: the sixteen toolbar pictures,
// the splash picture, the about box picture and the window icon.

#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <QList>

namespace merivant::gui {

// The toolbar's keyed buttons in order; picture n belongs to key n.
const QStringList& ToolbarKeys();
// One picture per key of ToolbarKeys(), in the same order.
QList<QIcon> ToolbarPictures();

QPixmap SplashPicture(const QSize& size);
QPixmap AboutPicture(const QSize& size);
QIcon ProgramIcon();

}  // namespace merivant::gui
