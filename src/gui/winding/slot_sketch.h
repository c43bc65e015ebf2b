#pragma once
// Dimensioned sketches of the design input window: the stator, rotor and
// double-cage slot shapes, the end ring, and the motor picture of the rated
// data page. Each sketch names its dimensions with the symbols of the boxes
// beside it, so that a designer can see which box is which dimension.

#include <QStringList>
#include <QWidget>

class QPainter;

namespace merivant::gui {

enum class Sketch {
  StatorPear,
  StatorFlatBottom,
  StatorOpen,
  StatorOblique,
  RotorPear,
  RotorOblique,
  RotorFlatBottom,
  RotorT,
  RotorKnife,
  RotorHalfT,
  RotorRound,
  CagePearSingleDouble,
  CagePearDouble,
  CageRoundSingleDouble,
  CageRoundDouble,
  EndRing,
  Motor,
};

// Draws the sketch, square, centred in area.
void PaintSketch(QPainter& painter, Sketch sketch, const QRectF& area);

// The dimension symbols the sketch writes, in drawing order.
QStringList SketchSymbols(Sketch sketch);

// A picture control showing one sketch.
class SketchView : public QWidget {
 public:
  explicit SketchView(Sketch sketch, QWidget* parent = nullptr);
  Sketch sketch() const { return sketch_; }
  void setSketch(Sketch sketch);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Sketch sketch_;
};

}  // namespace merivant::gui
