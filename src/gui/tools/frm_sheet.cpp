/*
 * Builds the lamination design window on top of ToolWindowView and wires its buttons to the
 * LaminationWindowModel. The window has the main-quantity frame with its two buttons, four tab
 * pages (three slot pages of sketches, options and boxes, then the notes) and a bottom row of
 * help, apply and print buttons. Every control is registered by name through remember(), so the
 * closing finishBuilding() call can show each one as the model holds it and set up the focus
 * order. Commands go to the model, and any refusal it returns comes back as a message.
 */
#include "gui/tools/frm_sheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/shell/help_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/utf8_text.h"
#include "gui/shell/window_registry.h"
#include "gui/winding/frm_in_data.h"
#include "tools/lamination_handover.h"

namespace merivant::gui {

namespace {

// Caption shared by the frames of the three slot pages.
const QString kSlotFrameCaption = QStringLiteral("单位：厘米");

}  // namespace

FrmSheet::FrmSheet()
    : ToolWindowView(window_names::kSheet, LaminationTexts::caption,
                     std::make_unique<LaminationWindowModel>()) {
  // Needed so that mouseMoveEvent arrives without a mouse button held, which is what keeps the
  // main window's status hint updated.
  setMouseTracking(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(8);
  layout->addWidget(buildInputs());

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  // The focus keeps to the window's own order; pages turn by click or when
  // the focus moves into them.
  tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
  // Page indexes follow LaminationTexts::pages: 0 stator, 1 single cage, 2 double cage, 3 notes.
  // Each inner list of names is one row of boxes laid out by boxRows.
  tabs_->addTab(buildSlotPage("FraDingzipan", LaminationWindowModel::StatorOptions(),
                              {{"Txths0", "Txths1", "Txths2", "Txtbs2"},
                               {"Txtb01", "Txtbs1", "Txtrs", "Txtbs"}},
                              kLaminationStatorLabel),
                FromUtf8(LaminationTexts::pages[0]));
  tabs_->addTab(buildSlotPage(kLaminationSingleCageFrame, LaminationWindowModel::RotorOptions(),
                              {{"Txthr0", "Txthr1", "Txthr2", "Txtb02", "Txtr1", "Txtr2"},
                               {"Txtbr1", "Txtbr2", "Txtbr3", "Txthr3", "Txtbr4"}},
                              kLaminationRotorLabel),
                FromUtf8(LaminationTexts::pages[1]));
  // The double-cage page alone gets a heading, the tick built below, placed above its sketches.
  tabs_->addTab(buildSlotPage("FraShuang", LaminationWindowModel::DoubleCageOptions(),
                              {{"Txth0s", "Txth1s", "Txthr2s", "Txtb02s"}, {"Txtr1s", "Txtr2s", "Txtr0s"}},
                              kLaminationDoubleCageLabel, buildDoubleCageTick()),
                FromUtf8(LaminationTexts::pages[2]));
  tabs_->addTab(buildNotesPage(), FromUtf8(LaminationTexts::pages[3]));
  layout->addWidget(tabs_);
  layout->addLayout(buildButtons());
  // Must come after every control is remembered, because it walks the control table. With 0, 0 the
  // window takes exactly its layout's size hint.
  finishBuilding(0, 0);
}

QWidget* FrmSheet::buildInputs() {
  auto* frame = new QGroupBox(FromUtf8(LaminationTexts::inputFrame), this);
  remember("FraImport", frame);
  auto* grid = new QGridLayout(frame);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  int row = 0;
  // Four boxes run down the left column: label, box and unit in grid columns 0 to 2.
  for (auto name : {"TxtD1", "TxtDi1", "Txtg", "TxtDi2"}) addBoxRow(grid, row++, 0, name, frame);
  row = 0;
  // Three more boxes start at grid column 4 and take columns 4 to 6, beside the first four.
  for (auto name : {"TxtS1", "TxtS2", "Txtp"}) addBoxRow(grid, row++, 4, name, frame);
  // Column 3 is an empty gap of at least 24 pixels between the two columns of boxes. Column 7
  // takes all the spare width, which pushes the buttons in column 8 to the right edge.
  grid->setColumnMinimumWidth(3, 24);
  grid->setColumnStretch(7, 1);
  auto* buttons = new QVBoxLayout;
  QPushButton* ok = makeButton("CmdOK", LaminationTexts::recommendButton, frame);
  QPushButton* clear = makeButton("CmdCls", LaminationTexts::clearButton, frame);
  connect(ok, &QPushButton::clicked, this, &FrmSheet::cmdOK_Click);
  connect(clear, &QPushButton::clicked, this, &FrmSheet::CmdCls_Click);
  // The clear button goes above the recommend button, and both span the four rows of boxes.
  buttons->addWidget(clear);
  buttons->addWidget(ok);
  buttons->addStretch(1);
  grid->addLayout(buttons, 0, 8, 4, 1);
  return frame;
}

template <class E>
QWidget* FrmSheet::buildSlotPage(std::string_view frameName, std::span<const EnumRow<E>> options,
                                 std::initializer_list<std::initializer_list<const char*>> boxes,
                                 std::string_view description, QWidget* heading) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* frame = new QGroupBox(kSlotFrameCaption, page);
  remember(frameName, frame);
  auto* frameLayout = new QVBoxLayout(frame);
  if (heading) {
    heading->setParent(frame);
    frameLayout->addWidget(heading);
  }
  // The group is parented to the window, and all of this page's options join it, so choosing one
  // clears the others.
  auto* group = new QButtonGroup(this);
  QList<QWidget*> columns;
  // One sketch column per option row, with the option beneath its sketch. The sketch comes from
  // the row's enum value.
  for (const auto& row : options)
    columns << SketchColumn(SketchOf(row.value),
                            {makeOption(row.optionControl, row.caption, group, frame)}, frame);
  frameLayout->addLayout(SketchRow(columns));
  frameLayout->addLayout(boxRows(boxes, frame));
  layout->addWidget(frame);
  // Stretch 1 lets the description take the page's remaining height below the frame.
  layout->addWidget(makeDescription(description, page), 1);
  return page;
}

QWidget* FrmSheet::buildDoubleCageTick() {
  // Made without a parent; buildSlotPage gives it the double-cage frame as parent when it places
  // it as the heading.
  auto* tick = new QCheckBox(FromUtf8(LaminationTexts::doubleCageTick));
  remember(kLaminationDoubleCageTick, tick);
  // After the model takes the new state, showChecked reads it back, so the tick always shows what
  // the model holds rather than what was clicked.
  connect(tick, &QCheckBox::clicked, this, [this](bool ticked) {
    model().SetDoubleCage(ticked);
    showChecked(kLaminationDoubleCageTick);
  });
  return tick;
}

QWidget* FrmSheet::buildNotesPage() {
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // Long notes then wrap and scroll only vertically.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QLabel* notes = makeDescription(kLaminationNotesLabel, scroll);
  notes->setContentsMargins(8, 8, 8, 8);
  scroll->setWidget(notes);
  return scroll;
}

QLayout* FrmSheet::buildButtons() {
  auto* row = new QHBoxLayout;
  struct Button {
    const char* name;
    std::string_view caption;
    void (FrmSheet::*click)();
  };
  const Button buttons[] = {{"Command1", LaminationTexts::helpButton, &FrmSheet::Command1_Click},
                            {"CmdShiSuan", LaminationTexts::applyButton, &FrmSheet::CmdShiSuan_Click},
                            {"CmdEnd", LaminationTexts::printButton, &FrmSheet::CmdEnd_Click}};
  for (const Button& b : buttons) {
    QPushButton* button = makeButton(b.name, b.caption, this);
    button->setMinimumWidth(96);
    connect(button, &QPushButton::clicked, this, b.click);
    // Stretch goes only between buttons, so the first sits at the left, the last at the right and
    // the middle one centred.
    if (row->count() > 0) row->addStretch(1);
    row->addWidget(button);
  }
  return row;
}

bool FrmSheet::selectOption(std::string_view name) { return model().SelectOption(name); }

bool FrmSheet::isSelected(std::string_view name) const { return model().IsSelected(name); }

// finishBuilding calls this for every control name. Only the four description and notes labels
// take text from the model; any other name is ignored.
void FrmSheet::showLabel(std::string_view name) {
  for (std::string_view label : {kLaminationStatorLabel, kLaminationRotorLabel,
                                 kLaminationDoubleCageLabel, kLaminationNotesLabel}) {
    if (name != label) continue;
    if (auto* shown = qobject_cast<QLabel*>(control(name)))
      shown->setText(DisplayLines(model().Label(name)));
  }
}

void FrmSheet::cmdOK_Click() {
  // Recommend either fills in the boxes through the model's reports or returns a refusal to show.
  if (auto refusal = model().Recommend()) showMessage(*refusal);
}

void FrmSheet::CmdCls_Click() { model().Clear(); }

void FrmSheet::CmdShiSuan_Click() {
  FrmInData* input = InputWindow();
  // Without a design input window nothing is applied and this window stays open.
  if (!input) return;
  // On a refusal the message is shown, the window stays as it is and the input window is not
  // shown.
  if (auto refusal = ApplyLaminationToInput(model(), input->model())) {
    showMessage(*refusal);
    return;
  }
  // The input window is shown before the unload, because this object must not be used once
  // UnloadToolWindow has run.
  Windows().show(window_names::kInData);
  // The lamination goes with its window; opening it again starts afresh.
  UnloadToolWindow(this);
}

void FrmSheet::Command1_Click() { ShowHelpTopics(this); }

void FrmSheet::CmdEnd_Click() { PrintWindowImage(this); }

void FrmSheet::mouseMoveEvent(QMouseEvent* event) {
  // Only the window's own surface, not its controls.
  if (!childAt(event->position().toPoint())) {
    // The hint is set only when the main window is loaded.
    if (auto* main = qobject_cast<MainWindow*>(Windows().loadedWindow(window_names::kMain)))
      main->setStatusHint(FromUtf8(LaminationTexts::statusHint));
  }
  QWidget::mouseMoveEvent(event);
}

void FrmSheet::placeOnFirstShow() {
  ToolWindowView::placeOnFirstShow();
  // Runs after the base class centres the window, so on the first show this box takes the focus
  // over the one showEvent chose from the focus order.
  if (QWidget* first = control("TxtD1")) first->setFocus(Qt::OtherFocusReason);
}

FrmSheet* LaminationWindow() { return Windows().window<FrmSheet>(window_names::kSheet); }

}  // namespace merivant::gui
