/*
 * Implements the result picture as a display list. print, drawLine and drawPoint convert user
 * coordinates to pixels at once through toPixels and append an Item; paintEvent replays all items
 * over the background colour. position_ is kept in pixels and read back through toUserX/toUserY,
 * and setScale keeps its user coordinates across a change of scale. Printed text is also collected
 * as lines in lines_, with lineOpen_ joining prints that did not end a line; clear empties both
 * lists.
 */
#include "gui/winding/result_picture.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <array>

namespace merivant::gui {

ResultPicture::ResultPicture(QWidget* parent) : QWidget(parent), font_(font()) {
  // The Window role of the palette is the background. paintEvent fills every exposed rect itself,
  // which is what the opaque-paint attribute below promises Qt.
  setAutoFillBackground(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor ResultPicture::paletteColor(int index) {
  static const std::array<QColor, 16> colors{
      QColor(0, 0, 0),       QColor(0, 0, 128),     QColor(0, 128, 0),     QColor(0, 128, 128),
      QColor(128, 0, 0),     QColor(128, 0, 128),   QColor(128, 128, 0),   QColor(192, 192, 192),
      QColor(128, 128, 128), QColor(0, 0, 255),     QColor(0, 255, 0),     QColor(0, 255, 255),
      QColor(255, 0, 0),     QColor(255, 0, 255),   QColor(255, 255, 0),   QColor(255, 255, 255),
  };
  // Only the low four bits choose the colour, so any index wraps into range: 17 gives index 1, (0,
  // 0, 128), and -1 gives 15, white.
  return colors[size_t(index & 15)];
}

void ResultPicture::setScale(double left, double top, double width, double height) {
  // A zero extent has no meaning; the scale stays as it was.
  if (width == 0 || height == 0) return;
  // The current position keeps its user coordinates: it is read under the old scale, then
  // converted to pixels under the new one. E.g. on a 200-pixel-wide widget at pixel x 100 with no
  // scale set, setScale(0, 0, 10, 10) leaves user x 100, now pixel x 2000.
  const QPointF here(currentX(), currentY());
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  position_ = toPixels(here.x(), here.y());
}

void ResultPicture::resetScale() {
  left_ = top_ = 0;
  width_.reset();
  height_.reset();
}

// Without a set extent, the widget's own size in pixels is the scale, so user units and pixels
// coincide.
double ResultPicture::scaleWidth() const { return width_ ? *width_ : double(width()); }
double ResultPicture::scaleHeight() const { return height_ ? *height_ : double(height()); }

QPointF ResultPicture::toPixels(double x, double y) const {
  const double w = scaleWidth(), h = scaleHeight();
  // Pixel = (user − origin) × widget size / extent, and a negative extent flips the axis. E.g. top
  // 100, height −100 on a 200-pixel-high widget maps y 100 to pixel 0 and y 0 to pixel 200. A zero
  // extent can only come from a zero-sized widget with no scale, and maps to 0.
  const double px = w != 0 ? (x - left_) * width() / w : 0;
  const double py = h != 0 ? (y - top_) * height() / h : 0;
  return {px, py};
}

double ResultPicture::toUserX(double px) const {
  // The inverse of toPixels. A zero-sized widget gives back the origin.
  return width() != 0 ? left_ + px * scaleWidth() / width() : left_;
}

double ResultPicture::toUserY(double py) const {
  return height() != 0 ? top_ + py * scaleHeight() / height() : top_;
}

double ResultPicture::currentX() const { return toUserX(position_.x()); }
double ResultPicture::currentY() const { return toUserY(position_.y()); }
// Only the one axis is converted; the other argument is a dummy and its result is dropped.
void ResultPicture::setCurrentX(double x) { position_.setX(toPixels(x, 0).x()); }
void ResultPicture::setCurrentY(double y) { position_.setY(toPixels(0, y).y()); }

void ResultPicture::setTextFont(const QFont& font) { font_ = font; }

void ResultPicture::setLinePitch(int pixels) { linePitch_ = pixels > 0 ? pixels : 0; }

int ResultPicture::linePitch() const {
  return linePitch_ > 0 ? linePitch_ : qRound(QFontMetricsF(font_).height());
}

double ResultPicture::textWidth(const QString& text) const {
  const double px = QFontMetricsF(font_).horizontalAdvance(text);
  // The font's pixel advance is turned into user units by the same ratio toUserX uses, without the
  // origin. With a zero-wide widget it stays in pixels.
  return width() != 0 ? px * scaleWidth() / width() : px;
}

// Widths below 1 become 1, so lines and points are always at least one pixel wide.
void ResultPicture::setDrawWidth(int pixels) { drawWidth_ = pixels > 0 ? pixels : 1; }

void ResultPicture::setBackColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
}

QColor ResultPicture::backColor() const { return palette().color(QPalette::Window); }

void ResultPicture::addItem(Item item) {
  items_.push_back(std::move(item));
  // Each added item schedules a repaint. The list grows until clear empties it.
  update();
}

void ResultPicture::print(const QString& text, bool endLine) {
  // Empty text adds no item and does not move the position, but still takes part in the line
  // bookkeeping below. So print("") ends an open line or records an empty one.
  if (!text.isEmpty()) {
    addItem({Item::Text, position_, {}, text, fore_, drawWidth_, font_});
    position_.rx() += QFontMetricsF(font_).horizontalAdvance(text);
  }
  // An open line, left by print(..., false), is extended rather than a new one started. E.g.
  // print("a", false) then print("b") gives the single line "ab".
  if (lineOpen_ && !lines_.isEmpty())
    lines_.last() += text;
  else
    lines_ << text;
  lineOpen_ = !endLine;
  // x returns to the scale's left edge in pixels. y moves linePitch pixels down the screen
  // whatever the scale, so a y-up scale does not reverse the line step.
  if (endLine) position_ = QPointF(toPixels(left_, 0).x(), position_.y() + linePitch());
}

void ResultPicture::drawLine(double x1, double y1, double x2, double y2,
                             std::optional<QColor> color) {
  const QPointF a = toPixels(x1, y1), b = toPixels(x2, y2);
  addItem({Item::Line, a, b, {}, color.value_or(fore_), drawWidth_, {}});
  position_ = b;
}

void ResultPicture::drawPoint(double x, double y, std::optional<QColor> color) {
  const QPointF a = toPixels(x, y);
  addItem({Item::Point, a, a, {}, color.value_or(fore_), drawWidth_, {}});
  position_ = a;
}

void ResultPicture::clear() {
  items_.clear();
  lines_.clear();
  lineOpen_ = false;
  // toPixels(left_, top_) is always pixel (0, 0), whatever the scale.
  position_ = toPixels(left_, top_);
  update();
}

QStringList ResultPicture::printedLines() const { return lines_; }

bool ResultPicture::hasDrawing() const {
  return std::any_of(items_.begin(), items_.end(),
                     [](const Item& item) { return item.kind != Item::Text; });
}

std::vector<QRectF> ResultPicture::textRects() const {
  std::vector<QRectF> rects;
  for (const Item& item : items_) {
    if (item.kind != Item::Text) continue;
    const QFontMetricsF metrics(item.font);
    // The same measure paintEvent uses, so each rect covers the glyphs as drawn, from the stored
    // top-left corner.
    rects.emplace_back(item.a, QSizeF(metrics.horizontalAdvance(item.text), metrics.height()));
  }
  return rects;
}

void ResultPicture::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Only the damaged rect is filled, and the items are replayed in the order they were added, so
  // later items cover earlier ones.
  painter.fillRect(event->rect(), backColor());
  for (const Item& item : items_) {
    switch (item.kind) {
      case Item::Text: {
        painter.setFont(item.font);
        painter.setPen(item.color);
        const QFontMetricsF metrics(item.font);
        // Items store their top-left corner, but drawText wants the baseline, so the font's ascent
        // is added.
        painter.drawText(item.a + QPointF(0, metrics.ascent()), item.text);
        break;
      }
      case Item::Line:
        // Flat caps end a line exactly at its end points, with no half pen width beyond them.
        painter.setPen(QPen(item.color, item.width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(item.a, item.b);
        break;
      case Item::Point:
        // Points one pixel wide are single pixels. Wider ones become filled discs of that
        // diameter; e.g. width 4 gives radius 2.
        if (item.width <= 1) {
          painter.setPen(item.color);
          painter.drawPoint(item.a);
        } else {
          painter.setPen(Qt::NoPen);
          painter.setBrush(item.color);
          painter.drawEllipse(item.a, item.width / 2.0, item.width / 2.0);
          painter.setBrush(Qt::NoBrush);
        }
        break;
    }
  }
}

}  // namespace merivant::gui
