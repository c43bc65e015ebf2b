// The core's session first: its calculation state has a member named like
// Qt's `slots` keyword.
#include "winding/design_sheet.h"
#include "winding/design_session.h"
#include "winding/prepare_input.h"
//
#include "gui/winding/frm_in_data.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <string>

#include "gui/shell/box_grid.h"
#include "gui/shell/control_state.h"
#include "gui/shell/dialogs.h"
#include "gui/shell/help_window.h"
#include "gui/shell/key_filter.h"
#include "gui/shell/main_window.h"
#include "gui/shell/pictures.h"
#include "gui/shell/program_info.h"
#include "gui/shell/small_windows.h"
#include "gui/shell/utf8_text.h"
#include "gui/shell/window_registry.h"
#include "gui/winding/design_context.h"
#include "gui/winding/slot_sketch.h"
#include "model/lamination_grades.h"

namespace merivant::gui {

namespace {

// Keys and values go to the model as std::string; toStdString yields UTF-8.
std::string S(const QString& text) { return text.toStdString(); }

// Plain text format, so a caption or unit is never read as rich-text markup.
QLabel* PlainLabel(std::string_view text, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setText(FromUtf8(text));
  return label;
}

// The sketches of the T family, by the picture index the model reports.
constexpr Sketch kTFamilySketches[] = {Sketch::RotorT, Sketch::RotorKnife, Sketch::RotorHalfT};

// Width in pixels of a dimension box; the type designation box gets twice this, 128.
constexpr int kBoxWidth = 64;
// Pages with four sketches have room for larger ones than the rotor page's five.
constexpr QSize kLargeSketch(148, 140);

// A sketch with the options that choose it beneath.
QWidget* SketchColumn(QWidget* sketch, const QList<QWidget*>& options, QWidget* parent) {
  // Zero margins and a trailing stretch keep the sketch and its options packed at the top of the
  // column, with the sketch centred and the options left-aligned.
  auto* column = new QWidget(parent);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(sketch, 0, Qt::AlignHCenter);
  for (QWidget* option : options) layout->addWidget(option, 0, Qt::AlignLeft);
  layout->addStretch(1);
  return column;
}

}  // namespace

// Builds the five pages, the buttons and the status-hint tracking, then attaches to the model and
// copies the whole record into the widgets. The window flags replace the defaults, so only a title
// bar, system menu, minimize and close button are shown, with no maximize button. Mouse tracking
// lets mouseMoveEvent arrive without a pressed button, which the status hints need.
FrmInData::FrmInData(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
  // The same name as the registry uses for this window.
  setObjectName(window_names::kInData);
  AddHelpKey(this);
  setWindowTitle(FromUtf8(InputWindowTexts::caption));
  setWindowIcon(ProgramIcon());
  setMouseTracking(true);

  // Loading the window starts the record afresh with its load selections.
  model_ = std::make_unique<InputWindowModel>(Session().input);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTabInData"));
  // The focus stays in the window's own order; the pages turn by click,
  // Alt+digit, or by moving the focus into them.
  tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
  // addTab appends, so the call order fixes the tab indices 0 to 4; they must match the pages[]
  // captions and the page numbers an InputRejection carries.
  buildRatedPage();
  buildKeyDimensionsPage();
  buildStatorPage();
  buildRotorPage();
  buildDoubleCagePage();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 6);
  layout->setSpacing(6);
  layout->addWidget(tabs_);
  // Needs the window's QVBoxLayout to exist already, since buildButtons reaches it through
  // layout().
  buildButtons();

  // The status hint of the tab control, wherever the mouse is over it.
  tabs_->setMouseTracking(true);
  // Covers every descendant that exists at this point, which is every page built above; widgets
  // added to the tabs later would get no hint.
  tabs_->installEventFilter(this);
  for (QWidget* w : tabs_->findChildren<QWidget*>()) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }

  // The listener is attached only after all widgets exist; showAll then copies every control's
  // state from the record into them in one pass.
  model_->SetListener([this](const InputChangeEvent& event) { onModelChange(event); });
  showAll();

  // Tab, and Enter where it moves on, walk the model's order.
  auto* order = new FocusOrder(this);
  // The focus order gets a lookup from name to widget here and asks the model for the next name,
  // so the model alone decides the walk.
  order->setOrder(
      InputWindowModel::FocusOrder(), [this](std::string_view name) { return control(name); },
      [this](std::string_view from, bool forward) { return model_->NextInOrder(from, forward); });

  // Activating the layout first makes sizeHint account for every page; expandedTo takes the larger
  // of hint and minimum in each dimension, and the result is fixed.
  layout->activate();
  setFixedSize(sizeHint().expandedTo(QSize(Twips(8385), Twips(4440))));
}

// Clearing the listener stops the model, which lives as long as the window, from calling
// onModelChange during destruction.
FrmInData::~FrmInData() {
  // The model goes with the window; nothing may report into a half-destroyed window.
  if (model_) model_->SetListener({});
}

// ---------------------------------------------------------------- building

void FrmInData::remember(std::string_view name, QWidget* widget) {
  // Registers the widget both by name and name by widget; the name also becomes the object name,
  // and the filter lets a FocusIn be passed to the model.
  const QString key = FromUtf8(name);
  widget->setObjectName(key);
  controls_.insert(key, widget);
  names_.insert(widget, key);
  widget->installEventFilter(this);
}

// A box gets its tooltip, key kinds and page-turn rule from the model's control table; without an
// entry it gets none of these.
QLineEdit* FrmInData::makeBox(std::string_view name, QWidget* parent) {
  const InputControlInfo* info = InputWindowModel::FindControl(name);
  auto* box = new QLineEdit(parent);
  remember(name, box);
  if (info && !info->tooltip.empty()) box->setToolTip(FromUtf8(info->tooltip));
  if (info) AttachKeyFilter(box, info->keys, info->turnPage);
  box->setFixedWidth(name == "TxtType" ? kBoxWidth * 2 : kBoxWidth);
  const std::string key(name);
  connect(box, &QLineEdit::textChanged, this, [this, key](const QString& text) {
    if (syncing_) return;
    std::string value = S(text);
    // Writes only a real difference, so re-showing the record's own text through ShowText never
    // echoes back into the model as a change.
    if (model_->Input().Text(key) != value) model_->SetText(key, std::move(value));
  });
  return box;
}

// The label falls back to the control name when the model has no entry for it.
void FrmInData::addBoxRow(QGridLayout* grid, int row, int column, std::string_view name,
                          QWidget* parent) {
  const InputControlInfo* info = InputWindowModel::FindControl(name);
  QLabel* label = PlainLabel(info ? info->caption : name, parent);
  QLineEdit* box = makeBox(name, parent);
  // Makes the label's mnemonic move the focus into the box.
  label->setBuddy(box);
  grid->addWidget(label, row, column, Qt::AlignRight | Qt::AlignVCenter);
  // The type designation is wider than the numbers below it and has no unit.
  grid->addWidget(box, row, column + 1, 1, name == "TxtType" ? 2 : 1, Qt::AlignLeft | Qt::AlignVCenter);
  // The unit goes two columns right of the label; TxtType spans two columns and its entry has no
  // unit.
  if (info && !info->unit.empty()) grid->addWidget(PlainLabel(info->unit, parent), row, column + 2);
}

// The clicked signal comes only from the user, never from setChecked. showChecked afterwards puts
// this button back to what the model holds, so a selection the model does not take is undone on
// screen.
QAbstractButton* FrmInData::makeOption(std::string_view name, QButtonGroup* group,
                                       QWidget* parent) {
  const InputControlInfo* info = InputWindowModel::FindControl(name);
  auto* option = new QRadioButton(parent);
  option->setText(FromUtf8(info ? info->caption : name));
  remember(name, option);
  group->addButton(option);
  const std::string key(name);
  connect(option, &QAbstractButton::clicked, this, [this, key] {
    if (syncing_) return;
    model_->SelectOption(key);
    showChecked(key);
  });
  return option;
}

// Each group is exclusive and owned by the window; a group covers only the options added to it, so
// separate frames never clear each other.
QButtonGroup* FrmInData::makeGroup() {
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  return group;
}

// The rated page: rated values on the left, insulation and cooling frames in the middle, the motor
// sketch on the right, then ducts and the instruction across the full width.
void FrmInData::buildRatedPage() {
  auto* page = new QWidget(tabs_);
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(8, 8, 8, 6);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(6);

  auto* rated = new QWidget(page);
  auto* ratedGrid = new QGridLayout(rated);
  ratedGrid->setContentsMargins(0, 0, 0, 0);
  ratedGrid->setVerticalSpacing(4);
  int row = 0;
  // Seven rows, 0 to 6; row 7 takes the stretch so the boxes stay at the top.
  for (auto name : {"TxtType", "TxtU", "Txtf", "Txtp", "TxtP2n", "TxtEffn", "TxtCosn"})
    addBoxRow(ratedGrid, row++, 0, name, rated);
  ratedGrid->setRowStretch(row, 1);

  // Options fill two per row: option i goes to row i/2 and column i%2, e.g. the third option (i=2)
  // lands in row 1, column 0.
  auto optionFrame = [&](std::string_view caption, auto rows, QButtonGroup* group) {
    auto* frame = new QGroupBox(FromUtf8(caption), page);
    auto* frameGrid = new QGridLayout(frame);
    frameGrid->setVerticalSpacing(2);
    int i = 0;
    for (const auto& r : rows) {
      frameGrid->addWidget(makeOption(r.optionControl, group, frame), i / 2, i % 2);
      ++i;
    }
    return frame;
  };
  QGroupBox* insulation = optionFrame(EnumTable<InsulationClass>::frame,
                                      EnumTable<InsulationClass>::rows, makeGroup());
  QGroupBox* cooling =
      optionFrame(EnumTable<CoolingMode>::frame, EnumTable<CoolingMode>::rows, makeGroup());

  auto* ducts = new QGroupBox(FromUtf8(EnumTable<DuctLayout>::frame), page);
  auto* ductGrid = new QGridLayout(ducts);
  ductGrid->setVerticalSpacing(3);
  QButtonGroup* ductGroup = makeGroup();
  auto* ductOptions = new QHBoxLayout;
  for (const auto& r : EnumTable<DuctLayout>::rows)
    ductOptions->addWidget(makeOption(r.optionControl, ductGroup, ducts));
  ductOptions->addStretch(1);
  // The duct options span the seven columns the box rows and note use; column 6 takes the stretch.
  ductGrid->addLayout(ductOptions, 0, 0, 1, 7);
  addBoxRow(ductGrid, 1, 0, "TxtNvDing", ducts);
  addBoxRow(ductGrid, 1, 2, "TxtBvDing", ducts);
  addBoxRow(ductGrid, 2, 0, "TxtNvZhuan", ducts);
  addBoxRow(ductGrid, 2, 2, "TxtBvZhuan", ducts);
  // The note sits in column 4 beside both box rows, spanning two rows.
  ductGrid->addWidget(PlainLabel(InputWindowTexts::ductWidthNote, ducts), 1, 4, 2, 1);
  ductGrid->setColumnStretch(6, 1);

  auto* picture = new SketchView(Sketch::Motor, page);
  picture->setObjectName(QStringLiteral("ImgMotor"));

  auto* instruction = PlainLabel(InputWindowTexts::instruction, page);
  instruction->setObjectName(QStringLiteral("LblShuoming"));

  // The rated boxes span rows 0 and 1, next to the two stacked option frames; the sketch column
  // takes the spare width.
  grid->addWidget(rated, 0, 0, 2, 1);
  grid->addWidget(insulation, 0, 1);
  grid->addWidget(cooling, 1, 1);
  grid->addWidget(picture, 0, 2, 2, 1, Qt::AlignCenter);
  grid->addWidget(ducts, 2, 0, 1, 3);
  grid->addWidget(instruction, 3, 0, 1, 3);
  grid->setRowStretch(4, 1);
  grid->setColumnStretch(2, 1);
  tabs_->addTab(page, FromUtf8(InputWindowTexts::pages[0]));
}

void FrmInData::buildKeyDimensionsPage() {
  auto* page = new QWidget(tabs_);
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(8, 8, 8, 6);
  layout->setSpacing(10);

  auto* key = new QGroupBox(FromUtf8(InputWindowTexts::keyDimensionsFrame), page);
  auto* keyGrid = new QGridLayout(key);
  keyGrid->setVerticalSpacing(4);
  int row = 0;
  for (auto name : {"TxtD1", "TxtDi1", "Txtg", "TxtDi2", "TxtS1", "TxtS2"})
    addBoxRow(keyGrid, row++, 0, name, key);
  // The list is filled in kLaminationGrades order, so a list index is the table index the model
  // stores.
  const InputControlInfo* gradeInfo = InputWindowModel::FindControl("CmbCL");
  auto* grade = new QComboBox(key);
  remember("CmbCL", grade);
  for (const auto& g : kLaminationGrades) grade->addItem(FromUtf8(g.text));
  if (gradeInfo) AttachKeyFilter(grade, gradeInfo->keys);
  // currentIndexChanged also fires on programmatic changes, which syncing_ filters out; -1 means
  // nothing is chosen and is not written.
  connect(grade, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!syncing_ && index >= 0) model_->SetGradeIndex(index);
  });
  QLabel* gradeLabel = PlainLabel(gradeInfo ? gradeInfo->caption : "CmbCL", key);
  gradeLabel->setBuddy(grade);
  keyGrid->addWidget(gradeLabel, row, 0, Qt::AlignRight | Qt::AlignVCenter);
  // The grade list spans the box and unit columns.
  keyGrid->addWidget(grade, row++, 1, 1, 2);
  for (auto name : {"TxtPfw", "TxtZahao"}) addBoxRow(keyGrid, row++, 0, name, key);
  keyGrid->setRowStretch(row, 1);

  auto* ring = new QGroupBox(FromUtf8(InputWindowTexts::endRingFrame), page);
  auto* ringGrid = new QGridLayout(ring);
  ringGrid->setHorizontalSpacing(16);
  auto* ringBoxes = new QGridLayout;
  ringBoxes->setVerticalSpacing(4);
  row = 0;
  for (auto name : {"TxtDri", "TxtDre", "Txtlr", "Txthr", "TxtSK", "TxtAl", "TxtALwai"})
    addBoxRow(ringBoxes, row++, 0, name, ring);
  ringBoxes->setRowStretch(row, 1);
  auto* sketch = new SketchView(Sketch::EndRing, ring);
  sketch->setObjectName(QStringLiteral("ImgDuan"));
  auto* construction = new QGroupBox(FromUtf8(EnumTable<RotorConstruction>::frame), ring);
  auto* constructionLayout = new QVBoxLayout(construction);
  constructionLayout->setSpacing(2);
  QButtonGroup* constructionGroup = makeGroup();
  for (const auto& r : EnumTable<RotorConstruction>::rows)
    constructionLayout->addWidget(makeOption(r.optionControl, constructionGroup, construction));
  auto* pictureColumn = new QVBoxLayout;
  pictureColumn->addWidget(sketch, 0, Qt::AlignHCenter);
  pictureColumn->addWidget(construction);
  pictureColumn->addStretch(1);
  ringGrid->addLayout(ringBoxes, 0, 0);
  ringGrid->addLayout(pictureColumn, 0, 1);
  ringGrid->addWidget(PlainLabel(InputWindowTexts::endRingNote, ring), 1, 0, 1, 2);
  ringGrid->setRowStretch(2, 1);

  layout->addWidget(key);
  layout->addWidget(ring, 1);
  tabs_->addTab(page, FromUtf8(InputWindowTexts::pages[1]));
}

// The index only picks the tab caption; the tab is appended, so callers must call in page order.
QGroupBox* FrmInData::addFramedPage(int index, const QString& title) {
  auto* page = new QWidget(tabs_);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(8, 8, 8, 6);
  auto* frame = new QGroupBox(title, page);
  layout->addWidget(frame);
  tabs_->addTab(page, FromUtf8(InputWindowTexts::pages[index]));
  return frame;
}

// Each name is placed at the row and column BoxGrid gives it, with label, box and unit through
// addBoxRow.
QGridLayout* FrmInData::boxRows(std::initializer_list<std::initializer_list<const char*>> rows,
                                QWidget* parent) {
  return BoxGrid(rows, 2, [&](QGridLayout* grid, int row, int column, const char* name) {
    addBoxRow(grid, row, column, name, parent);
  });
}

// Each table row takes the next sketch in turn, so the list must hold one sketch per row of
// EnumTable<E>::rows, in the same order.
template <class E>
QHBoxLayout* FrmInData::sketchRow(std::initializer_list<Sketch> sketches, QWidget* frame) {
  QButtonGroup* group = makeGroup();
  auto* row = new QHBoxLayout;
  auto sketch = sketches.begin();
  for (const auto& r : EnumTable<E>::rows) {
    auto* view = new SketchView(*sketch++, frame);
    view->setMinimumSize(kLargeSketch);
    row->addWidget(SketchColumn(view, {makeOption(r.optionControl, group, frame)}, frame));
  }
  row->addStretch(1);
  return row;
}

void FrmInData::buildStatorPage() {
  QGroupBox* frame = addFramedPage(2, FromUtf8(EnumTable<StatorSlotShape>::frame));
  frame->setObjectName(QStringLiteral("FraDingzi"));
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addLayout(sketchRow<StatorSlotShape>({Sketch::StatorPear, Sketch::StatorFlatBottom,
                                                     Sketch::StatorOpen, Sketch::StatorOblique},
                                                    frame));
  frameLayout->addLayout(boxRows({{"Txths0", "Txths1", "Txths2", "Txtbs2"},
                                  {"Txtb01", "Txtbs1", "Txtrs", "Txtbs"}},
                                 frame));
  frameLayout->addStretch(1);
}

void FrmInData::buildRotorPage() {
  QGroupBox* frame = addFramedPage(3, FromUtf8(EnumTable<RotorSlotShape>::frame));
  // Remembered under kSingleCageFrame so showEnabled can grey the whole frame; showAll handles it
  // apart because it is not in the model's control list.
  remember(kSingleCageFrame, frame);
  auto* frameLayout = new QVBoxLayout(frame);
  QButtonGroup* group = makeGroup();
  auto option = [&](RotorSlotShape shape) -> QWidget* {
    return makeOption(OptionControlOf(shape), group, frame);
  };
  auto column = [&](QWidget* sketch, const QList<QWidget*>& options) {
    return SketchColumn(sketch, options, frame);
  };
  // Starts with the first T-family sketch; showTFamilyPicture swaps it when the model reports
  // another index.
  imgTU_ = new SketchView(kTFamilySketches[0], frame);
  remember(kTFamilyPicture, imgTU_);
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  row->addWidget(column(new SketchView(Sketch::RotorPear, frame), {option(RotorSlotShape::Pear)}));
  row->addWidget(column(new SketchView(Sketch::RotorOblique, frame), {option(RotorSlotShape::ObliqueOpening)}));
  row->addWidget(column(new SketchView(Sketch::RotorFlatBottom, frame), {option(RotorSlotShape::FlatBottom)}));
  // The three T-family options share one sketch column and the page's one group, so only one of
  // all five shapes is selected.
  row->addWidget(column(imgTU_, {option(RotorSlotShape::TShape), option(RotorSlotShape::Knife),
                                 option(RotorSlotShape::HalfT)}));
  row->addWidget(column(new SketchView(Sketch::RotorRound, frame), {option(RotorSlotShape::Round)}));
  frameLayout->addLayout(row);
  frameLayout->addLayout(boxRows({{"Txthr0", "Txthr1", "Txthr2", "Txtb02", "Txtr1", "Txtr2"},
                                  {"Txtbr1", "Txtbr2", "Txtbr3", "Txthr3", "Txtbr4"}},
                                 frame));
  frameLayout->addWidget(PlainLabel(InputWindowTexts::rotorSlotNote, frame));
  frameLayout->addStretch(1);
}

void FrmInData::buildDoubleCagePage() {
  // The frame has no title; the tick at its top serves as its heading.
  QGroupBox* frame = addFramedPage(4, QString());
  remember("FraShuang", frame);
  auto* frameLayout = new QVBoxLayout(frame);
  const InputControlInfo* tickInfo = InputWindowModel::FindControl(kDoubleCageTick);
  auto* tick = new QCheckBox(FromUtf8(tickInfo ? tickInfo->caption : kDoubleCageTick), frame);
  remember(kDoubleCageTick, tick);
  // Same pattern as an option: the user's click goes to the model, then the tick is redrawn from
  // what the model holds.
  connect(tick, &QCheckBox::clicked, this, [this](bool checked) {
    if (syncing_) return;
    model_->SetDoubleCage(checked);
    showChecked(kDoubleCageTick);
  });
  frameLayout->addWidget(tick);

  frameLayout->addLayout(sketchRow<DoubleCageShape>({Sketch::CagePearSingleDouble, Sketch::CagePearDouble,
                                                     Sketch::CageRoundSingleDouble, Sketch::CageRoundDouble},
                                                    frame));
  frameLayout->addLayout(boxRows({{"Txth0s", "Txth1s", "Txthr2s", "Txtb02s"},
                                  {"Txtr1s", "Txtr2s", "Txtr0s"}},
                                 frame));
  frameLayout->addStretch(1);
}

// Buttons are laid out from a table of name and handler; an entry without a handler is created and
// named but connected to nothing here.
void FrmInData::buildButtons() {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(8, 0, 8, 0);
  struct Button {
    const char* name;
    void (FrmInData::*click)();
  };
  const Button buttons[] = {{"Command1", &FrmInData::Command1_Click},
                            {"Command2", &FrmInData::Command2_Click},
                            {"CmdBack", nullptr},
                            {"Cmdok", &FrmInData::Cmdok_Click},
                            {"Cmdend", &FrmInData::Cmdend_Click}};
  for (const Button& b : buttons) {
    const InputControlInfo* info = InputWindowModel::FindControl(b.name);
    auto* button = new QPushButton(FromUtf8(info ? info->caption : b.name), this);
    remember(b.name, button);
    // Enter on a focused button presses it, as Space does.
    button->setAutoDefault(true);
    button->setMinimumWidth(96);
    if (b.click) connect(button, &QPushButton::clicked, this, b.click);
    // Stretch only between buttons, never before the first: five buttons get four equal gaps.
    if (row->count() > 0) row->addStretch(1);
    row->addWidget(button);
  }
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

// ---------------------------------------------------------------- mirroring

QWidget* FrmInData::control(std::string_view name) const { return controls_.value(FromUtf8(name)); }

// Null when the name is unknown or names something other than a line edit.
QLineEdit* FrmInData::box(std::string_view name) const {
  return qobject_cast<QLineEdit*>(control(name));
}

// Each model change is shown with syncing_ set, so the widget updates never write back. Only text
// and selection changes alter the input and schedule the design check; enabled state and picture
// changes do not.
void FrmInData::onModelChange(const InputChangeEvent& event) {
  QScopedValueRollback<bool> guard(syncing_, true);
  switch (event.what) {
    case InputChange::Text:
      showText(event.control);
      endDesignIfInputChanged();
      break;
    case InputChange::Checked:
      showChecked(event.control);
      endDesignIfInputChanged();
      break;
    case InputChange::Enabled: showEnabled(event.control); break;
    case InputChange::Picture: showTFamilyPicture(); break;
  }
}

// Coalesces a burst into one check: the first change queues it, later ones return until the event
// loop runs it. Copying a record that writes thirty boxes one after another thus gives a single
// check on the final values.
void FrmInData::endDesignIfInputChanged() {
  // Once the change is complete: a copy of a record or a tool's result
  // writes one box after another, and a preset may pass through a value the
  // copy then puts back.
  if (designCheckPending_) return;
  designCheckPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the check, so a change the check itself causes can queue a new one.
        designCheckPending_ = false;
        EndDesignInUseIfFieldsChanged(Session());
      },
      Qt::QueuedConnection);
}

// The grade list shows the stored index; no stored grade gives -1, which clears the selection. The
// index is set only when it differs, so no needless signal fires.
void FrmInData::showText(std::string_view name) {
  QScopedValueRollback<bool> guard(syncing_, true);
  if (auto* grade = qobject_cast<QComboBox*>(control(name))) {
    const int index = model_->Input().GradeIndex().value_or(-1);
    if (grade->currentIndex() != index) grade->setCurrentIndex(index);
    return;
  }
  if (QLineEdit* line = box(name)) ShowText(line, QString::fromStdString(model_->Input().Text(name)));
}

void FrmInData::showChecked(std::string_view name) {
  QScopedValueRollback<bool> guard(syncing_, true);
  // A stored design may leave a group without a selection.
  ShowSelected(qobject_cast<QAbstractButton*>(control(name)), model_->IsSelected(name));
}

// Shows the model's enabled state for one control, including buttons and the single-cage frame.
void FrmInData::showEnabled(std::string_view name) {
  // A used box keeps its white and its text colour also while its frame is
  // disabled by the double cage.
  ShowUsed(control(name), model_->IsEnabled(name), UsedBoxText::Kept);
}

// An index outside the three T-family sketches leaves the picture as it is.
void FrmInData::showTFamilyPicture() {
  const int index = model_->TFamilyPicture();
  if (index >= 0 && index < int(std::size(kTFamilySketches))) imgTU_->setSketch(kTFamilySketches[index]);
}

// Goes through every control in the model's table; buttons have no text or selection but still
// take their enabled state.
void FrmInData::showAll() {
  QScopedValueRollback<bool> guard(syncing_, true);
  for (const InputControlInfo& info : InputWindowModel::Controls()) {
    switch (info.kind) {
      case InputControlKind::TextBox:
      case InputControlKind::ComboBox: showText(info.control); break;
      case InputControlKind::Option:
      case InputControlKind::CheckBox: showChecked(info.control); break;
      case InputControlKind::Button: break;
    }
    showEnabled(info.control);
  }
  showEnabled(kSingleCageFrame);
  showTFamilyPicture();
}

// ---------------------------------------------------------------- keys and focus

void FrmInData::focusControl(std::string_view name) {
  if (QWidget* w = control(name)) FocusShowingPage(w);
}

// A focus entry into a named line edit is reported to the model unless the record has been
// discarded; mouse moves over the tab control or anything inside it set the tabs hint. Events
// always pass on to the base class unchanged.
bool FrmInData::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn: {
      auto it = names_.constFind(watched);
      if (it != names_.constEnd() && qobject_cast<QLineEdit*>(watched) && !discarded_)
        model_->FocusEntered(S(*it));
      break;
    }
    case QEvent::MouseMove:
      if (auto* w = qobject_cast<QWidget*>(watched); w && (w == tabs_ || tabs_->isAncestorOf(w)))
        setStatusHint(InputWindowTexts::tabsHint);
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void FrmInData::mouseMoveEvent(QMouseEvent* event) {
  // Moves over the pages that their controls pass on arrive here too.
  const QPoint at = event->position().toPoint();
  // Window coordinates throughout, since the tab control is a direct child; over a button the hint
  // is left as it is, and over empty space childAt is null and the window hint shows.
  if (tabs_->geometry().contains(at))
    setStatusHint(InputWindowTexts::tabsHint);
  else if (!qobject_cast<QPushButton*>(childAt(at)))
    setStatusHint(InputWindowTexts::windowHint);
  QWidget::mouseMoveEvent(event);
}

// Does nothing without a loaded main window, and sets the hint only when it differs, so repeated
// mouse moves cost no repaint.
void FrmInData::setStatusHint(std::string_view text) {
  auto* main = qobject_cast<MainWindow*>(Windows().loadedWindow(window_names::kMain));
  if (!main) return;
  const QString hint = FromUtf8(text);
  if (main->statusHint() != hint) main->setStatusHint(hint);
}

// Only on the first showing: the window is centred and the focus goes to the first control in the
// model's order that can take it; later showings keep position and focus.
void FrmInData::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  CentreOnScreen(this);
  for (std::string_view name : InputWindowModel::FocusOrder()) {
    if (model_->CanTakeFocus(name)) {
      focusControl(name);
      break;
    }
  }
}

// A hide while the registry still lists this window is a plain hide, such as after an accepted
// input; once the registry no longer points here the window was unloaded and its record is reset.
void FrmInData::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Taken out of the program's windows: unloaded, so its record goes now.
  if (Windows().loadedWindow(window_names::kInData) != this) discardRecord();
}

// Asks before dropping a changed record; a refusal ignores the event and keeps the window open. A
// window already discarded closes without asking.
void FrmInData::closeEvent(QCloseEvent* event) {
  if (!discarded_ && !mayDiscardRecord()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
  // The close box unloads the window.
  if (event->isAccepted()) discardRecord();
}

// Runs at most once per window. It stops all writes from the window, detaches from the model,
// resets the shared record to its new-window state, drops any prepared input and ends a design
// that no longer matches.
void FrmInData::discardRecord() {
  if (discarded_) return;
  discarded_ = true;
  syncing_ = true;  // nothing of this window reaches the record any more
  model_->SetListener({});
  // The record holds what a new load would: whoever reads it before the
  // window is loaded again reads the defaults, as from a window loaded hidden.
  InputWindowModel fresh(Session().input);
  // An unloaded window counts as changed: nothing is prepared until 下一步.
  ForgetPreparedInput(Session());
  EndDesignInUseIfFieldsChanged(Session());
}

// ---------------------------------------------------------------- buttons

void FrmInData::rejectInput(const InputRejection& rejection) {
  // A page number out of range leaves the current page showing.
  if (rejection.page >= 0 && rejection.page < tabs_->count()) tabs_->setCurrentIndex(rejection.page);
  Dialogs().message(this, QString::fromStdString(rejection.message), MessageIcon::Exclamation,
                    QStringLiteral("错误"));
  QWidget* w = control(rejection.box);
  if (!w) return;
  FocusShowingPage(w);
  // home(false) then end(true) leaves the cursor at the end with the whole text selected, so
  // typing replaces it.
  if (auto* line = qobject_cast<QLineEdit*>(w); line && rejection.selectText) {
    line->home(false);
    line->end(true);
  }
}

// An accepted input hides the window and shows the kYou window when the registry has it; a
// rejection points at the offending box; a failure shows the preparation's message.
void FrmInData::Cmdok_Click() {
  try {
    const PrepareOutcome outcome = PrepareDesignInput(Session(), WriteInputSection);
    switch (outcome.status) {
      case PrepareStatus::Accepted:
        hide();
        if (Windows().has(window_names::kYou)) Windows().show(window_names::kYou);
        break;
      case PrepareStatus::Rejected:
        rejectInput(outcome.rejection);
        break;
      case PrepareStatus::Failed:
        Dialogs().message(this, QString::fromStdString(outcome.message), MessageIcon::Exclamation);
        break;
    }
  } catch (const std::exception&) {
    // Anything beyond what the preparation reports ends the command silently.
  }
}

void FrmInData::Command1_Click() { ShowHelpTopics(this); }

// Short-circuits: a record equal to a new window's drops without a dialog, otherwise the answer
// decides.
bool FrmInData::mayDiscardRecord() {
  // What was typed is not dropped unasked; a window as loaded goes quietly.
  return !DiffersFromNewWindow(model_->Input()) || Dialogs().askYesNo(this, FromUtf8(kAskDiscardInput));
}

// When this is the loaded input window it is unloaded, and its hide resets the record; otherwise
// it is only hidden. The database window is shown either way once the drop is allowed.
void FrmInData::Command2_Click() {
  if (!mayDiscardRecord()) return;
  // The record goes with the window; the next use starts from the defaults.
  if (Windows().loadedWindow(window_names::kInData) == this)
    Windows().unload(window_names::kInData);
  else
    hide();
  Windows().show(window_names::kShuju);
}

// Without a default printer nothing happens, as also when painting on the printer cannot start.
void FrmInData::Cmdend_Click() {
  const QPrinterInfo target = QPrinterInfo::defaultPrinter();
  if (target.isNull()) return;
  const QPixmap image = grab();
  QPrinter printer(target, QPrinter::HighResolution);
  QPainter painter;
  if (!painter.begin(&printer)) return;
  // The window at its size on the screen, reduced only where it would not fit the page.
  const double scale = double(printer.resolution()) / std::max(1, logicalDpiX());
  // Dividing by the device pixel ratio undoes a high-density grab: on a 2x screen the 1600-pixel
  // image prints as wide as 800 pixels would.
  QSizeF size = QSizeF(image.size()) * scale / image.devicePixelRatio();
  const QSizeF page = painter.viewport().size();
  // Only an image too large for the page is reduced, keeping its aspect ratio; a smaller one
  // prints at full size in the top-left corner.
  if (size.width() > page.width() || size.height() > page.height())
    size.scale(page, Qt::KeepAspectRatio);
  painter.drawPixmap(QRectF(QPointF(0, 0), size), image, QRectF(image.rect()));
  painter.end();
}

// ---------------------------------------------------------------- registry

FrmInData* InputWindow() { return Windows().window<FrmInData>(window_names::kInData); }

// The registry gets a factory that makes a parentless window, so it opens as a top-level window.
void RegisterInputWindow() {
  Windows().add(window_names::kInData, [] { return new FrmInData; });
}

}  // namespace merivant::gui
