/*
 * Lays out three groups of boxes from WireDiameterModel, each box followed by its unit label from
 * the model's box table, with painted arrow buttons between them. Each arrow is remembered under a
 * picture name, and its click passes only that name to model().ClickPicture, so which conversion
 * runs and in which direction is decided by the model from the name. Boxes that take whole numbers
 * get a narrow fixed width. On first show the window is put at the top right of the screen's
 * available area by its frame.
 */
#include "gui/tools/frm_dm.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "gui/shell/small_windows.h"
#include "gui/shell/utf8_text.h"
#include "gui/shell/window_registry.h"

namespace merivant::gui {

namespace {

// Pixel width for the boxes whose key rule is Integer, the strand counts.
constexpr int kCountWidth = 40;

// A picture of a broad arrow that converts towards where it points.
class ArrowPicture : public QAbstractButton {
 public:
  ArrowPicture(Qt::ArrowType direction, QWidget* parent)
      : QAbstractButton(parent), right_(direction == Qt::RightArrow) {
    setFixedSize(36, 24);
    // Reached by Tab as well, so that the keyboard alone converts; a click
    // leaves the focus in the box the designer typed into.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Enter on a focused button presses it, as Space does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      animateClick();
      return;
    }
    QAbstractButton::keyPressEvent(event);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width(), h = height();
    // Seven points trace a right-pointing arrow: a shaft between 38% and 62% of the height, a head
    // from 60% of the width widening to 12% and 88%, and the tip 3 px short of the right edge. At
    // the fixed 36 by 24 the shaft spans y 9.12 to 14.88, the head starts at x 21.6 and the tip is
    // at (33, 12).
    const QPointF points[] = {{3, h * 0.38},     {w * 0.6, h * 0.38}, {w * 0.6, h * 0.12},
                              {w - 3, h * 0.5},  {w * 0.6, h * 0.88}, {w * 0.6, h * 0.62},
                              {3, h * 0.62}};
    QPolygonF arrow;
    // Mirroring maps x to w - x, so a left arrow's tip lands at x 3.
    for (const QPointF& point : points) arrow << (right_ ? point : QPointF(w - point.x(), point.y()));
    p.setPen(Qt::NoPen);
    // Pressed wins over hovered, hovered over resting.
    p.setBrush(isDown() ? QColor(20, 40, 110) : underMouse() ? QColor(30, 100, 210) : QColor(50, 80, 150));
    p.drawPolygon(arrow);
    // The focus rectangle is drawn without antialiasing so the one-pixel dotted line stays sharp;
    // shrunk by one so its right and bottom edges fall inside the widget.
    if (hasFocus()) {
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
  }

 private:
  bool right_;
};

}  // namespace

FrmDm::FrmDm()
    : ToolWindowView(window_names::kDm, WireDiameterTexts::caption,
                     std::make_unique<WireDiameterModel>()) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(8);
  // Each call adds the group box for WireDiameterTexts::groups[index] to the window and hands back
  // the box with its grid.
  auto group = [&](int index) {
    auto* frame = new QGroupBox(FromUtf8(WireDiameterTexts::groups[index]), this);
    layout->addWidget(frame);
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(6);
    return std::pair{frame, grid};
  };
  // The upper arrow of each pair points right, the lower left.
  auto arrows = [&](QWidget* frame, const char* upper, const char* lower) {
    auto* column = new QVBoxLayout;
    column->addWidget(arrow(upper, Qt::RightArrow, frame));
    column->addWidget(arrow(lower, Qt::LeftArrow, frame));
    return column;
  };
  auto sign = [](const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
  };

  // Group 1: N1 strands of d1 and N2 strands of d2, either way.
  {
    auto [frame, grid] = group(0);
    grid->addLayout(boxWithUnit("TxtGeng1", frame), 0, 0);
    grid->addLayout(boxWithUnit("TxtDm1", frame), 1, 0);
    // The arrow pair spans both rows between the left and right pairs; stretch in the empty fourth
    // column keeps the contents packed to the left.
    grid->addLayout(arrows(frame, "Image1", "Image2"), 0, 1, 2, 1);
    grid->addLayout(boxWithUnit("TxtGeng2", frame), 0, 2);
    grid->addLayout(boxWithUnit("TxtDm2", frame), 1, 2);
    grid->setColumnStretch(3, 1);
  }
  // Group 2: two groups of strands and their equivalent.
  {
    auto [frame, grid] = group(1);
    auto* first = boxWithUnit("TxtGeng3", frame);
    // Added to the count box's row, so each strand group shows its count and diameter side by
    // side.
    first->addLayout(boxWithUnit("TxtDm3", frame));
    auto* second = boxWithUnit("TxtGeng4", frame);
    second->addLayout(boxWithUnit("TxtDm4", frame));
    auto* equivalent = boxWithUnit("Text2", frame);
    equivalent->addLayout(boxWithUnit("Text1", frame));
    grid->addLayout(first, 0, 0);
    grid->addWidget(sign("+", frame), 1, 0);
    grid->addLayout(second, 2, 0);
    // The arrows span all three rows, and the equivalent sits in the middle row level with the
    // "+".
    grid->addLayout(arrows(frame, "Image3", "Image4"), 0, 1, 3, 1);
    grid->addLayout(equivalent, 1, 2);
    grid->setColumnStretch(3, 1);
  }
  // Group 3: flat wires and their equivalent round strands.
  {
    auto [frame, grid] = group(2);
    auto* flat = boxWithUnit("Text6", frame);
    flat->addLayout(boxWithUnit("Text5", frame));
    flat->addWidget(sign("X", frame));
    flat->addLayout(boxWithUnit("Text8", frame));
    auto* round = boxWithUnit("Text3", frame);
    round->addLayout(boxWithUnit("Text4", frame));
    grid->addLayout(flat, 0, 0);
    // Group 3 has a single right arrow: flat wires convert to round strands only.
    grid->addWidget(arrow("Image6", Qt::RightArrow, frame), 0, 1);
    grid->addLayout(round, 0, 2);
    grid->setColumnStretch(3, 1);
  }
  // Runs after all three groups so that every box in the table has been made before box() looks it
  // up.
  for (const ToolBoxInfo& info : WireDiameterModel::BoxTable())
    if (info.keys == KeyRule::Integer) box(info.control)->setFixedWidth(kCountWidth);
  finishBuilding(3630, 4215);
}

QHBoxLayout* FrmDm::boxWithUnit(const char* name, QWidget* parent) {
  auto* cell = new QHBoxLayout;
  cell->setSpacing(3);
  cell->addWidget(makeBox(name, parent));
  // A unit label follows only when the model knows the box and its unit text is not empty.
  if (const ToolBoxInfo* info = model().FindBox(name); info && !info->unit.empty())
    cell->addWidget(makeLabel(info->unit, parent));
  return cell;
}

QWidget* FrmDm::arrow(const char* picture, Qt::ArrowType direction, QWidget* parent) {
  auto* button = new ArrowPicture(direction, parent);
  remember(picture, button);
  // The lambda keeps its own copy of the picture name to pass to the model on each click.
  const std::string name(picture);
  connect(button, &QAbstractButton::clicked, this, [this, name] { model().ClickPicture(name); });
  return button;
}

void FrmDm::placeOnFirstShow() {
  // The frame at the top right corner of the screen, clear of any panel.
  PlaceByFrame(this, [](const QScreen& screen, QSize frame) {
    const QRect area = screen.availableGeometry();
    return QPoint(area.x() + area.width() - frame.width(), area.y());
  });
}

}  // namespace merivant::gui
