#include "gui/winding/curve_picture.h"

#include <QColor>
#include <QFontMetricsF>
#include <QString>
#include <type_traits>
#include <variant>

#include "gui/shell/utf8_text.h"
#include "gui/winding/result_picture.h"

namespace merivant::gui {
namespace {

// Below this the texts are no longer legible; a picture too small for them
// keeps this size.
constexpr double kSmallestTextPoints = 6;
// Tried downwards from a text line of an eighth of the picture's height.
constexpr double kLinesPerPictureHeight = 8;
constexpr double kTextPointStep = 0.25;

QColor ToQColor(const PictureColour& c) { return QColor(c.red, c.green, c.blue); }

// The commands in the picture's current font; texts only when asked.
void Replay(ResultPicture& picture, const PictureDrawing& drawing, bool textsOnly) {
  const PictureScale& s = drawing.scale;
  picture.setScale(s.left, s.top, s.width, s.height);
  // One text line in user units, downwards on the picture.
  const double lineHeight = picture.height() != 0
                                ? QFontMetricsF(picture.textFont()).height() * s.height / picture.height()
                                : 0;
  for (const PictureCommand& command : drawing.commands) {
    std::visit(
        [&](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, PictureLine>) {
            if (textsOnly) return;
            picture.setDrawWidth(c.width);
            picture.drawLine(c.x1, c.y1, c.x2, c.y2, ToQColor(c.colour));
          } else if constexpr (std::is_same_v<T, PicturePoint>) {
            if (textsOnly) return;
            picture.setDrawWidth(c.width);
            picture.drawPoint(c.x, c.y, ToQColor(c.colour));
          } else {
            const QString text = FromUtf8(c.text);
            double x = c.x;
            if (c.anchor == TextAnchor::TopCentre) x -= picture.textWidth(text) / 2;
            picture.setForeColor(ToQColor(c.colour));
            picture.setCurrentX(x);
            picture.setCurrentY(c.y + c.linesDown * lineHeight);
            picture.print(text);
          }
        },
        command);
  }
  picture.resetScale();
}

// Every text inside the picture and clear of every other.
bool TextsApart(const std::vector<QRectF>& rects, const QRectF& bounds) {
  for (size_t i = 0; i < rects.size(); ++i) {
    if (!bounds.contains(rects[i])) return false;
    for (size_t j = i + 1; j < rects.size(); ++j)
      if (rects[i].intersects(rects[j])) return false;
  }
  return true;
}

}  // namespace

QFont DrawingFont(const ResultPicture& picture, const PictureDrawing& drawing) {
  QFont font = picture.textFont();
  ResultPicture trial;
  trial.resize(picture.size());
  const QRectF bounds(QPointF(0, 0), QSizeF(picture.size()));
  const double pixelsPerPoint = picture.logicalDpiY() / 72.0;
  double points = picture.height() / kLinesPerPictureHeight / pixelsPerPoint;
  for (; points > kSmallestTextPoints; points -= kTextPointStep) {
    font.setPointSizeF(points);
    trial.clear();
    trial.setTextFont(font);
    Replay(trial, drawing, true);
    if (TextsApart(trial.textRects(), bounds)) return font;
  }
  font.setPointSizeF(kSmallestTextPoints);
  return font;
}

void DrawOnPicture(ResultPicture& picture, const PictureDrawing& drawing) {
  const QColor fore = picture.foreColor();
  const int drawWidth = picture.drawWidth();
  const QFont font = picture.textFont();
  picture.setTextFont(DrawingFont(picture, drawing));
  Replay(picture, drawing, false);
  picture.setTextFont(font);
  picture.setForeColor(fore);
  picture.setDrawWidth(drawWidth);
}

}  // namespace merivant::gui
