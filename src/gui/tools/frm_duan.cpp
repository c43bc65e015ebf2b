/*
 * Builds the end-ring tool window over an EndRingWindowModel: one frame of recommended values in
 * grey boxes, two sketches and four buttons. Three buttons build an EndRingSource, from the design
 * input window, the lamination window or the record shown in the database window, and hand it to
 * tiqu, which passes it to model().Extract. The fourth writes the model's values into the input
 * window's model and, when that is accepted, shows the input window and unloads this one. Every
 * refusal from the model is shown as a message.
 */
#include "gui/tools/frm_duan.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "database/motor_design_record.h"
#include "gui/database/frm_shuju.h"
#include "gui/shell/utf8_text.h"
#include "gui/shell/window_registry.h"
#include "gui/tools/frm_sheet.h"
#include "gui/winding/frm_in_data.h"
#include "model/enum_tables.h"

namespace merivant::gui {

// Without a database window the source is a default EndRingSource. Each control's text is read
// from its record column, or empty for a control with no column; the double cage counts as set
// only when its column holds exactly "1", and both shapes come from their code columns.
EndRingSource CurrentRecordSource() {
  FrmShuju* database = DatabaseWindow();
  if (!database) return {};
  const MotorDesignRecord record = database->shownDesign();
  auto text = [&record](std::string_view control) -> std::string {
    auto column = RecordColumnOfControl(control);
    return column ? record.ValueAt(*column) : std::string();
  };
  return EndRingSourceFrom(text, record.Value(kDoubleCageColumn) == "1",
                           FromCode<DoubleCageShape>(record.Value(EnumTable<DoubleCageShape>::column)),
                           FromCode<RotorSlotShape>(record.Value(EnumTable<RotorSlotShape>::column)));
}

FrmDuan::FrmDuan()
    : ToolWindowView(window_names::kDuan, EndRingTexts::caption,
                     std::make_unique<EndRingWindowModel>()) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(12);

  auto* left = new QVBoxLayout;
  auto* frame = new QGroupBox(FromUtf8(EndRingTexts::frame), this);
  remember("FraDuanhuan", frame);
  auto* grid = new QGridLayout(frame);
  grid->setVerticalSpacing(4);
  int row = 0;
  // One row per entry of the box table, in table order; row then points at the first free row,
  // where the note goes.
  for (const ToolBoxInfo& info : EndRingWindowModel::BoxTable())
    addBoxRow(grid, row++, 0, info.control, frame);
  if (auto* skewLabel = qobject_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget()))
    remember("Lblsk", skewLabel);
  // The note keeps to one line across the frame: wrapped, it broke in the
  // middle of a phrase.
  QLabel* note = makeLabel(EndRingTexts::note, frame);
  note->setObjectName(QStringLiteral("LblNote"));
  note->setStyleSheet(QStringLiteral("color: red;"));
  // The note spans all four columns; stretch in the last one keeps the boxes at their own width.
  grid->addWidget(note, row, 0, 1, 4);
  grid->setColumnStretch(3, 1);
  // The recommendations stand on grey, yet the designer may change them.
  for (const ToolBoxInfo& info : EndRingWindowModel::BoxTable()) {
    QLineEdit* line = box(info.control);
    QPalette palette = line->palette();
    // The box's Base takes the application's Button colour, so it looks grey yet stays editable.
    palette.setColor(QPalette::Base, QApplication::palette(line).color(QPalette::Button));
    line->setPalette(palette);
  }
  left->addWidget(frame);

  auto* pictures = new QHBoxLayout;
  auto* ring = new SketchView(Sketch::EndRing, this);
  remember("Image6", ring);
  auto* motor = new SketchView(Sketch::Motor, this);
  remember("Image2", motor);
  pictures->addWidget(ring);
  pictures->addWidget(motor);
  pictures->addStretch(1);
  left->addLayout(pictures);
  layout->addLayout(left, 1);

  auto* buttons = new QVBoxLayout;
  struct Button {
    const char* name;
    std::string_view caption;
    void (FrmDuan::*click)();
  };
  // The table's order is the buttons' order from top to bottom, so Command2 comes first and
  // Command1 second.
  const Button kButtons[] = {
      {"Command2", EndRingTexts::fromInputButton, &FrmDuan::Command2_Click},
      {"Command1", EndRingTexts::fromLaminationButton, &FrmDuan::Command1_Click},
      {"Command3", EndRingTexts::fromRecordButton, &FrmDuan::Command3_Click},
      {"Command4", EndRingTexts::applyButton, &FrmDuan::Command4_Click},
  };
  for (const Button& b : kButtons) {
    // The hand-over stands apart below the three sources.
    if (std::string_view(b.name) == "Command4") buttons->addSpacing(24);
    QPushButton* button = makeButton(b.name, b.caption, this);
    button->setMinimumHeight(32);
    // Each button is connected to its own member-function handler from the table.
    connect(button, &QPushButton::clicked, this, b.click);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  layout->addLayout(buttons);
  finishBuilding(8235, 4440);
}

// Without a refusal from Extract nothing is shown; the extracted values stay in the model.
void FrmDuan::tiqu(const EndRingSource& source) {
  if (auto refusal = model().Extract(source)) showMessage(*refusal);
}

void FrmDuan::Command2_Click() {
  FrmInData* input = InputWindow();
  if (!input) return;
  tiqu(EndRingSourceOf(input->model().Input()));
}

void FrmDuan::Command1_Click() {
  FrmSheet* lamination = LaminationWindow();
  if (!lamination) return;
  tiqu(EndRingSourceOf(lamination->model()));
}

// Whatever CurrentRecordSource gives, even the default source when there is no database window,
// goes to Extract, which may refuse it.
void FrmDuan::Command3_Click() { tiqu(CurrentRecordSource()); }

void FrmDuan::Command4_Click() {
  FrmInData* input = InputWindow();
  if (!input) return;
  // A refusal leaves this window open with its values unchanged in the input model's hands.
  if (auto refusal = ApplyEndRingToInput(model(), input->model())) {
    showMessage(*refusal);
    return;
  }
  // The input window is shown before this tool window is unloaded.
  Windows().show(window_names::kInData);
  UnloadToolWindow(this);
}

}  // namespace merivant::gui
