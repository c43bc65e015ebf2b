/*
 * Provides the shared base of the design tool windows and the free helpers they use. The base is a
 * top-level window that owns its ToolWindowModel and keeps a table from control name to widget.
 * Typed text and option clicks reach the model through lambdas made in makeBox and makeOption. The
 * model's reports come back through the listener set in the constructor, and onModelChange
 * dispatches them to showText, showChecked, showEnabled and showLabel. While the view writes into
 * controls, syncing_ is raised so that the signals those writes cause are not fed back to the
 * model. A subclass creates its controls with the make helpers and then calls finishBuilding once.
 */
#include "gui/tools/tool_window_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/shell/box_grid.h"
#include "gui/shell/control_state.h"
#include "gui/shell/dialogs.h"
#include "gui/shell/help_window.h"
#include "gui/shell/key_filter.h"
#include "gui/shell/pictures.h"
#include "gui/shell/program_info.h"
#include "gui/shell/report_printer.h"
#include "gui/shell/small_windows.h"
#include "gui/shell/utf8_text.h"
#include "gui/shell/window_registry.h"
#include "model/text_file.h"

namespace merivant::gui {

namespace {

std::string Name(const QString& name) { return name.toStdString(); }

// Fixed pixel width of every box.
constexpr int kBoxWidth = 64;

}  // namespace

ToolWindowView::ToolWindowView(const QString& name, std::string_view caption,
                               std::unique_ptr<ToolWindowModel> model)
    // A fixed border without a maximise box.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      model_(std::move(model)) {
  setObjectName(name);
  AddHelpKey(this);
  setWindowTitle(FromUtf8(caption));
  setWindowIcon(ProgramIcon());
  // The lambda captures this, which is why the destructor clears the listener.
  model_->SetListener([this](const ToolChangeEvent& event) { onModelChange(event); });
}

ToolWindowView::~ToolWindowView() {
  // Nothing may report into a half-destroyed window.
  model_->SetListener({});
}

void ToolWindowView::remember(std::string_view name, QWidget* widget) {
  const QString key = FromUtf8(name);
  widget->setObjectName(key);
  // A name used twice replaces the earlier widget in the table.
  controls_.insert(key, widget);
}

QWidget* ToolWindowView::control(std::string_view name) const {
  // An unknown name gives nullptr, and box() also gives nullptr when the control is not a
  // QLineEdit, so callers test the result.
  return controls_.value(FromUtf8(name));
}

QLineEdit* ToolWindowView::box(std::string_view name) const {
  return qobject_cast<QLineEdit*>(control(name));
}

QLineEdit* ToolWindowView::makeBox(std::string_view name, QWidget* parent) {
  const ToolBoxInfo* info = model_->FindBox(name);
  auto* line = new QLineEdit(parent);
  remember(name, line);
  // A name the model's table lacks still gets a working box, only without a key filter or tooltip.
  if (info) AttachKeyFilter(line, info->keys);
  line->setFixedWidth(kBoxWidth);
  if (info && !info->tooltip.empty()) line->setToolTip(FromUtf8(info->tooltip));
  const std::string key(name);
  connect(line, &QLineEdit::textChanged, this, [this, key](const QString& text) {
    if (syncing_) return;
    std::string value = text.toStdString();
    // SetText is called only when the text really differs from the model's, so showing the model's
    // own text never writes it back.
    if (model_->Text(key) != value) model_->SetText(key, std::move(value));
  });
  return line;
}

QLabel* ToolWindowView::makeLabel(std::string_view text, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setText(FromUtf8(text));
  return label;
}

// Takes grid columns column, column + 1 and column + 2. A label or unit that is empty in the model
// leaves its cell empty.
void ToolWindowView::addBoxRow(QGridLayout* grid, int row, int column, std::string_view name,
                               QWidget* parent) {
  const ToolBoxInfo* info = model_->FindBox(name);
  QLineEdit* line = makeBox(name, parent);
  if (info && !info->label.empty()) {
    QLabel* label = makeLabel(info->label, parent);
    label->setBuddy(line);
    // The tooltip of a box is also its label's.
    label->setToolTip(line->toolTip());
    grid->addWidget(label, row, column, Qt::AlignRight | Qt::AlignVCenter);
  }
  grid->addWidget(line, row, column + 1, Qt::AlignLeft | Qt::AlignVCenter);
  if (info && !info->unit.empty()) {
    QLabel* unit = makeLabel(info->unit, parent);
    unit->setToolTip(line->toolTip());
    grid->addWidget(unit, row, column + 2, Qt::AlignLeft | Qt::AlignVCenter);
  }
}

QGridLayout* ToolWindowView::boxRows(
    std::initializer_list<std::initializer_list<const char*>> rows, QWidget* parent) {
  // Each name is placed by addBoxRow in its three cells.
  return BoxGrid(rows, 3, [&](QGridLayout* grid, int row, int column, const char* name) {
    addBoxRow(grid, row, column, name, parent);
  });
}

QLabel* ToolWindowView::makeDescription(std::string_view name, QWidget* parent) {
  // Starts empty; showLabel puts the model's text in it.
  QLabel* label = makeLabel({}, parent);
  remember(name, label);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QAbstractButton* ToolWindowView::makeOption(std::string_view name, std::string_view caption,
                                            QButtonGroup* group, QWidget* parent) {
  auto* option = new QRadioButton(FromUtf8(caption), parent);
  remember(name, option);
  if (group) group->addButton(option);
  const std::string key(name);
  // clicked fires only for the user's clicks, not for setChecked, and syncing_ guards the rest.
  // Afterwards showChecked reads the model back, so an option the model refuses shows its old
  // state again.
  connect(option, &QAbstractButton::clicked, this, [this, key] {
    if (syncing_) return;
    selectOption(key);
    showChecked(key);
  });
  return option;
}

QPushButton* ToolWindowView::makeButton(std::string_view name, std::string_view caption,
                                        QWidget* parent) {
  auto* button = new QPushButton(FromUtf8(caption), parent);
  remember(name, button);
  // Enter on a focused button presses it, as Space does.
  button->setAutoDefault(true);
  return button;
}

void ToolWindowView::finishBuilding(int widthTwips, int heightTwips) {
  // Focus moves follow the model's order, which resolves names to widgets through control().
  order_ = new FocusOrder(this);
  order_->setOrder(
      model_->FocusOrder(), [this](std::string_view name) { return control(name); },
      [this](std::string_view from, bool forward) { return model_->NextInOrder(from, forward); });

  // Raised while every control is filled from the model, so none of the writes reaches the model
  // again.
  QScopedValueRollback<bool> guard(syncing_, true);
  for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) {
    const std::string name = Name(it.key());
    if (model_->FindBox(name)) showText(name);
    // Options and ticks show a checked state; push buttons are excluded because commands have
    // none.
    if (qobject_cast<QAbstractButton*>(it.value()) && !qobject_cast<QPushButton*>(it.value()))
      showChecked(name);
    showEnabled(name);
    showLabel(name);
  }
  if (layout()) layout()->activate();
  // The layout is activated first so sizeHint is final. The window never shrinks below the given
  // twips, and 0, 0 leaves the hint as the size.
  setFixedSize(sizeHint().expandedTo(QSize(Twips(widthTwips), Twips(heightTwips))));
}

void ToolWindowView::onModelChange(const ToolChangeEvent& event) {
  // Reports that arrive while a click is being handled are written without feeding back.
  QScopedValueRollback<bool> guard(syncing_, true);
  switch (event.what) {
    case ToolChange::Text: showText(event.control); break;
    case ToolChange::Checked: showChecked(event.control); break;
    case ToolChange::Enabled: showEnabled(event.control); break;
    case ToolChange::Label: showLabel(event.control); break;
  }
}

void ToolWindowView::showText(std::string_view name) {
  if (QLineEdit* line = box(name)) ShowText(line, QString::fromStdString(model_->Text(name)));
}

void ToolWindowView::showChecked(std::string_view name) {
  // Needs its own guard because click handlers call it outside onModelChange. The rollback
  // restores the previous value, so nesting inside another guard is fine.
  QScopedValueRollback<bool> guard(syncing_, true);
  ShowSelected(qobject_cast<QAbstractButton*>(control(name)), isSelected(name));
}

void ToolWindowView::showEnabled(std::string_view name) {
  ShowUsed(control(name), model_->IsEnabled(name));
}

void ToolWindowView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The first box of the order on the page in front takes the first key;
  // not when restored from the taskbar, where the designer's place stays.
  if (!event->spontaneous()) {
    for (std::string_view name : model_->FocusOrder()) {
      QLineEdit* line = box(name);
      // isVisibleTo skips boxes on tab pages that are not in front, and disabled boxes are skipped
      // too.
      if (line && line->isEnabled() && line->isVisibleTo(this)) {
        line->setFocus(Qt::OtherFocusReason);
        break;
      }
    }
  }
  // Placement happens once per window, after the focus has been set.
  if (shownOnce_) return;
  shownOnce_ = true;
  placeOnFirstShow();
}

void ToolWindowView::placeOnFirstShow() { CentreOnScreen(this); }

void ToolWindowView::showMessage(const ToolMessage& message) {
  const QString text = QString::fromStdString(message.text);
  if (message.kind == ToolMessageKind::Error)
    Dialogs().message(this, text, MessageIcon::Exclamation, FromUtf8(kErrorTitle));
  else
    Dialogs().message(this, text, MessageIcon::None);
  QLineEdit* line = box(message.focusBox);
  // A message naming no box, or a name that is not a box, moves no focus.
  if (!line) return;
  FocusShowingPage(line);
  // Moving to the start, then to the end with the shift flag, selects the whole text so typing
  // replaces it.
  line->home(false);
  line->end(true);
}

Sketch SketchOf(StatorSlotShape shape) {
  switch (shape) {
    case StatorSlotShape::Pear: return Sketch::StatorPear;
    case StatorSlotShape::FlatBottom: return Sketch::StatorFlatBottom;
    case StatorSlotShape::OpenSlot: return Sketch::StatorOpen;
    case StatorSlotShape::ObliqueOpening: return Sketch::StatorOblique;
  }
  // Reached only for a value outside the listed enumerators.
  return Sketch::StatorPear;
}

Sketch SketchOf(RotorSlotShape shape) {
  switch (shape) {
    case RotorSlotShape::Pear: return Sketch::RotorPear;
    case RotorSlotShape::ObliqueOpening: return Sketch::RotorOblique;
    case RotorSlotShape::FlatBottom: return Sketch::RotorFlatBottom;
    case RotorSlotShape::TShape: return Sketch::RotorT;
    case RotorSlotShape::Knife: return Sketch::RotorKnife;
    case RotorSlotShape::HalfT: return Sketch::RotorHalfT;
    case RotorSlotShape::Round: return Sketch::RotorRound;
  }
  return Sketch::RotorPear;
}

Sketch SketchOf(DoubleCageShape shape) {
  switch (shape) {
    case DoubleCageShape::PearSingleDouble: return Sketch::CagePearSingleDouble;
    case DoubleCageShape::PearDouble: return Sketch::CagePearDouble;
    case DoubleCageShape::RoundSingleDouble: return Sketch::CageRoundSingleDouble;
    case DoubleCageShape::RoundDouble: return Sketch::CageRoundDouble;
  }
  return Sketch::CagePearSingleDouble;
}

QWidget* SketchColumn(Sketch sketch, const QList<QWidget*>& options, QWidget* parent) {
  auto* column = new QWidget(parent);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(new SketchView(sketch, column), 0, Qt::AlignHCenter);
  for (QWidget* option : options) layout->addWidget(option, 0, Qt::AlignHCenter);
  // The bottom stretch keeps each sketch and its options at the top of their column.
  layout->addStretch(1);
  return column;
}

QHBoxLayout* SketchRow(const QList<QWidget*>& columns) {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  for (QWidget* column : columns) row->addWidget(column);
  // The trailing stretch packs the columns to the left.
  row->addStretch(1);
  return row;
}

QString DisplayLines(const std::string& text) { return FromUtf8(ToLf(text)); }

void UnloadToolWindow(QWidget* window) {
  const QString name = window->objectName();
  // Only the instance the registry holds is unloaded through it. Any other window, such as one
  // made outside the registry, just closes.
  if (Windows().loadedWindow(name) == window)
    Windows().unload(name);
  else
    window->close();
}

void PrintWindowImage(QWidget* window) {
  // The image is taken before anything about the printer is asked, so it shows the window as it is
  // on the screen.
  const QPixmap image = window->grab();
  std::unique_ptr<QPrinter> printer = DefaultPrinter();
  if (!printer) return;
  QPainter painter;
  if (!painter.begin(printer.get())) return;
  // The window at its size on the screen, reduced only where it would not fit the page.
  const double scale = double(printer->resolution()) / std::max(1, window->logicalDpiX());
  // Dividing by the pixel ratio keeps high-DPI grabs at their on-screen size. A 640-pixel-wide
  // window grabbed at ratio 2 is 1280 pixels, and either way it prints 4000 dots wide at a scale
  // of 6.25.
  QSizeF size = QSizeF(image.size()) * scale / image.devicePixelRatio();
  const QSizeF page = painter.viewport().size();
  if (size.width() > page.width() || size.height() > page.height())
    size.scale(page, Qt::KeepAspectRatio);
  painter.drawPixmap(QRectF(QPointF(0, 0), size), image, QRectF(image.rect()));
  painter.end();
}

}  // namespace merivant::gui
