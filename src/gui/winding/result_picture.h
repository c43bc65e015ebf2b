#pragma once
// The result picture of the design-data window: summaries are printed into it
// line by line and the load curves are drawn in it. It keeps what was drawn
// as a display list, so the drawing survives being covered or minimised.
//
// Coordinates are in the user scale set by setScale (left, top, width,
// height; a negative height turns the y axis up); the default scale is the
// widget's pixels. Each item is fixed in pixels when it is drawn, so changing
// the scale afterwards does not move what is already there.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

namespace merivant::gui {

class ResultPicture : public QWidget {
  Q_OBJECT
 public:
  explicit ResultPicture(QWidget* parent = nullptr);

  // The sixteen colours of the classic palette, 0 black to 15 white.
  static QColor paletteColor(int index);

  void setScale(double left, double top, double width, double height);
  void resetScale();  // back to pixels
  double scaleWidth() const;
  double scaleHeight() const;

  // The current position, where the next text starts.
  double currentX() const;
  double currentY() const;
  void setCurrentX(double x);
  void setCurrentY(double y);

  // Text at the current position. Ending the line moves the position to the
  // left edge, one line lower; otherwise it moves right past the text.
  void print(const QString& text, bool endLine = true);
  // Width of a text in user units.
  double textWidth(const QString& text) const;

  // Lines and single points in the fore colour unless one is given; both
  // leave the current position at their end.
  void drawLine(double x1, double y1, double x2, double y2,
                std::optional<QColor> color = std::nullopt);
  void drawPoint(double x, double y, std::optional<QColor> color = std::nullopt);

  void setDrawWidth(int pixels);
  int drawWidth() const { return drawWidth_; }
  void setForeColor(const QColor& color) { fore_ = color; }
  QColor foreColor() const { return fore_; }
  void setBackColor(const QColor& color);
  QColor backColor() const;
  void setTextFont(const QFont& font);
  QFont textFont() const { return font_; }
  // Distance between printed lines in pixels; 0 takes the font's own.
  void setLinePitch(int pixels);
  int linePitch() const;

  // Empties the picture and puts the current position at the top left.
  void clear();

  // The text lines printed since the last clear, an open line included.
  QStringList printedLines() const;
  // Number of items drawn since the last clear.
  int itemCount() const { return int(items_.size()); }
  // Whether lines or points (a drawing such as the load curves) were drawn
  // since the last clear, not only text.
  bool hasDrawing() const;
  // The box of each text drawn since the last clear, in pixels: from its
  // top-left corner, the text's advance wide and its font's line high.
  std::vector<QRectF> textRects() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Item {
    enum Kind { Text, Line, Point } kind;
    QPointF a, b;  // pixels
    QString text;
    QColor color;
    int width;
    QFont font;
  };

  QPointF toPixels(double x, double y) const;
  double toUserX(double px) const;
  double toUserY(double py) const;
  void addItem(Item item);

  double left_ = 0, top_ = 0;
  std::optional<double> width_, height_;  // unset: the widget's pixels
  QPointF position_;                      // pixels
  int drawWidth_ = 1;
  QColor fore_ = Qt::black;
  QFont font_;
  int linePitch_ = 0;
  std::vector<Item> items_;
  QStringList lines_;
  bool lineOpen_ = false;
};

}  // namespace merivant::gui
