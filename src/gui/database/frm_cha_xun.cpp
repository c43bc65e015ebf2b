/*
 * Builds the query window: one row of tick box and filter text per kQueryRows entry, one find
 * button per kQueryFindButtons entry, and a close button. Each control carries an object name that
 * the focus order looks it up by. A find gathers the seven rows and stops silently when
 * QueryCondition yields an empty condition. Otherwise it hands the database window's store, the
 * button's index as a FindDirection and the rows to FindByConditions, and shows the outcome's
 * message when nothing matched or the search failed. The first show places the window at the
 * screen's right edge.
 */
#include "database/query_condition.h"
//
#include "gui/database/frm_cha_xun.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "gui/database/frm_shuju.h"
#include "gui/shell/dialogs.h"
#include "gui/shell/help_window.h"
#include "gui/shell/key_filter.h"
#include "gui/shell/pictures.h"
#include "gui/shell/program_info.h"
#include "gui/shell/small_windows.h"
#include "gui/shell/utf8_text.h"
#include "gui/shell/window_registry.h"

namespace merivant::gui {

FrmChaXun::FrmChaXun()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
  setObjectName(window_names::kChaXun);
  AddHelpKey(this);
  setWindowTitle(FromUtf8(kQueryCaption));
  setWindowIcon(ProgramIcon());

  auto* frame = new QGroupBox(FromUtf8(kQueryFrame), this);
  auto* grid = new QGridLayout(frame);
  grid->setVerticalSpacing(4);
  // The loop fills checks_[i] and texts_[i] by row index, so kQueryRows can hold at most seven
  // rows. Cmd1_Click reads all seven.
  for (size_t i = 0; i < kQueryRows.size(); ++i) {
    const QueryRowInfo& row = kQueryRows[i];
    checks_[i] = new QCheckBox(FromUtf8(row.caption), frame);
    checks_[i]->setObjectName(QStringLiteral("Check1(%1)").arg(i));
    checks_[i]->setChecked(row.tickedAtStart);
    texts_[i] = new QLineEdit(frame);
    texts_[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
    texts_[i]->setFixedWidth(Twips(1000));
    AttachKeyFilter(texts_[i], row.keys);
    grid->addWidget(checks_[i], int(i), 0);
    grid->addWidget(texts_[i], int(i), 1);
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(frame);
  for (size_t i = 0; i < kQueryFindButtons.size(); ++i) {
    auto* find = new QPushButton(FromUtf8(kQueryFindButtons[i]), this);
    find->setObjectName(QStringLiteral("Cmd1(%1)").arg(i));
    find->setAutoDefault(true);  // Enter on a focused button presses it
    // Button i asks for FindDirection i, so the order of kQueryFindButtons must follow that enum.
    connect(find, &QPushButton::clicked, this, [this, i] { Cmd1_Click(int(i)); });
    layout->addWidget(find);
  }
  auto* close = new QPushButton(FromUtf8(kQueryCloseButton), this);
  close->setObjectName(QStringLiteral("Command1"));
  close->setAutoDefault(true);
  connect(close, &QPushButton::clicked, this, &FrmChaXun::Command1_Click);
  layout->addWidget(close);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Enter of the filters moves on along the same order as Tab.
  auto* focusOrder = new FocusOrder(this);
  // Names in kQueryFocusOrder are resolved to child widgets by object name, and NextInQueryOrder
  // picks the neighbour in either direction.
  focusOrder->setOrder(
      kQueryFocusOrder,
      [this](std::string_view name) { return findChild<QWidget*>(FromUtf8(name)); },
      [](std::string_view from, bool forward) { return NextInQueryOrder(from, forward); });
}

void FrmChaXun::Cmd1_Click(int index) {
  std::array<QueryRow, 7> rows;
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].ticked = checks_[i]->isChecked();
    rows[i].text = texts_[i]->text().toStdString();
  }
  if (QueryCondition(rows).empty()) return;
  // Looking up the database window comes after the condition check, so an empty query never
  // touches it. Without the window the find ends with no message.
  FrmShuju* shuju = DatabaseWindow();
  if (!shuju) return;
  const QueryOutcome outcome =
      FindByConditions(shuju->database(), static_cast<FindDirection>(index), rows);
  if (outcome.status == QueryStatus::NoMatch)
    Dialogs().message(this, FromUtf8(outcome.message));
  else if (outcome.status == QueryStatus::Failed)
    Dialogs().message(this, FromUtf8(outcome.message), MessageIcon::Exclamation);
}

void FrmChaXun::Command1_Click() {
  // When this is the registered window, the registry unloads it and forgets it. A window made
  // outside the registry only closes.
  if (Windows().loadedWindow(window_names::kChaXun) == this)
    Windows().unload(window_names::kChaXun);
  else
    close();
}

void FrmChaXun::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show places the window, so a later show keeps wherever the user moved it.
  if (placed_) return;
  placed_ = true;
  // At the right edge of the screen, centred from top to bottom, beside the
  // database window.
  PlaceByFrame(this, [](const QScreen& screen, QSize outer) {
    // On a 1920×1080 screen a 300×400 frame goes to (1620, 340): right edge 1919 + 1 − 300, and
    // top (1080 − 400)/2.
    const QRect area = screen.geometry();
    return QPoint(area.right() + 1 - outer.width(), area.top() + (area.height() - outer.height()) / 2);
  });
}

}  // namespace merivant::gui
