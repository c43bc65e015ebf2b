/*
 * Builds the slot-fill tool window on ToolWindowView over a SlotFillWindowModel, which does every
 * calculation; the view only lays out controls that are remembered by name and forwards clicks and
 * option choices to the model. Command1 copies the stator slot shape and dimensions from the
 * design input window, and Command2 runs the computation and shows whatever message it returns.
 * selectOption and isSelected let the base class reach the model's option state by control name.
 */
#include "gui/tools/frm_cao.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "gui/shell/utf8_text.h"
#include "gui/shell/window_registry.h"
#include "gui/winding/frm_in_data.h"
#include "model/enum_tables.h"

namespace merivant::gui {

namespace {

// The pictures over the four shape options, in option order.
constexpr std::array<const char*, 4> kPictures{"ImgDinglx", "ImgDingpd", "Image1", "Image7"};

}  // namespace

FrmCao::FrmCao()
    : ToolWindowView(window_names::kCao, SlotFillTexts::caption,
                     std::make_unique<SlotFillWindowModel>()) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(8);

  auto* slot = new QGroupBox(FromUtf8(SlotFillTexts::slotFrame), this);
  remember("FraDingzipan", slot);
  auto* slotLayout = new QVBoxLayout(slot);
  auto* group = new QButtonGroup(this);
  QList<QWidget*> columns;
  size_t picture = 0;
  // One sketch column per row of the stator slot shape table, in table order; the option buttons
  // share one QButtonGroup, which is exclusive by default, so only one shape is checked at a time.
  // kPictures holds four names, so this counts on at most four rows.
  for (const auto& row : EnumTable<StatorSlotShape>::rows) {
    QWidget* column = SketchColumn(SketchOf(row.value),
                                   {makeOption(row.optionControl, row.caption, group, slot)}, slot);
    // The column's SketchView is remembered under the picture name of the same position in
    // kPictures.
    remember(kPictures[picture++], column->findChild<SketchView*>());
    columns << column;
  }
  slotLayout->addLayout(SketchRow(columns));
  slotLayout->addLayout(boxRows({{"Txths2", "Txtbs1", "Txtbs2", "Txtrs", "Txtbs"}}, slot));
  layout->addWidget(slot);

  auto* lower = new QHBoxLayout;
  auto* insulation = new QGroupBox(FromUtf8(SlotFillTexts::insulationFrame), this);
  auto* insulationGrid = new QGridLayout(insulation);
  // The row counter restarts for each frame, so each group's three boxes sit in rows 0 to 2 of its
  // own grid.
  int row = 0;
  for (auto name : {"TxtCaohou", "TxtCengHou", "TxtQieHou"})
    addBoxRow(insulationGrid, row++, 0, name, insulation);
  lower->addWidget(insulation);

  auto* quantities = new QGroupBox(FromUtf8(SlotFillTexts::quantitiesFrame), this);
  auto* quantityGrid = new QGridLayout(quantities);
  row = 0;
  for (auto name : {"TxtZa", "TxtLv", "TxtDm"}) addBoxRow(quantityGrid, row++, 0, name, quantities);
  lower->addWidget(quantities);

  auto* buttons = new QVBoxLayout;
  // The stretch above the buttons pushes them to the bottom of their column.
  buttons->addStretch(1);
  QPushButton* extract = makeButton("Command1", SlotFillTexts::extractButton, this);
  extract->setToolTip(FromUtf8(SlotFillTexts::extractTooltip));
  QPushButton* compute = makeButton("Command2", SlotFillTexts::computeButton, this);
  connect(extract, &QPushButton::clicked, this, &FrmCao::Command1_Click);
  connect(compute, &QPushButton::clicked, this, &FrmCao::Command2_Click);
  buttons->addWidget(extract);
  buttons->addWidget(compute);
  lower->addLayout(buttons);
  layout->addLayout(lower);
  finishBuilding(8160, 4110);
}

bool FrmCao::selectOption(std::string_view name) { return model().SelectOption(name); }

bool FrmCao::isSelected(std::string_view name) const { return model().IsSelected(name); }

void FrmCao::Command1_Click() {
  FrmInData* input = InputWindow();
  // Without an input window, for instance when it could not be made, the click does nothing.
  if (!input) return;
  model().ExtractSlotFromInput(input->model().Input());
}

void FrmCao::Command2_Click() {
  // Compute answers with an optional message; a message box appears only when there is one.
  if (auto message = model().Compute()) showMessage(*message);
}

}  // namespace merivant::gui
