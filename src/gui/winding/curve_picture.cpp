#include "gui/winding/curve_picture.h"

#include <QColor>
#include <QString>
#include <type_traits>
#include <variant>

#include "gui/winding/result_picture.h"

namespace merivant::gui {
namespace {

QColor ToQColor(const PictureColour& c) { return QColor(c.red, c.green, c.blue); }

}  // namespace

void DrawOnPicture(ResultPicture& picture, const PictureDrawing& drawing) {
  const QColor fore = picture.foreColor();
  const int drawWidth = picture.drawWidth();
  const PictureScale& s = drawing.scale;
  picture.setScale(s.left, s.top, s.width, s.height);
  for (const PictureCommand& command : drawing.commands) {
    std::visit(
        [&](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, PictureLine>) {
            picture.setDrawWidth(c.width);
            picture.drawLine(c.x1, c.y1, c.x2, c.y2, ToQColor(c.colour));
          } else if constexpr (std::is_same_v<T, PicturePoint>) {
            picture.setDrawWidth(c.width);
            picture.drawPoint(c.x, c.y, ToQColor(c.colour));
          } else {
            const QString text = QString::fromUtf8(c.text.data(), qsizetype(c.text.size()));
            double x = c.x;
            if (c.anchor == TextAnchor::TopCentre) x -= picture.textWidth(text) / 2;
            picture.setForeColor(ToQColor(c.colour));
            picture.setCurrentX(x);
            picture.setCurrentY(c.y);
            picture.print(text);
          }
        },
        command);
  }
  picture.resetScale();
  picture.setForeColor(fore);
  picture.setDrawWidth(drawWidth);
}

}  // namespace merivant::gui
