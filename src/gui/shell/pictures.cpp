/*
 * Draws the program's pictures with QPainter calls instead of reading image files. Each toolbar
 * picture is a function drawing on the 32 by 32 grid. Picture runs one such function into a 32 and
 * a 64 pixel pixmap and joins them in one icon, and PictureOf picks the function by the enum's
 * value. DrawLamination is shared: toolbar pictures, the window icon, the splash and the about
 * picture all draw the same motor section at different sizes and slot counts.
 */
#include "gui/shell/pictures.h"

#include <cmath>
#include <iterator>

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "gui/shell/program_info.h"
#include "model/checked.h"

namespace merivant::gui {

namespace {

constexpr int kSide = 32;  // pictures are drawn on a 32 x 32 grid

using Painter = void (*)(QPainter&);

// Round caps and joins soften short strokes; the width is in grid units, so it doubles in the 64
// pixel copy.
QPen Outline(const QColor& c, qreal width = 1.5) {
  return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A motor lamination seen from the front: stator ring with slotCount, rotor
// with bars, shaft.
void DrawLamination(QPainter& p, const QPointF& c, qreal r, const QColor& steel, int slotCount) {
  // save and restore keep the caller's pen and brush. Layers paint over each other: the steel
  // disc, a white bore to 0.62 r, copper slots at 0.72 r reaching from 0.65 to 0.79 r, then the
  // rotor to 0.58 r (which leaves a white gap), its bars and the shaft.
  p.save();
  p.setPen(Outline(steel.darker(160), r / 20));
  p.setBrush(steel);
  p.drawEllipse(c, r, r);
  p.setBrush(Qt::white);
  p.drawEllipse(c, r * 0.62, r * 0.62);
  p.setBrush(QColor(184, 115, 51));
  for (int i = 0; i < slotCount; ++i) {
    const double a = 2 * kPi * i / slotCount;
    const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * r * 0.72;
    p.drawEllipse(at, r * 0.07, r * 0.07);
  }
  p.setBrush(steel.lighter(115));
  p.drawEllipse(c, r * 0.58, r * 0.58);
  p.setBrush(QColor(190, 190, 200));
  // There are two bars fewer than slots, turned half a pitch: 12 slots give 10 bars 36 degrees
  // apart, the first at 18 degrees. Two slots or fewer give no bars.
  for (int i = 0; i < slotCount - 2; ++i) {
    const double a = 2 * kPi * (i + 0.5) / (slotCount - 2);
    const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * r * 0.5;
    p.drawEllipse(at, r * 0.045, r * 0.045);
  }
  p.setBrush(QColor(90, 90, 100));
  p.drawEllipse(c, r * 0.16, r * 0.16);
  p.restore();
}

void DrawOpen(QPainter& p) {
  p.setPen(Outline(QColor(150, 110, 20)));
  p.setBrush(QColor(240, 200, 80));
  p.drawPolygon(QPolygonF({{3, 8}, {12, 8}, {15, 11}, {27, 11}, {27, 26}, {3, 26}}));
  p.setBrush(QColor(255, 225, 120));
  p.drawPolygon(QPolygonF({{6, 15}, {30, 15}, {26, 26}, {3, 26}}));
}

void DrawSave(QPainter& p) {
  p.setPen(Outline(QColor(20, 40, 110)));
  p.setBrush(QColor(50, 90, 190));
  p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(8, 4, 16, 10));
  p.setBrush(QColor(170, 180, 200));
  p.drawRect(QRectF(9, 19, 14, 9));
  p.setBrush(QColor(50, 90, 190));
  p.drawRect(QRectF(18, 5.5, 3, 6));
}

void DrawFont(QPainter& p) {
  QFont f(QStringLiteral("serif"));
  f.setPixelSize(26);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(30, 30, 30));
  p.drawText(QRectF(0, 0, 22, 30), Qt::AlignCenter, QStringLiteral("A"));
  f.setPixelSize(16);
  p.setFont(f);
  p.setPen(QColor(200, 30, 30));
  p.drawText(QRectF(16, 10, 16, 20), Qt::AlignCenter, QStringLiteral("a"));
}

void DrawPrint(QPainter& p) {
  p.setPen(Outline(QColor(60, 60, 60)));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(9, 3, 14, 10));
  p.setBrush(QColor(150, 150, 160));
  p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(8, 19, 16, 10));
  p.setPen(Outline(QColor(120, 120, 120), 1));
  p.drawLine(QPointF(11, 23), QPointF(21, 23));
  p.drawLine(QPointF(11, 26), QPointF(19, 26));
}

void DrawChoose(QPainter& p) {
  // A smaller disc up and to the left, with a thick handle from its lower right.
  DrawLamination(p, {13, 13}, 10, QColor(150, 160, 175), 8);
  p.setPen(Outline(QColor(60, 60, 60), 3));
  p.drawLine(QPointF(20, 20), QPointF(29, 29));
}

void DrawSheet(QPainter& p) { DrawLamination(p, {16, 16}, 14, QColor(150, 160, 175), 12); }

void DrawEndRing(QPainter& p) {
  p.setPen(Outline(QColor(90, 90, 100)));
  p.setBrush(QColor(200, 205, 215));
  QPainterPath ring;
  // With the path's default odd-even fill, the inner circle stays unpainted and only the ring is
  // filled.
  ring.addEllipse(QPointF(16, 16), 14, 14);
  ring.addEllipse(QPointF(16, 16), 8, 8);
  p.drawPath(ring);
  p.setBrush(QColor(230, 232, 238));
  p.drawEllipse(QPointF(16, 16), 3, 3);
}

void DrawWinding(QPainter& p) {
  p.setPen(Outline(QColor(140, 70, 20), 2.2));
  p.setBrush(Qt::NoBrush);
  // Four loops 8 wide, stepped 4 apart so each overlaps the next, run from x 5 to 25; the two
  // lines are leads at both ends.
  for (int i = 0; i < 4; ++i) p.drawEllipse(QRectF(5 + i * 4, 6, 8, 20));
  p.drawLine(QPointF(2, 16), QPointF(5, 16));
  p.drawLine(QPointF(25, 16), QPointF(30, 16));
}

void DrawCalculator(QPainter& p) {
  p.setPen(Outline(QColor(50, 50, 60)));
  p.setBrush(QColor(90, 95, 110));
  p.drawRoundedRect(QRectF(6, 2, 20, 28), 2, 2);
  p.setBrush(QColor(190, 230, 190));
  p.drawRect(QRectF(9, 5, 14, 6));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(235, 235, 240));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) p.drawRect(QRectF(9 + c * 5, 14 + r * 4, 3.5, 2.8));
}

void DrawWire(QPainter& p) {
  p.setPen(Outline(QColor(120, 60, 10)));
  p.setBrush(QColor(200, 60, 40));
  p.drawEllipse(QPointF(16, 16), 13, 13);
  p.setBrush(QColor(205, 127, 50));
  p.drawEllipse(QPointF(16, 16), 10, 10);
  p.setPen(Outline(Qt::black, 1.5));
  p.drawLine(QPointF(7, 16), QPointF(25, 16));
  p.drawLine(QPointF(7, 16), QPointF(10, 13.5));
  p.drawLine(QPointF(7, 16), QPointF(10, 18.5));
  p.drawLine(QPointF(25, 16), QPointF(22, 13.5));
  p.drawLine(QPointF(25, 16), QPointF(22, 18.5));
}

void DrawSlot(QPainter& p) {
  QPainterPath slot;
  slot.moveTo(14.5, 2);
  slot.lineTo(17.5, 2);
  slot.lineTo(17.5, 6);
  slot.lineTo(23, 10);
  // arcTo first joins (23, 10) to the arc's start at (24, 23), then sweeps clockwise on screen
  // through the bottom at y 30 to (8, 23).
  slot.arcTo(QRectF(8, 16, 16, 14), 0, -180);
  slot.lineTo(9, 10);
  slot.lineTo(14.5, 6);
  slot.closeSubpath();
  p.setPen(Outline(QColor(40, 40, 60)));
  p.setBrush(Qt::white);
  p.drawPath(slot);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(205, 127, 50));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) p.drawEllipse(QPointF(12 + c * 4, 13 + r * 4.5), 1.8, 1.8);
}

void DrawDatabase(QPainter& p) {
  p.setPen(Outline(QColor(30, 90, 60)));
  p.setBrush(QColor(70, 170, 110));
  QPainterPath body;
  body.moveTo(5, 8);
  body.lineTo(5, 25);
  // The curve runs from the left side through the lowest point to (27, 25). The path stays open,
  // the fill closes it along the top, and the top ellipse drawn next covers that edge.
  body.arcTo(QRectF(5, 21, 22, 8), 180, 180);
  body.lineTo(27, 8);
  p.drawPath(body);
  p.setBrush(QColor(120, 210, 150));
  p.drawEllipse(QRectF(5, 4, 22, 8));
  p.setBrush(Qt::NoBrush);
  // drawArc counts in sixteenths of a degree: these are lower half ellipses marking the bands.
  p.drawArc(QRectF(5, 11, 22, 8), 180 * 16, 180 * 16);
  p.drawArc(QRectF(5, 17, 22, 8), 180 * 16, 180 * 16);
}

void DrawBook(QPainter& p) {
  p.setPen(Outline(QColor(90, 40, 20)));
  p.setBrush(QColor(170, 60, 40));
  p.drawRect(QRectF(6, 4, 20, 25));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(9, 26, 17, 3));
  p.setPen(Outline(QColor(240, 210, 120), 1.5));
  p.drawLine(QPointF(11, 10), QPointF(22, 10));
  p.drawLine(QPointF(11, 14), QPointF(20, 14));
}

void DrawPerson(QPainter& p) {
  p.setPen(Outline(QColor(40, 60, 110)));
  p.setBrush(QColor(110, 150, 220));
  p.drawEllipse(QPointF(16, 10), 6, 6);
  QPainterPath body;
  body.moveTo(4, 30);
  body.cubicTo(4, 18, 28, 18, 28, 30);
  body.closeSubpath();
  p.drawPath(body);
}

void DrawHelp(QPainter& p) {
  p.setPen(Outline(QColor(20, 60, 140)));
  p.setBrush(QColor(60, 120, 220));
  p.drawEllipse(QPointF(16, 16), 13, 13);
  QFont f(QStringLiteral("sans"));
  f.setPixelSize(20);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
}

void DrawExit(QPainter& p) {
  p.setPen(Outline(QColor(90, 60, 30)));
  p.setBrush(QColor(170, 120, 70));
  p.drawRect(QRectF(5, 3, 14, 26));
  p.setBrush(QColor(230, 200, 90));
  p.drawEllipse(QPointF(16, 17), 1.3, 1.3);
  p.setPen(Outline(QColor(200, 30, 30), 2.5));
  p.drawLine(QPointF(19, 16), QPointF(30, 16));
  p.drawLine(QPointF(30, 16), QPointF(26, 12));
  p.drawLine(QPointF(30, 16), QPointF(26, 20));
}

QIcon Picture(Painter draw) {
  QIcon icon;
  // The painter is scaled, so the drawing functions always work in 32 grid units while the icon
  // also gets a copy for high density screens.
  for (int scale : {1, 2}) {
    QPixmap pm(kSide * scale, kSide * scale);
    // A new pixmap's content is undefined, so it is cleared first.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    draw(p);
    // The painter ends before the pixmap is copied into the icon, so every stroke is in it.
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

}  // namespace

QIcon PictureOf(ToolbarPicture picture) {
  // The order must follow ToolbarPicture's, because the enum's value is the index: Exit, the
  // sixteenth, draws DrawExit.
  static const Painter painters[] = {DrawOpen,       DrawSave,     DrawFont,    DrawPrint,
                                     DrawChoose,     DrawSheet,    DrawEndRing, DrawWinding,
                                     DrawCalculator, DrawWire,     DrawSlot,    DrawDatabase,
                                     DrawBook,       DrawPerson,   DrawHelp,    DrawExit};
  // Checks only that the counts match, not that each entry sits in its enumerator's place.
  static_assert(std::size(painters) == size_t(ToolbarPicture::Exit) + 1);
  return Picture(painters[size_t(picture)]);
}

QPixmap SplashPicture(const QSize& size) {
  QPixmap pm(size);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0, QColor(18, 40, 90));
  sky.setColorAt(1, QColor(6, 14, 36));
  p.fillRect(pm.rect(), sky);
  // Sizes follow the height: at 300 pixels the disc has radius 108 around (138, 150) and reaches x
  // 246, and the text starts at x 270.
  const qreal r = size.height() * 0.36;
  DrawLamination(p, QPointF(size.height() * 0.46, size.height() * 0.5), r, QColor(160, 170, 190), 24);
  const qreal textLeft = size.height() * 0.9;
  const QRectF textArea(textLeft, 0, size.width() - textLeft - 8, size.height());
  QFont title(QStringLiteral("Noto Sans CJK SC"));
  // Integer division: at height 300 the title is 37 pixels, and the lines below are 18 and 13.
  title.setPixelSize(size.height() / 8);
  title.setBold(true);
  p.setFont(title);
  p.setPen(Qt::white);
  p.drawText(textArea.adjusted(0, size.height() * 0.2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, kProgramTitle);
  QFont sub(QStringLiteral("Noto Sans CJK SC"));
  sub.setPixelSize(size.height() / 16);
  p.setFont(sub);
  p.setPen(QColor(200, 215, 240));
  p.drawText(textArea.adjusted(0, size.height() * 0.45, 0, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
             QStringLiteral("三相鼠笼异步电动机\n电磁设计"));
  sub.setPixelSize(size.height() / 22);
  p.setFont(sub);
  p.setPen(QColor(150, 170, 210));
  p.drawText(textArea.adjusted(0, 0, 0, -size.height() * 0.08), Qt::AlignHCenter | Qt::AlignBottom,
             QStringLiteral("版本 %1").arg(kProgramVersion));
  return pm;
}

QPixmap AboutPicture(const QSize& size) {
  QPixmap pm(size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // 0.42 of the shorter side keeps the disc inside: 200 by 150 gives radius 63 around (100, 75).
  const qreal r = std::min(size.width(), size.height()) * 0.42;
  DrawLamination(p, QPointF(size.width() / 2.0, size.height() / 2.0), r, QColor(215, 215, 225), 18);
  return pm;
}

// The window icon is the Sheet toolbar picture.
QIcon ProgramIcon() { return Picture(DrawSheet); }

}  // namespace merivant::gui
