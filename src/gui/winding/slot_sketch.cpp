/*
 * Draws dimensioned sketches of stator and rotor slot shapes, double cages, the rotor end ring and
 * a whole motor, and lists the dimension symbols each sketch labels. Every sketch but the motor is
 * laid out in a 100 × 100 unit space. Shapes are built as QPainterPaths in those units, and Canvas
 * maps them into the painting area without distortion; its Iron, Fill, Dim and Radius calls paint
 * the section and its dimensions. SketchSymbols runs the same drawing onto a throwaway image only
 * to collect the label texts in drawing order, so the list matches what PaintSketch shows. The
 * motor view draws directly with painter transforms and has no labels.
 */
#include "gui/winding/slot_sketch.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "model/checked.h"

namespace merivant::gui {

namespace {

// A sketch is laid out on 100 x 100 units, y downwards.
constexpr double kUnits = 100.0;

// Fill colours of lamination and conductors, and the pen colours of outlines and dimensions,
// shared by all sketches.
const QColor kIron(214, 219, 226);
const QColor kHatch(150, 158, 172);
const QColor kOutline(25, 25, 25);
const QColor kDimension(16, 56, 150);
const QColor kConductor(238, 208, 128);
const QColor kOuterConductor(214, 170, 110);

// Which side of its anchor point a dimension label is placed.
enum class Side { Left, Right, Above, Below };

QPainterPath Rect(double x1, double y1, double x2, double y2) {
  QPainterPath p;
  // The corners may come in any order; normalized() gives the rect a positive size either way.
  p.addRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
  return p;
}

QPainterPath Polygon(std::initializer_list<QPointF> points) {
  QPainterPath p;
  p.addPolygon(QPolygonF(QList<QPointF>(points)));
  p.closeSubpath();
  return p;
}

QPainterPath Circle(double cx, double cy, double r) {
  QPainterPath p;
  p.addEllipse(QPointF(cx, cy), r, r);
  return p;
}

QPainterPath Union(std::initializer_list<QPainterPath> parts) {
  QPainterPath out;
  // Each part is merged into the accumulated outline. simplified() then removes the edges left
  // inside by overlapping parts, so the union strokes as one outline.
  for (const QPainterPath& part : parts) out = out.united(part);
  return out.simplified();
}

// Two arcs on one vertical axis (upper centre y1, radius r1; lower y2, r2)
// joined by their outer tangents: the pear-shaped bar.
QPainterPath Pear(double cx, double y1, double r1, double y2, double r2) {
  // For the outer tangents of two circles on one axis, the tangent points lie at an angle phi
  // below the horizontal through each centre, with sin phi = (r1 − r2) / (y2 − y1). E.g. 26, 9,
  // 76, 5 gives sin phi 0.08, so the upper points sit 0.72 below y 26 and about 8.97 either side
  // of the axis. The root is real only while |r1 − r2| does not exceed the centre distance.
  const double sinPhi = (r1 - r2) / (y2 - y1);
  const double cosPhi = std::sqrt(1.0 - sinPhi * sinPhi);
  // The trapezoid between the four tangent points; together with the two discs it makes the closed
  // pear outline.
  const QPainterPath body = Polygon({{cx - r1 * cosPhi, y1 + r1 * sinPhi},
                                     {cx + r1 * cosPhi, y1 + r1 * sinPhi},
                                     {cx + r2 * cosPhi, y2 + r2 * sinPhi},
                                     {cx - r2 * cosPhi, y2 + r2 * sinPhi}});
  return Union({Circle(cx, y1, r1), body, Circle(cx, y2, r2)});
}

// Maps the 100-unit layout into a painting area and draws iron, conductors and dimensions on the
// painter it is given. When a symbols list is passed, every label text is appended to it as it is
// drawn.
class Canvas {
 public:
  Canvas(QPainter& painter, const QRectF& area, QStringList* symbols)
      : p_(painter), symbols_(symbols) {
    // One scale for both axes, taken from the shorter side, keeps shapes undistorted, and the
    // layout is centred. E.g. an area at 0,0 of 200 × 150 gives scale 1.5 and an origin 25 pixels
    // right of its left edge and level with its top.
    scale_ = std::min(area.width(), area.height()) / kUnits;
    origin_ = area.center() - QPointF(kUnits / 2 * scale_, kUnits / 2 * scale_);
    QFont font = p_.font();
    // Label size grows with the scale but is held to 9–13 pixels. Scale 1.5 gives round(11.25) =
    // 11; scale 1 gives 8, raised to 9.
    font.setPixelSize(std::clamp(int(std::lround(scale_ * 7.5)), 9, 13));
    font.setItalic(true);
    p_.setFont(font);
    p_.setRenderHint(QPainter::Antialiasing);
  }

  QPointF P(double x, double y) const { return origin_ + QPointF(x * scale_, y * scale_); }

  // Logical paths are mapped to device pixels here, so pen widths given to Stroke afterwards are
  // in pixels, not units.
  QPainterPath Map(const QPainterPath& logical) const {
    QTransform t;
    t.translate(origin_.x(), origin_.y());
    t.scale(scale_, scale_);
    return t.map(logical);
  }

  // A block of lamination with the slot cut out of it.
  void Iron(const QPainterPath& block, const QPainterPath& cut) {
    // The cut is subtracted in logical units before mapping, so the slot shows as a hole through
    // the hatched iron. An empty cut leaves the whole block.
    const QPainterPath solid = Map(block.subtracted(cut));
    p_.fillPath(solid, kIron);
    // The hatch is a second fill laid over the plain iron colour.
    p_.fillPath(solid, QBrush(kHatch, Qt::BDiagPattern));
    Stroke(solid, kOutline, 1.0);
  }

  void Fill(const QPainterPath& logical, const QColor& colour) {
    const QPainterPath path = Map(logical);
    p_.fillPath(path, colour);
    Stroke(path, kOutline, 1.0);
  }

  void Stroke(const QPainterPath& devicePath, const QColor& colour, double width,
              Qt::PenStyle style = Qt::SolidLine) {
    p_.setPen(QPen(colour, width, style));
    p_.setBrush(Qt::NoBrush);
    p_.drawPath(devicePath);
  }

  void Line(double x1, double y1, double x2, double y2, const QColor& colour, double width,
            Qt::PenStyle style = Qt::SolidLine) {
    p_.setPen(QPen(colour, width, style));
    p_.drawLine(P(x1, y1), P(x2, y2));
  }

  // Thin line from a drawn edge out to a dimension line.
  void Extension(double x1, double y1, double x2, double y2) {
    Line(x1, y1, x2, y2, kDimension.lighter(160), 0.8);
  }

  void CentreMark(double x, double y) {
    Line(x - 2.5, y, x + 2.5, y, kDimension, 0.8);
    Line(x, y - 2.5, x, y + 2.5, kDimension, 0.8);
  }

  void CentreLine(double x1, double y, double x2) {
    Line(x1, y, x2, y, kDimension, 0.8, Qt::DashDotLine);
  }

  // Vertical dimension between y1 and y2 at x; the text at fraction `at` of the span.
  void DimV(double x, double y1, double y2, const QString& text, Side side, double at = 0.5) {
    Dimension(P(x, y1), P(x, y2));
    Label(P(x, y1 + (y2 - y1) * at), text, side);
  }

  void DimH(double y, double x1, double x2, const QString& text, Side side, double at = 0.5) {
    Dimension(P(x1, y), P(x2, y));
    Label(P(x1 + (x2 - x1) * at, y), text, side);
  }

  // Radius from the centre to the arc at angleDeg (counter-clockwise from the
  // right), the text at the end of a leader `lead` units beyond the arc.
  void Radius(double cx, double cy, double r, double angleDeg, const QString& text, double lead) {
    // Device y grows downwards, so the sine is negated to make positive angles turn
    // counter-clockwise; e.g. 90° points straight up.
    const double a = angleDeg * kPi / 180.0;
    const QPointF dir(std::cos(a), -std::sin(a));
    const QPointF centre = P(cx, cy);
    const QPointF arc = centre + dir * (r * scale_);
    const QPointF end = centre + dir * ((r + lead) * scale_);
    p_.setPen(QPen(kDimension, 1.0));
    p_.drawLine(centre, end);
    Arrow(arc, dir);
    // Leaders pointing right put their text to the right of the end, all others to the left, so
    // the text runs away from the arc.
    Label(end, text, dir.x() >= 0 ? Side::Right : Side::Left);
  }

 private:
  void Dimension(const QPointF& a, const QPointF& b) {
    p_.setPen(QPen(kDimension, 1.0));
    p_.drawLine(a, b);
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    // A zero-length dimension has no direction: only its degenerate line is drawn, with no arrows
    // or ticks.
    if (length <= 0) return;
    const QPointF u = d / length;
    // Lengths here are device pixels. Below 12 pixels the two 5-pixel arrowheads would crowd each
    // other, so ticks 6 pixels long are drawn across the ends instead.
    if (length >= 12.0) {
      Arrow(b, u);
      Arrow(a, -u);
    } else {
      // Too short for arrowheads: ticks across both ends.
      const QPointF n(-u.y() * 3.0, u.x() * 3.0);
      p_.drawLine(a - n, a + n);
      p_.drawLine(b - n, b + n);
    }
  }

  // Arrowhead with its point at tip, pointing along dir.
  void Arrow(const QPointF& tip, const QPointF& dir) {
    // The arrowhead is 5 pixels long and 4 wide at any scale, filled in the dimension colour.
    const QPointF back = tip - dir * 5.0;
    const QPointF n(-dir.y() * 2.0, dir.x() * 2.0);
    p_.setBrush(kDimension);
    p_.setPen(Qt::NoPen);
    p_.drawPolygon(QPolygonF({tip, back + n, back - n}));
    p_.setBrush(Qt::NoBrush);
  }

  void Label(const QPointF& anchor, const QString& text, Side side) {
    // The text is recorded whether or not the painter target is ever shown, which lets
    // SketchSymbols collect labels from a scratch image.
    if (symbols_) symbols_->append(text);
    const QFontMetricsF metrics(p_.font());
    const QSizeF size(metrics.horizontalAdvance(text) + 2.0, metrics.height());
    QPointF topLeft;
    switch (side) {
      case Side::Left:
        // Side labels stand 3 pixels clear of the anchor and are centred on it vertically; labels
        // above or below stand 1 pixel clear and are centred horizontally.
        topLeft = anchor + QPointF(-size.width() - 3.0, -size.height() / 2);
        break;
      case Side::Right:
        topLeft = anchor + QPointF(3.0, -size.height() / 2);
        break;
      case Side::Above:
        topLeft = anchor + QPointF(-size.width() / 2, -size.height() - 1.0);
        break;
      case Side::Below:
        topLeft = anchor + QPointF(-size.width() / 2, 1.0);
        break;
    }
    const QRectF box(topLeft, size);
    // A mostly opaque white box under the text keeps it readable over hatching and lines.
    p_.fillRect(box, QColor(255, 255, 255, 225));
    p_.setPen(kDimension);
    p_.drawText(box, Qt::AlignCenter, text);
  }

  QPainter& p_;
  QStringList* symbols_;
  double scale_ = 1.0;
  QPointF origin_;
};

// Stator slots open downwards into the bore at y = 88; the block's top edge
// is the outer periphery, so the yoke height shows above the slot.
constexpr double kBore = 88.0;
constexpr double kStatorOuter = 8.0;
constexpr double kSx = 55.0;  // slot axis

// Iron from x 6 to 94, reaching from the outer periphery down to the bore.
QPainterPath StatorBlock() { return Rect(6, kStatorOuter, 94, kBore); }

// Opening, wedge part and the two yoke dimensions shared by every stator slot.
void StatorCommon(Canvas& c, double openHalf, double wedgeTop, double wedgeHalf, double slotTop) {
  // The opening's top is taken halfway between the wedge top and the bore; e.g. wedge top 73 gives
  // 80.5, so hs0 spans 80.5 to 88 and hs1 spans 73 to 80.5.
  const double openTop = wedgeTop + (kBore - wedgeTop) / 2;
  c.Extension(kSx - openHalf, kBore, kSx - openHalf, 98);
  c.Extension(kSx + openHalf, kBore, kSx + openHalf, 98);
  // With at 1.0 the b01 text is anchored at the opening's right edge, placed to the right of it.
  c.DimH(96, kSx - openHalf, kSx + openHalf, QStringLiteral("b01"), Side::Right, 1.0);
  c.Extension(kSx - openHalf, openTop, 31, openTop);
  c.DimV(33, openTop, kBore, QStringLiteral("hs0"), Side::Left);
  c.Extension(kSx + wedgeHalf, wedgeTop, 79, wedgeTop);
  c.Extension(kSx + openHalf, openTop, 79, openTop);
  c.DimV(77, wedgeTop, openTop, QStringLiteral("hs1"), Side::Right);
  // hs runs from the slot top down to the bore and hj1 from the periphery down to the slot top, so
  // the two stack along x 14 and meet at slotTop.
  c.Extension(kSx, slotTop, 12, slotTop);
  c.DimV(14, slotTop, kBore, QStringLiteral("hs"), Side::Right);
  c.DimV(14, kStatorOuter, slotTop, QStringLiteral("hj1"), Side::Right);
}

void StatorPear(Canvas& c) {
  // The parts, from the bore up: the opening rectangle, which reaches y 92 beyond the bore at 88
  // so the cut opens fully into the bore, then the wedge trapezoid, the tapered body and the round
  // top of radius 13.
  const QPainterPath slot =
      Union({Rect(kSx - 4, 81, kSx + 4, 92), Polygon({{kSx - 4, 81}, {kSx + 4, 81}, {kSx + 10, 73}, {kSx - 10, 73}}),
             Polygon({{kSx - 10, 73}, {kSx + 10, 73}, {kSx + 13, 40}, {kSx - 13, 40}}), Circle(kSx, 40, 13)});
  c.Iron(StatorBlock(), slot);
  StatorCommon(c, 4, 73, 10, 27);
  c.Extension(kSx + 13, 40, 79, 40);
  c.DimV(77, 40, 73, QStringLiteral("hs2"), Side::Right);
  c.DimH(73, kSx - 10, kSx + 10, QStringLiteral("bs1"), Side::Above);
  c.CentreMark(kSx, 40);
  // At 125° the rs leader runs up and to the left of the centre, so its label goes on the left,
  // away from the hs dimensions on the right.
  c.Radius(kSx, 40, 13, 125, QStringLiteral("rs"), 5);
}

void StatorFlatBottom(Canvas& c) {
  const QPainterPath slot =
      Union({Rect(kSx - 4, 81, kSx + 4, 92), Polygon({{kSx - 4, 81}, {kSx + 4, 81}, {kSx + 10, 73}, {kSx - 10, 73}}),
             Polygon({{kSx - 10, 73}, {kSx + 10, 73}, {kSx + 15, 30}, {kSx - 15, 30}})});
  c.Iron(StatorBlock(), slot);
  StatorCommon(c, 4, 73, 10, 30);
  c.Extension(kSx + 15, 30, 79, 30);
  c.DimV(77, 30, 73, QStringLiteral("hs2"), Side::Right);
  c.DimH(73, kSx - 10, kSx + 10, QStringLiteral("bs1"), Side::Above);
  c.DimH(30, kSx - 15, kSx + 15, QStringLiteral("bs2"), Side::Below);
}

// An open slot: as wide as its opening, with grooves for the slot wedge.
void StatorOpen(Canvas& c) {
  // The wider second rectangle makes the wedge grooves, 2 units deep on each side between y 76 and
  // 82.
  const QPainterPath slot = Union({Rect(kSx - 10, 30, kSx + 10, 92), Rect(kSx - 12, 76, kSx + 12, 82)});
  c.Iron(StatorBlock(), slot);
  StatorCommon(c, 10, 76, 12, 30);
  c.Extension(kSx + 10, 30, 79, 30);
  c.DimV(77, 30, 76, QStringLiteral("hs2"), Side::Right);
  // bs is measured across the slot body at y 55, inside the slot.
  c.DimH(55, kSx - 10, kSx + 10, QStringLiteral("bs"), Side::Above);
}

void StatorOblique(Canvas& c) {
  const QPainterPath slot =
      Union({Rect(kSx - 4, 82, kSx + 4, 92), Polygon({{kSx - 4, 82}, {kSx + 4, 82}, {kSx + 10, 74}, {kSx - 10, 74}}),
             Rect(kSx - 10, 30, kSx + 10, 74)});
  c.Iron(StatorBlock(), slot);
  StatorCommon(c, 4, 74, 10, 30);
  c.Extension(kSx + 10, 30, 79, 30);
  c.DimV(77, 30, 74, QStringLiteral("hs2"), Side::Right);
  c.DimH(55, kSx - 10, kSx + 10, QStringLiteral("bs"), Side::Above);
}

// Rotor slots open upwards at the rotor surface y = 12.
constexpr double kSurface = 12.0;
constexpr double kRx = 54.0;
// The bottom of the rotor slot opening, 5 units below the surface; hr0 spans from the surface to
// here.
constexpr double kOpenBottom = 17.0;

// Iron from the rotor surface at y 12 down to y 96, between x 6 and 94.
QPainterPath RotorBlock() { return Rect(6, kSurface, 94, 96); }

// The rotor's slot is filled by the cast or inserted bar.
void RotorSlot(Canvas& c, const QPainterPath& slot) {
  c.Iron(RotorBlock(), slot);
  // The conductor is the slot clipped to the block, so the part of the opening cut above the
  // surface, y 8 to 12, stays empty.
  c.Fill(slot.intersected(RotorBlock()), kConductor);
}

void RotorOpening(Canvas& c, double left, double right) {
  c.Extension(left, kSurface, left, 2);
  c.Extension(right, kSurface, right, 2);
  // b02 is dimensioned above the surface at y 5, with its text at the right end.
  c.DimH(5, left, right, QStringLiteral("b02"), Side::Right, 1.0);
  c.Extension(left, kOpenBottom, 32, kOpenBottom);
  c.DimV(34, kSurface, kOpenBottom, QStringLiteral("hr0"), Side::Left);
}

void RotorWedge(Canvas& c, double openRight, double bodyTop, double bodyRight) {
  c.Extension(openRight, kOpenBottom, 80, kOpenBottom);
  c.Extension(bodyRight, bodyTop, 80, bodyTop);
  c.DimV(78, kOpenBottom, bodyTop, QStringLiteral("hr1"), Side::Right);
}

void RotorPear(Canvas& c) {
  // The upper arc has radius 9 at y 26 and the lower arc radius 5 at y 76, and the opening
  // rectangle runs down into the upper arc.
  RotorSlot(c, Union({Rect(kRx - 3, 8, kRx + 3, 18), Pear(kRx, 26, 9, 76, 5)}));
  RotorOpening(c, kRx - 3, kRx + 3);
  c.CentreMark(kRx, 26);
  c.CentreMark(kRx, 76);
  c.Extension(kRx, 26, 32, 26);
  c.Extension(kRx, 76, 32, 76);
  c.DimV(34, 26, 76, QStringLiteral("hr2"), Side::Left);
  // r1 points up and right at 35° and r2 down and right at −30°, so both labels land on the right,
  // clear of hr2 on the left.
  c.Radius(kRx, 26, 9, 35, QStringLiteral("r1"), 9);
  c.Radius(kRx, 76, 5, -30, QStringLiteral("r2"), 11);
}

void RotorOblique(Canvas& c) {
  RotorSlot(c, Union({Rect(kRx - 3, 8, kRx + 3, kOpenBottom),
                      Polygon({{kRx - 3, kOpenBottom}, {kRx + 3, kOpenBottom}, {kRx + 11, 24}, {kRx - 11, 24}}),
                      Polygon({{kRx - 11, 24}, {kRx + 11, 24}, {kRx + 7, 72}, {kRx - 7, 72}}),
                      Circle(kRx, 72, 7)}));
  RotorOpening(c, kRx - 3, kRx + 3);
  RotorWedge(c, kRx + 3, 24, kRx + 11);
  // br1 is the width where the wedge meets the body at y 24, 22 units.
  c.DimH(24, kRx - 11, kRx + 11, QStringLiteral("br1"), Side::Below);
  c.CentreMark(kRx, 72);
  c.Extension(kRx - 11, 24, 32, 24);
  c.Extension(kRx, 72, 32, 72);
  c.DimV(34, 24, 72, QStringLiteral("hr2"), Side::Left);
  c.Radius(kRx, 72, 7, -35, QStringLiteral("r2"), 10);
}

void RotorFlatBottom(Canvas& c) {
  RotorSlot(c, Union({Rect(kRx - 3, 8, kRx + 3, kOpenBottom),
                      Polygon({{kRx - 3, kOpenBottom}, {kRx + 3, kOpenBottom}, {kRx + 11, 24}, {kRx - 11, 24}}),
                      Polygon({{kRx - 11, 24}, {kRx + 11, 24}, {kRx + 7, 78}, {kRx - 7, 78}})}));
  RotorOpening(c, kRx - 3, kRx + 3);
  RotorWedge(c, kRx + 3, 24, kRx + 11);
  c.DimH(24, kRx - 11, kRx + 11, QStringLiteral("br1"), Side::Below);
  c.Extension(kRx - 11, 24, 32, 24);
  c.Extension(kRx - 7, 78, 32, 78);
  c.DimV(34, 24, 78, QStringLiteral("hr2"), Side::Left);
  c.DimH(78, kRx - 7, kRx + 7, QStringLiteral("br2"), Side::Below);
}

// The T family: a tapered body on a wider foot. `left` is the straight side
// of the half-T slot; the T slot is symmetric about kRx.
void RotorTFamily(Canvas& c, bool half) {
  // For the half T, x(o) doubles the offset from the straight side at 40, so the half slot is as
  // wide as the full one, and l(o) stays at 40. E.g. offset 8 gives 40 to 56 for the half T and 46
  // to 62 for the full T.
  auto x = [half](double offset) { return half ? 40.0 + 2 * offset : kRx + offset; };
  auto l = [half](double offset) { return half ? 40.0 : kRx - offset; };
  // Opening to y 17, a widening wedge to 22, a body tapering to 56, then a foot 30 wide at 56
  // narrowing to 22 at 84.
  RotorSlot(c, Union({Rect(l(3), 8, x(3), kOpenBottom),
                      Polygon({{l(3), kOpenBottom}, {x(3), kOpenBottom}, {x(8), 22}, {l(8), 22}}),
                      Polygon({{l(8), 22}, {x(8), 22}, {x(5), 56}, {l(5), 56}}),
                      Polygon({{l(15), 56}, {x(15), 56}, {x(11), 84}, {l(11), 84}})}));
  RotorOpening(c, l(3), x(3));
  RotorWedge(c, x(3), 22, x(8));
  c.DimH(22, l(8), x(8), QStringLiteral("br1"), Side::Below);
  c.Extension(l(8), 22, 32, 22);
  c.Extension(l(5), 56, 32, 56);
  c.DimV(34, 22, 56, QStringLiteral("hr2"), Side::Left);
  // The br2 text goes to the right end for the half T and to the left end for the full T.
  c.DimH(51, l(5.7), x(5.7), QStringLiteral("br2"), half ? Side::Right : Side::Left, half ? 1.0 : 0.0);
  c.DimH(56, l(15), x(15), QStringLiteral("br3"), Side::Below);
  c.DimH(84, l(11), x(11), QStringLiteral("br4"), Side::Above);
  c.Extension(x(15), 56, 80, 56);
  c.Extension(x(11), 84, 80, 84);
  c.DimV(78, 56, 84, QStringLiteral("hr3"), Side::Right);
}

// One straight side; the other slants from the opening out to br3, then in to br4.
void RotorKnife(Canvas& c) {
  constexpr double l = 40;
  // The straight side is at x 40. The other side runs from the 6-wide opening out to x 66 at y 60,
  // then back in to x 58 at the bottom, y 84.
  RotorSlot(c, Polygon({{l, 8}, {l + 6, 8}, {l + 6, kOpenBottom}, {l + 26, 60}, {l + 18, 84}, {l, 84}}));
  RotorOpening(c, l, l + 6);
  c.Extension(l, 60, 32, 60);
  c.DimV(34, kOpenBottom, 60, QStringLiteral("hr2"), Side::Left);
  c.DimH(60, l, l + 26, QStringLiteral("br3"), Side::Below);
  c.DimH(84, l, l + 18, QStringLiteral("br4"), Side::Above);
  c.Extension(l + 26, 60, 80, 60);
  c.Extension(l + 18, 84, 80, 84);
  c.DimV(78, 60, 84, QStringLiteral("hr3"), Side::Right);
}

void RotorRound(Canvas& c) {
  // A round bar of radius 16 centred at y 33, reached by an opening from y 8 to 18.
  RotorSlot(c, Union({Rect(kRx - 3, 8, kRx + 3, 18), Circle(kRx, 33, 16)}));
  RotorOpening(c, kRx - 3, kRx + 3);
  c.CentreMark(kRx, 33);
  c.Radius(kRx, 33, 16, -40, QStringLiteral("r2"), 8);
}

// Double cage: an outer round bar under the opening, a slit, and the inner
// bar; the single-double kinds have a single outer bar between neighbours.
void DoubleCage(Canvas& c, bool pear, bool singleBars) {
  constexpr double cx = 50;
  constexpr double upper = 26;  // kSurface + h0
  // The inner bar's centre: y 48 for the pear, whose body then runs down to 78, and y 54 for the
  // round bar of radius 9.
  const double lower = pear ? 48 : 54;
  QPainterPath innerBar = pear ? Pear(cx, lower, 6, 78, 4) : Circle(cx, lower, 9);
  QPainterPath outerBars = Circle(cx, upper, 6);
  // The opening down to the outer bar and the narrower slit joining the two bars. Both are cut
  // from the iron and left unfilled.
  QPainterPath air = Union({Rect(cx - 2, 8, cx + 2, upper), Rect(cx - 1.5, upper, cx + 1.5, lower)});
  if (singleBars) {
    // The neighbouring slots at x 10 and 90 get only an outer bar and its opening, with no slit or
    // inner bar.
    for (double sx : {10.0, 90.0}) {
      outerBars = outerBars.united(Circle(sx, upper, 6));
      air = air.united(Rect(sx - 2, 8, sx + 2, upper));
    }
  }
  // The block spans x 3 to 97, so the neighbours' outer bars, x 4 to 16 and 84 to 96, lie inside
  // it.
  const QPainterPath block = Rect(3, kSurface, 97, 96);
  c.Iron(block, Union({air, outerBars, innerBar}));
  // The outer bars are clipped to the block, so the round tops above the surface stay part of the
  // opening and are not drawn as conductor.
  c.Fill(outerBars.intersected(block), kOuterConductor);
  c.Fill(innerBar, kConductor);

  c.Extension(cx - 2, kSurface, cx - 2, 2);
  c.Extension(cx + 2, kSurface, cx + 2, 2);
  c.DimH(5, cx - 2, cx + 2, QStringLiteral("b02"), Side::Right, 1.0);
  c.CentreMark(cx, upper);
  c.CentreMark(cx, lower);
  c.Extension(cx, upper, 30, upper);
  c.Extension(cx, lower, 30, lower);
  c.DimV(32, kSurface, upper, QStringLiteral("h0"), Side::Left);
  c.DimV(32, upper, lower, QStringLiteral("h1"), Side::Left);
  c.Radius(cx, upper, 6, 25, QStringLiteral("r0"), 10);
  if (pear) {
    c.CentreMark(cx, 78);
    c.Extension(cx, 78, 30, 78);
    c.DimV(32, lower, 78, QStringLiteral("hr2"), Side::Left);
    c.Radius(cx, lower, 6, 20, QStringLiteral("r1"), 12);
    c.Radius(cx, 78, 4, -30, QStringLiteral("r2"), 12);
  } else {
    c.Radius(cx, lower, 9, -30, QStringLiteral("r2"), 10);
  }
}

// Axial section through the rotor end: core with its bars, and the end ring
// against its face, both halves about the shaft axis.
void EndRing(Canvas& c) {
  const QPainterPath core = Rect(46, 14, 98, 86);
  // An empty cut leaves the core solid; the bars and ring are painted over it.
  c.Iron(core, QPainterPath());
  // Bars through the core in each half, and the end ring sections on the core's left face, 16
  // units square from y 19 to 35 and 65 to 81, mirrored about the axis at y 50.
  c.Fill(Rect(46, 20, 98, 27), kConductor);
  c.Fill(Rect(46, 73, 98, 80), kConductor);
  c.Fill(Rect(30, 19, 46, 35), kConductor);
  c.Fill(Rect(30, 65, 46, 81), kConductor);
  c.CentreLine(2, 50, 99);

  c.Extension(30, 19, 8, 19);
  c.Extension(30, 81, 8, 81);
  // The Dre text sits 15% along its span, near the top, apart from the Dri text at mid-height.
  c.DimV(10, 19, 81, QStringLiteral("Dre"), Side::Right, 0.15);
  c.Extension(30, 35, 20, 35);
  c.Extension(30, 65, 20, 65);
  c.DimV(22, 35, 65, QStringLiteral("Dri"), Side::Right, 0.5);
  c.Extension(30, 19, 30, 6);
  c.Extension(46, 14, 46, 6);
  c.DimH(9, 30, 46, QStringLiteral("lr"), Side::Above);
  c.Extension(46, 65, 54, 65);
  c.Extension(46, 81, 54, 81);
  c.DimV(52, 65, 81, QStringLiteral("hr"), Side::Right);
}

// End view of a motor: stator with its three-phase winding, rotor and shaft.
void Motor(QPainter& p, const QRectF& area) {
  // After the translate and scale below, the origin is the area centre and one unit is size/100
  // pixels, so the fins' outer edge at radius 49 stays just inside the area.
  const double size = std::min(area.width(), area.height());
  const double s = size / kUnits;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(area.center());
  p.scale(s, s);
  p.setPen(QPen(kOutline, 0.6));
  // Frame with cooling fins.
  p.setBrush(QColor(120, 132, 150));
  // 36 fins at 10° steps; each is drawn at the top and rotated into place, and save/restore undoes
  // each rotation.
  for (int i = 0; i < 36; ++i) {
    p.save();
    p.rotate(i * 10.0);
    p.drawRect(QRectF(-1.2, -49, 2.4, 5));
    p.restore();
  }
  // Frame out to radius 45, stator iron to 41, and a white bore of 24.
  p.drawEllipse(QPointF(0, 0), 45, 45);
  p.setBrush(kIron);
  p.drawEllipse(QPointF(0, 0), 41, 41);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(0, 0), 24, 24);
  const QColor phases[3] = {QColor(235, 190, 40), QColor(60, 160, 80), QColor(210, 60, 50)};
  for (int i = 0; i < 24; ++i) {
    p.save();
    p.rotate(i * 15.0);
    // Neighbouring pairs of slots share a phase colour, cycling through three: slots 0–1 take the
    // first, 2–3 the second, 4–5 the third and 6–7 the first again. 24 slots make four rounds.
    p.setBrush(phases[(i / 2) % 3]);
    p.drawRoundedRect(QRectF(-2.2, -36, 4.4, 11.5), 1.6, 1.6);
    p.restore();
  }
  p.setBrush(kIron);
  // The rotor iron has radius 23, leaving one unit of white gap to the bore at 24.
  p.drawEllipse(QPointF(0, 0), 23, 23);
  p.setBrush(kConductor);
  for (int i = 0; i < 18; ++i) {
    p.save();
    // 18 round bars at 20° steps, starting 10° off the top, on a circle of radius 19.5.
    p.rotate(i * 20.0 + 10.0);
    p.drawEllipse(QPointF(0, -19.5), 2.2, 2.2);
    p.restore();
  }
  p.setBrush(QColor(90, 96, 110));
  p.drawEllipse(QPointF(0, 0), 7, 7);
  p.setBrush(Qt::white);
  // A white notch at the top of the shaft.
  p.drawRect(QRectF(-1.5, -7.2, 3, 2.6));
  p.restore();
}

void Draw(Canvas& c, Sketch sketch) {
  switch (sketch) {
    case Sketch::StatorPear: return StatorPear(c);
    case Sketch::StatorFlatBottom: return StatorFlatBottom(c);
    case Sketch::StatorOpen: return StatorOpen(c);
    case Sketch::StatorOblique: return StatorOblique(c);
    case Sketch::RotorPear: return RotorPear(c);
    case Sketch::RotorOblique: return RotorOblique(c);
    case Sketch::RotorFlatBottom: return RotorFlatBottom(c);
    case Sketch::RotorT: return RotorTFamily(c, false);
    case Sketch::RotorKnife: return RotorKnife(c);
    case Sketch::RotorHalfT: return RotorTFamily(c, true);
    case Sketch::RotorRound: return RotorRound(c);
    case Sketch::CagePearSingleDouble: return DoubleCage(c, true, true);
    case Sketch::CagePearDouble: return DoubleCage(c, true, false);
    case Sketch::CageRoundSingleDouble: return DoubleCage(c, false, true);
    case Sketch::CageRoundDouble: return DoubleCage(c, false, false);
    case Sketch::EndRing: return EndRing(c);
    // The motor is drawn without a Canvas; PaintSketch sends it to Motor before any Canvas is
    // made, so nothing is drawn here.
    case Sketch::Motor: return;
  }
}

}  // namespace

void PaintSketch(QPainter& painter, Sketch sketch, const QRectF& area) {
  // The motor view uses no Canvas. Every other sketch is drawn inside save/restore because Canvas
  // changes the painter's font and render hint.
  if (sketch == Sketch::Motor) {
    Motor(painter, area);
    return;
  }
  painter.save();
  Canvas canvas(painter, area, nullptr);
  Draw(canvas, sketch);
  painter.restore();
}

QStringList SketchSymbols(Sketch sketch) {
  QStringList symbols;
  if (sketch == Sketch::Motor) return symbols;
  // Labels are placed with font metrics and drawn, so a real painter is needed. The 200 × 200
  // image is thrown away and only the appended texts are kept.
  QImage scratch(200, 200, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&scratch);
  Canvas canvas(painter, QRectF(0, 0, 200, 200), &symbols);
  Draw(canvas, sketch);
  return symbols;
}

SketchView::SketchView(Sketch sketch, QWidget* parent) : QWidget(parent), sketch_(sketch) {
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void SketchView::setSketch(Sketch sketch) {
  // Setting the same sketch again schedules no repaint.
  if (sketch == sketch_) return;
  sketch_ = sketch;
  update();
}

QSize SketchView::sizeHint() const { return QSize(132, 126); }

QSize SketchView::minimumSizeHint() const { return QSize(120, 116); }

void SketchView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The sketch area is inset by one pixel, so the 1-pixel frame drawn at half-pixel offsets stays
  // visible around it.
  const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(QPen(palette().color(QPalette::Mid), 1));
  painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  PaintSketch(painter, sketch_, area);
}

}  // namespace merivant::gui
