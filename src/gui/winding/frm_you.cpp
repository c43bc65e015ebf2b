/*
 * Builds and runs the design-data window: two tabs of boxes and option groups built from the
 * window model's control table, with a row of command buttons beneath them. A box's textChanged or
 * an option's click writes into session.settings. showSettings then writes the model back into
 * every control with mirroring_ set, so those writes do not loop back into the model. Commands go
 * through runCommand, which counts runs_, holds a RunScope that disables controls, and afterwards
 * shows the outcome and any sheet failures; a deletion asked for mid-run waits until runs_ is
 * zero. Turning or leaving the first tab runs the tab-one entry check, which may turn the page
 * back and focus the refused box, and the settings are released once, on close, unload, Back or
 * destruction.
 */
#include "model/design_data_window_model.h"
#include "model/enum_tables.h"
#include "model/text_file.h"
#include "winding/design_in_use.h"
#include "winding/design_point_hooks.h"
#include "winding/design_session.h"
#include "winding/design_settings_rules.h"
#include "winding/design_sheet.h"
#include "winding/input_rejection.h"
#include "winding/manual_design.h"

#include "gui/winding/frm_you.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <stdexcept>

#include "gui/shell/control_state.h"
#include "gui/shell/dialogs.h"
#include "gui/shell/fonts.h"
#include "gui/shell/help_window.h"
#include "gui/shell/key_filter.h"
#include "gui/shell/main_window.h"
#include "gui/shell/program_info.h"
#include "gui/shell/report_commands.h"
#include "gui/shell/report_printer.h"
#include "gui/shell/small_windows.h"
#include "gui/shell/utf8_text.h"
#include "gui/shell/window_registry.h"
#include "gui/winding/design_context.h"
#include "gui/winding/result_picture.h"

namespace merivant::gui {

namespace {

// Title applyRejection uses when its caller gives none.
const QString kErrorTitle = QStringLiteral("错误");

// Summaries run to 17 lines (double cage); the picture holds them all.
constexpr int kSummaryLines = 17;

// Only the text role changes; the rest of the palette stays as inherited.
void SetRed(QLabel* label) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, Qt::red);
  label->setPalette(p);
}

QLabel* Caption(std::string_view text, QWidget* parent) { return new QLabel(FromUtf8(text), parent); }

// Every control name used in this window must be in the model's table, or building the window
// throws logic_error.
const DesignDataControlInfo& Info(std::string_view control) {
  const DesignDataControlInfo* info = DesignDataWindowModel::FindControl(control);
  if (!info) throw std::logic_error("no control of the design-data window");
  return *info;
}

// The label before a box, tied to it, with the box's tooltip.
QLabel* LabelOf(QLineEdit* box, QWidget* parent) {
  // makeBox sets the box's objectName to its table name, so the caption is found through it;
  // setBuddy lets the caption's mnemonic move the focus into the box.
  const DesignDataControlInfo& info = Info(box->objectName().toStdString());
  QLabel* label = Caption(info.caption, parent);
  label->setToolTip(FromUtf8(info.tooltip));
  label->setBuddy(box);
  return label;
}

QLabel* UnitOf(const char* box, QWidget* parent) { return Caption(Info(box).unit, parent); }

// The Latin-1 object name lets control() find the frame by its table name.
QGroupBox* Frame(const char* name, QWidget* parent) {
  auto* frame = new QGroupBox(FromUtf8(DesignDataWindowModel::FrameCaption(name)), parent);
  frame->setObjectName(QString::fromLatin1(name));
  return frame;
}

// Checks the option whose row value equals chosen and clears the rest; an empty optional equals no
// row, so every option shows unselected. A missing or non-radio control reaches ShowSelected as a
// null pointer.
template <class E>
void ShowGroup(const FrmYou& window, const std::optional<E>& chosen) {
  for (const auto& row : EnumTable<E>::rows) {
    auto* option = qobject_cast<QRadioButton*>(window.control(FromUtf8(row.optionControl)));
    ShowSelected(option, chosen == row.value);
  }
}

// Null when the main window is not loaded or is not a MainWindow.
MainWindow* LoadedMainWindow() {
  return qobject_cast<MainWindow*>(Windows().loadedWindow(window_names::kMain));
}

}  // namespace

// Only widgets enabled now are disabled and recorded, so the destructor re-enables exactly these
// and leaves controls that were already disabled as they were; null entries are skipped.
RunScope::RunScope(const QList<QWidget*>& disable, QList<QWidget*> live)
    : guard_(std::move(live)) {
  for (QWidget* w : disable) {
    if (!w || !w->isEnabled()) continue;
    w->setEnabled(false);
    disabled_.append(w);
  }
}

// A QPointer is null once its widget is deleted during the run, so such entries are passed over.
RunScope::~RunScope() {
  for (const QPointer<QWidget>& w : disabled_)
    if (w) w->setEnabled(true);
}

// CustomizeWindowHint makes only the listed hints apply, so there is a close and a minimize button
// but no maximize. picture_ is declared before host_, so host_ is constructed with the new picture
// already made.
FrmYou::FrmYou(DesignSession& session)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      session_(session),
      picture_(new ResultPicture),
      host_(this, picture_) {
  setObjectName(window_names::kYou);
  AddHelpKey(this);
  setWindowTitle(kFrmYouCaption);
  setWindowIcon(QApplication::windowIcon());
  setFont(SongTiFont(9));
  setMouseTracking(true);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  tabs_->addTab(buildSettingsTab(), FromUtf8(DesignDataWindowTexts::pages[0]));
  tabs_->addTab(buildManualTab(), FromUtf8(DesignDataWindowTexts::pages[1]));
  // The tab bar's focus in and out reach eventFilter, which runs the tab-one entry check.
  tabs_->tabBar()->installEventFilter(this);
  // Page turns made by showSettings or applyRejection are skipped here; only the user's turns
  // record the tab and run the check.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (mirroring_ || inTabEntry_) return;
    session_.settings.currentTab = index;
    runTabOneEntry();
  });
  // tabBarClicked comes even for the tab already in front, so the check runs then too.
  connect(tabs_, &QTabWidget::tabBarClicked, this, [this] { runTabOneEntry(); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, Twips(90));
  layout->setSpacing(Twips(90));
  layout->addWidget(tabs_);
  layout->addLayout(buildButtonRow());
  // SetFixedSize holds the window at its layout's size hint.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The frames sit close together, as on a dialog of fixed size.
  for (QLayout* l : findChildren<QLayout*>()) l->setSpacing(Twips(45));
  // Reaches every group box built so far; both tabs must exist before this runs.
  for (QGroupBox* frame : findChildren<QGroupBox*>())
    if (QLayout* l = frame->layout()) l->setContentsMargins(Twips(90), Twips(45), Twips(90), Twips(60));

  // Both look controls up by name, so they must follow the building of the tabs and the button
  // row.
  wireOptions();
  setFocusOrder();

  // Loading the window: the defaults, unless a recalculation has written the
  // settings already.
  EnsureDesignSettingsLoaded(session_);
  // The picture shows the design in use, and goes blank when it ends.
  session_.designPicture = &host_;
  // showSettings may bring the stored tab forward; setting the first page afterwards goes through
  // the currentChanged handler like a user's turn whenever the index changes.
  showSettings();
  tabs_->setCurrentIndex(0);
}

FrmYou::~FrmYou() {
  // Cleared only while it still points at this window's host, so a pointer set by another window
  // stays.
  if (session_.designPicture == &host_) session_.designPicture = nullptr;
  releaseSettings();
}

QWidget* FrmYou::buildSettingsTab() {
  auto* page = new QWidget;
  auto* columns = new QHBoxLayout;
  columns->setSpacing(Twips(60));

  // Left column: the note and the performance limits.
  auto* left = new QVBoxLayout;
  auto* note = Caption(DesignDataWindowTexts::settingsNote, page);
  note->setObjectName(QStringLiteral("Label8"));
  note->setWordWrap(true);
  // With word wrap, the fixed width keeps the note from widening the left column.
  note->setFixedWidth(Twips(2200));
  SetRed(note);
  left->addWidget(note);

  QGroupBox* limits = Frame("Frame4", page);
  auto* limitsLayout = new QVBoxLayout(limits);
  auto* limitsNote = Caption(DesignDataWindowTexts::limitsNote, limits);
  limitsNote->setObjectName(QStringLiteral("Label76"));
  SetRed(limitsNote);
  limitsLayout->addWidget(limitsNote);
  auto* topGrid = new QGridLayout;
  addBoxRow(topGrid, 0, "TxtTmax", limits);
  addBoxRow(topGrid, 1, "TxtNn", limits);
  limitsLayout->addLayout(topGrid);

  QGroupBox* heat = Frame("Frame3", limits);
  auto* heatGrid = new QGridLayout(heat);
  addBoxRow(heatGrid, 0, "TxtAmmn", heat);
  addBoxRow(heatGrid, 1, "TxtAJ", heat);
  limitsLayout->addWidget(heat);

  QGroupBox* start = Frame("FraQ", limits);
  auto* startGrid = new QGridLayout(start);
  addBoxRow(startGrid, 0, "TxtIst", start);
  addBoxRow(startGrid, 1, "TxtTst", start);
  limitsLayout->addWidget(start);
  left->addWidget(limits);
  left->addStretch();
  columns->addLayout(left);

  // Second column: the winding form, each group's options in the order of
  // their enumerators.
  QGroupBox* form = Frame("Frame6", page);
  auto* formLayout = new QVBoxLayout(form);
  formLayout->addWidget(makeOptionFrame<WindingType>("Frame2", form));
  formLayout->addWidget(makeOptionFrame<WindingConnection>("Frame5", form));
  formLayout->addWidget(makeOptionFrame<PhaseBelt>("Frame11", form));
  formLayout->addStretch();
  columns->addWidget(form);

  // Third column: core data and prices.
  auto* third = new QVBoxLayout;
  QGroupBox* core = Frame("Frame7", page);
  auto* coreGrid = new QGridLayout(core);
  QLineEdit* kfe = makeBox("TxtKfe", core);
  coreGrid->addWidget(LabelOf(kfe, core), 0, 0, 1, 3);
  coreGrid->addWidget(kfe, 0, 3);
  coreGrid->addWidget(Caption(DesignDataWindowTexts::stackRange, core), 1, 0, 1, 4);
  QLineEdit* from = makeBox("TxtL1", core);
  QLineEdit* to = makeBox("TxtL2", core);
  coreGrid->addWidget(LabelOf(from, core), 2, 0);
  coreGrid->addWidget(from, 2, 1);
  coreGrid->addWidget(LabelOf(to, core), 2, 2);
  coreGrid->addWidget(to, 2, 3);
  third->addWidget(core);

  QGroupBox* prices = Frame("Frame8", page);
  auto* pricesLayout = new QVBoxLayout(prices);
  auto* rotorRow = new QHBoxLayout;
  QLineEdit* rotorPrice = makeBox("TxtJAZhuan", prices);
  rotorRow->addWidget(LabelOf(rotorPrice, prices));
  rotorRow->addWidget(rotorPrice);
  rotorRow->addWidget(UnitOf("TxtJAZhuan", prices));
  rotorRow->addStretch();
  pricesLayout->addLayout(rotorRow);
  pricesLayout->addWidget(makePriceFrame<LaminationPriceBasis>("Frame9", {"TxtJAPianZ", "TxtJAPianP"}, prices));
  pricesLayout->addWidget(makePriceFrame<ConductorPriceBasis>("Frame10", {"TxtJATongZ", "TxtJATongL"}, prices));
  third->addWidget(prices);
  third->addStretch();
  columns->addLayout(third);

  // Right column: winding parameters and the search button.
  auto* right = new QVBoxLayout;
  QGroupBox* winding = Frame("Frame1", page);
  auto* windingGrid = new QGridLayout(winding);
  addBoxRow(windingGrid, 0, "TxtZhiLu", winding);
  addBoxRow(windingGrid, 1, "TxtBing", winding);
  addBoxRow(windingGrid, 2, "TxtManlv", winding);
  // The wire-kind options fill rows 3 onward in table order; the fixed rows 5 and 6 below assume
  // they end by row 4.
  int optionRow = 3;
  for (const auto& row : EnumTable<WireKind>::rows)
    windingGrid->addWidget(makeOption(row.optionControl, winding), optionRow++, 0, 1, 3);
  QLineEdit* resistivity = makeBox("TxtTong", winding);
  windingGrid->addWidget(LabelOf(resistivity, winding), 5, 0, 1, 3);
  windingGrid->addWidget(resistivity, 6, 0);
  windingGrid->addWidget(UnitOf("TxtTong", winding), 6, 1, 1, 2);
  right->addWidget(winding);
  QAbstractButton* search = makeButton("CmdST", page);
  search->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  search->setFixedSize(Twips(1335), Twips(735));
  right->addWidget(search, 0, Qt::AlignHCenter);
  right->addStretch();
  columns->addLayout(right);

  // Bottom line: the search's progress.
  auto* progressRow = new QHBoxLayout;
  auto* progressLabel = Caption(DesignDataWindowTexts::progress, page);
  progressLabel->setObjectName(QStringLiteral("LblJiSuan"));
  progress_ = new QProgressBar(page);
  progress_->setObjectName(QStringLiteral("PBar1"));
  progress_->setTextVisible(false);
  // Percent range; the text is hidden, so only the bar shows.
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setFixedSize(Twips(7455), Twips(255));
  progressRow->addWidget(progressLabel);
  progressRow->addWidget(progress_);
  progressRow->addStretch();

  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(Twips(90), Twips(90), Twips(90), Twips(60));
  pageLayout->addLayout(columns);
  pageLayout->addLayout(progressRow);
  return page;
}

// Radio buttons with the same parent are exclusive among themselves in Qt, so each frame gives one
// separate choice.
template <class E>
QGroupBox* FrmYou::makeOptionFrame(const char* name, QWidget* parent) {
  QGroupBox* frame = Frame(name, parent);
  auto* layout = new QVBoxLayout(frame);
  for (const auto& row : EnumTable<E>::rows) layout->addWidget(makeOption(row.optionControl, frame));
  return frame;
}

// Takes the first two rows of the enum table; boxes[r] goes beside row r, so the box names must be
// listed in the table's order.
template <class E>
QGroupBox* FrmYou::makePriceFrame(const char* name, const std::array<const char*, 2>& boxes,
                                  QWidget* parent) {
  // Each basis: its option, then the box of its price and the unit.
  QGroupBox* frame = Frame(name, parent);
  auto* grid = new QGridLayout(frame);
  for (int r = 0; r < 2; ++r) {
    grid->addWidget(makeOption(EnumTable<E>::rows[size_t(r)].optionControl, frame), r, 0);
    grid->addWidget(makeBox(boxes[size_t(r)], frame), r, 1);
    grid->addWidget(UnitOf(boxes[size_t(r)], frame), r, 2);
  }
  return frame;
}

void FrmYou::addBoxRow(QGridLayout* grid, int row, const char* box, QWidget* parent) {
  QLineEdit* edit = makeBox(box, parent);
  grid->addWidget(LabelOf(edit, parent), row, 0);
  grid->addWidget(edit, row, 1);
  // No unit cell is added for a box without a unit.
  if (!Info(box).unit.empty()) grid->addWidget(UnitOf(box, parent), row, 2);
}

QWidget* FrmYou::buildManualTab() {
  auto* page = new QWidget;
  QGroupBox* values = Frame("Frame12", page);
  auto* row = new QHBoxLayout(values);
  for (const char* box : {"TxtLsuan", "TxtDmsuan", "TxtZasuan", "TxtKp1", "TxtKd1"}) {
    // Spacing only between groups: after the first box, the row already holds widgets.
    if (row->count() > 0) row->addSpacing(Twips(120));
    QLineEdit* edit = makeBox(box, values);
    row->addWidget(LabelOf(edit, values));
    row->addWidget(edit);
    if (!Info(box).unit.empty()) row->addWidget(UnitOf(box, values));
  }
  // The iteration seeds are read by the engine but never shown.
  makeBox("TxtKe", values)->hide();
  makeBox("TxtKs", values)->hide();
  row->addStretch();

  // picture_ was made without a parent in the constructor; parenting it here makes the page own
  // and delete it.
  picture_->setParent(page);
  picture_->setObjectName(QStringLiteral("Picture1"));
  picture_->setFixedSize(Twips(7215), Twips(3255));
  picture_->setBackColor(QApplication::palette().color(QPalette::HighlightedText));
  picture_->setForeColor(QColor(0, 0, 255));
  // Latin letters half as wide as a Chinese character keep the summary's
  // columns where its blanks put them.
  picture_->setTextFont(SheetFont(9));
  // Must follow setFixedSize. A height of 217 pixels gives 217 / 17 = 12 (integer division); the
  // smaller of that and the font's own pitch is kept, so all 17 summary lines fit.
  picture_->setLinePitch(std::min(picture_->linePitch(), picture_->height() / kSummaryLines));
  // Click focus only, so Tab does not stop on the picture.
  picture_->setFocusPolicy(Qt::ClickFocus);

  auto* commands = new QVBoxLayout;
  commands->setSpacing(Twips(60));
  const QSize commandSize(Twips(915), Twips(495));
  QAbstractButton* clear = makeButton("Command6", page);
  QAbstractButton* design = makeButton("Command1", page);
  QAbstractButton* check = makeButton("Command3", page);
  QAbstractButton* curves = makeButton("Command2", page);
  QAbstractButton* point = makeButton("Command4", page);
  for (QAbstractButton* b : {clear, design, check, curves, point}) {
    b->setFixedSize(commandSize);
    commands->addWidget(b);
  }
  commands->addStretch();

  auto* lower = new QHBoxLayout;
  lower->addWidget(picture_, 0, Qt::AlignTop);
  lower->addSpacing(Twips(90));
  lower->addLayout(commands);
  lower->addStretch();

  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(Twips(120), Twips(90), Twips(90), Twips(60));
  pageLayout->addWidget(values);
  pageLayout->addLayout(lower);
  pageLayout->addStretch();
  return page;
}

QHBoxLayout* FrmYou::buildButtonRow() {
  // The buttons sit on the window's own surface, which shows the status hint.
  auto* row = new QHBoxLayout;
  row->setSpacing(Twips(300));
  row->addStretch();
  const QSize size(Twips(1335), Twips(375));
  for (QAbstractButton* b : {makeButton("CmdHelp", this), makeButton("CmdShuJu", this),
                             makeButton("CmdBack", this), makeButton("CmdOK", this),
                             makeButton("CmdEnd", this)}) {
    b->setFixedSize(size);
    row->addWidget(b);
  }
  row->addStretch();
  return row;
}

// Every text change is stored under the box's name and may end the design in use. Writes made by
// showSettings are skipped through mirroring_.
QLineEdit* FrmYou::makeBox(const char* name, QWidget* parent) {
  const DesignDataControlInfo& info = Info(name);
  auto* box = new QLineEdit(parent);
  const QString control = QString::fromLatin1(name);
  box->setObjectName(control);
  box->setFixedSize(Twips(735), Twips(300));
  box->setToolTip(FromUtf8(info.tooltip));
  AttachKeyFilter(box, info.keys);
  connect(box, &QLineEdit::textChanged, this, [this, control](const QString& text) {
    if (mirroring_) return;
    session_.settings.SetText(control.toStdString(), text.toStdString());
    EndDesignInUseIfFieldsChanged(session_);
  });
  return box;
}

QRadioButton* FrmYou::makeOption(std::string_view name, QWidget* parent) {
  auto* option = new QRadioButton(FromUtf8(Info(name).caption), parent);
  option->setObjectName(FromUtf8(name));
  return option;
}

// Caption and tooltip come from the model's entry for the name.
QAbstractButton* FrmYou::makeButton(const char* name, QWidget* parent) {
  const DesignDataControlInfo& info = Info(name);
  auto* button = new QPushButton(FromUtf8(info.caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(FromUtf8(info.tooltip));
  // Enter on a focused button presses it, as Space does.
  button->setAutoDefault(true);
  return button;
}

// A click hands the option's value to the core's select function, then redraws every control,
// since one choice can change other settings and what is enabled.
template <class E>
void FrmYou::wireGroup(void (*select)(DesignSession&, E)) {
  for (const auto& row : EnumTable<E>::rows) {
    auto* option = qobject_cast<QRadioButton*>(control(FromUtf8(row.optionControl)));
    connect(option, &QRadioButton::clicked, this, [this, select, value = row.value] {
      if (mirroring_) return;
      select(session_, value);
      showSettings();
    });
  }
}

void FrmYou::wireOptions() {
  wireGroup(&SelectWindingType);
  wireGroup(&SelectConnection);
  wireGroup(&SelectPhaseBelt);
  wireGroup(&SelectWireKind);
  wireGroup(&SelectLaminationPrice);
  wireGroup(&SelectConductorPrice);

  // Focus entering TxtNn is handled in eventFilter.
  box(QStringLiteral("TxtNn"))->installEventFilter(this);

  // Connects a named button's clicked signal to a slot of this window.
  auto onButton = [this](const char* name, void (FrmYou::*slot)()) {
    connect(commandButton(QString::fromLatin1(name)), &QAbstractButton::clicked, this, slot);
  };
  onButton("Command6", &FrmYou::clearPicture);
  onButton("Command1", &FrmYou::runManualDesign);
  onButton("Command3", &FrmYou::runCheckCalculation);
  onButton("Command4", &FrmYou::runPowerPoint);
  onButton("Command2", &FrmYou::toggleLoadCurves);
  onButton("CmdST", &FrmYou::toggleSearch);
  onButton("CmdOK", &FrmYou::showDesignSheet);
  onButton("CmdBack", &FrmYou::goBack);
  onButton("CmdEnd", &FrmYou::printWindow);
  onButton("CmdHelp", &FrmYou::showHelp);
  onButton("CmdShuJu", &FrmYou::saveToDatabase);
}

// The step function asks the model for the next control given the current settings, so the order
// can change with them; the tabs' name resolves to the tab bar.
void FrmYou::setFocusOrder() {
  focusOrder_ = new FocusOrder(this);
  focusOrder_->setOrder(
      DesignDataWindowModel::FocusOrder(),
      [this](std::string_view name) -> QWidget* {
        return name == kDesignDataTabs ? tabs_->tabBar() : control(FromUtf8(name));
      },
      [this](std::string_view from, bool forward) {
        return DesignDataWindowModel::NextInOrder(session_.settings, from, forward);
      });
}

void FrmYou::focusFirstBox() {
  // The first box of the order on the page in front (TxtTmax on the first),
  // so that the first key typed goes into a box and not to the tab bar.
  QWidget* page = tabs_->currentWidget();
  for (std::string_view name : DesignDataWindowModel::FocusOrder()) {
    QLineEdit* edit = box(FromUtf8(name));
    // Skips boxes on the other page, disabled boxes and hidden ones such as TxtKe and TxtKs; if
    // none qualifies the focus is left where it is.
    if (edit && page->isAncestorOf(edit) && edit->isEnabled() && !edit->isHidden()) {
      edit->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

QWidget* FrmYou::control(const QString& name) const {
  // findChild searches only children, so the window's own name is answered here.
  if (name == objectName()) return const_cast<FrmYou*>(this);
  return findChild<QWidget*>(name);
}

QLineEdit* FrmYou::box(const QString& name) const { return findChild<QLineEdit*>(name); }

QAbstractButton* FrmYou::commandButton(const QString& name) const {
  return findChild<QAbstractButton*>(name);
}

// The previous mirroring_ value is restored rather than cleared, so a call made while mirroring,
// or after releaseSettings, leaves writing switched off.
void FrmYou::showSettings() {
  const DesignSettings& settings = session_.settings;
  const bool wasMirroring = mirroring_;
  mirroring_ = true;
  for (const SettingsBox& b : kSettingsBoxes) {
    QLineEdit* edit = box(FromUtf8(b.control));
    // Settings boxes this window does not build are passed over.
    if (!edit) continue;
    ShowText(edit, QString::fromStdString(settings.Text(b.control)));
    edit->setEnabled(settings.Enabled(b.control));
  }
  ShowGroup(*this, settings.windingType);
  ShowGroup(*this, settings.connection);
  ShowGroup(*this, settings.phaseBelt);
  ShowGroup(*this, settings.wireKind);
  ShowGroup(*this, settings.laminationPrice);
  ShowGroup(*this, settings.conductorPrice);
  // A stored tab out of range is ignored, and the index is set only when it differs, so no
  // needless currentChanged.
  if (settings.currentTab >= 0 && settings.currentTab < tabs_->count() &&
      settings.currentTab != tabs_->currentIndex())
    tabs_->setCurrentIndex(settings.currentTab);
  mirroring_ = wasMirroring;
  // Code that changed a setting ended the design in use with it.
  EndDesignInUseIfFieldsChanged(session_);
}

void FrmYou::runTabOneEntry() {
  // During a run the state belongs to the run; a search must keep its mode.
  if (inTabEntry_ || mirroring_ || running()) return;
  inTabEntry_ = true;
  session_.settings.currentTab = tabs_->currentIndex();
  // The controls are redrawn before any refusal, so the refused box shows what the check left in
  // the model.
  const std::optional<InputRejection> rejection = RunTabOneEntry(session_);
  showSettings();
  if (rejection) {
    applyRejection(*rejection);
    // The key or click that turned the page is still being handled and may
    // move the focus after the refusal (Qt's tab widget gives its tab bar
    // the focus when the message box held it): the refused box has the last
    // word, unless the first page has gone from the front since.
    QTimer::singleShot(0, this, [this, refused = *rejection] {
      if (tabs_->currentIndex() == refused.page) focusRefusedBox(refused);
    });
  }
  // The flag comes down once the timer is merely queued; its lambda runs later, outside this
  // guard.
  inTabEntry_ = false;
}

void FrmYou::focusRefusedBox(const InputRejection& rejection) {
  if (QLineEdit* edit = box(QString::fromStdString(rejection.box))) {
    FocusShowingPage(edit);
    if (rejection.selectText) edit->selectAll();
  }
}

// The page is turned under inTabEntry_, so currentChanged ignores it and the tab is stored
// directly; a page out of range leaves the page as it is.
void FrmYou::applyRejection(const InputRejection& rejection, const QString& title) {
  const bool wasInEntry = inTabEntry_;
  inTabEntry_ = true;  // turning the page back is not a new entry
  if (rejection.page >= 0 && rejection.page < tabs_->count()) {
    tabs_->setCurrentIndex(rejection.page);
    session_.settings.currentTab = rejection.page;
  }
  Dialogs().message(this, QString::fromStdString(rejection.message), MessageIcon::Exclamation,
                    title.isEmpty() ? kErrorTitle : title);
  focusRefusedBox(rejection);
  // Restores the caller's value, since runTabOneEntry calls this while already in its entry.
  inTabEntry_ = wasInEntry;
}

// Null during a run, so callers must expect no scope. The main window's name resolves through the
// window registry, other names through control(), and unknown names are dropped.
std::unique_ptr<RunScope> FrmYou::beginRun(const QStringList& disable, const QStringList& live) {
  if (running()) return nullptr;
  auto resolve = [this](const QStringList& names) {
    QList<QWidget*> widgets;
    for (const QString& name : names) {
      QWidget* w = name == window_names::kMain ? Windows().loadedWindow(name) : control(name);
      if (w) widgets << w;
    }
    return widgets;
  };
  return std::make_unique<RunScope>(resolve(disable), resolve(live));
}

DesignPointHooks FrmYou::designHooks() {
  DesignPointHooks hooks;
  // In optimising mode the sheet is still written, but the database and sheet buttons are left as
  // they were.
  hooks.writeDesignSheet = [this] {
    WriteDesignSheet(session_, host_);
    if (session_.state.modes.OptimisingMode) return;
    // A written sheet can be shown and stored.
    commandButton(QStringLiteral("CmdShuJu"))->setEnabled(true);
    commandButton(QStringLiteral("CmdOK"))->setEnabled(true);
  };
  hooks.reportOutputPoint = [this] { ReportOutputPoint(session_, host_); };
  return hooks;
}

// Controls are redrawn first; a rejection takes the place of any message.
void FrmYou::showCommandOutcome(const CommandOutcome& outcome) {
  showSettings();
  if (outcome.rejection) {
    applyRejection(*outcome.rejection);
  } else if (!outcome.message.empty()) {
    Dialogs().message(this, QString::fromStdString(outcome.message));
  }
}

// runs_ covers only the command; the RunScope ends at the block's close, so controls are enabled
// again before the outcome's messages appear.
void FrmYou::runCommand(const std::function<CommandOutcome()>& command) {
  CommandOutcome outcome;
  {
    ++runs_;
    const auto scope = beginRun();
    outcome = command();
    --runs_;
  }
  showCommandOutcome(outcome);
  tellSheetFailures();
  // Unloaded during the run: the deletion held back then happens now.
  if (deletePending_) QCoreApplication::postEvent(this, new QDeferredDeleteEvent);
}

void FrmYou::tellSheetFailures() {
  const std::string untold = session_.sheet.TakeUntoldFailures();
  // Empty when there is nothing to tell, and then no message.
  if (!untold.empty()) Dialogs().message(this, FromUtf8(untold), MessageIcon::Exclamation);
}

void FrmYou::runManualDesign() {
  // beginRun only refuses to make a scope during a run; the command would still run, so the early
  // return is what keeps two runs apart.
  if (running()) return;
  runCommand([this] { return RunManualDesign(session_, host_, host_, designHooks()); });
}

void FrmYou::runCheckCalculation() {
  if (running()) return;
  runCommand([this] { return RunCheckCalculation(session_, host_, designHooks()); });
}

void FrmYou::showDesignSheet() {
  // designInUse shows its own message when there is no design in use.
  if (running() || !designInUse()) return;
  auto* main = Windows().window<MainWindow>(window_names::kMain);
  if (!main) return;
  std::string unreadable;
  // On failure, unreadable names the file and the reason.
  const std::optional<std::string> joined = JoinDesignSheet(session_, &unreadable);
  if (!joined) {
    // Which file and why, and that the pane keeps its text.
    Dialogs().message(this, FromUtf8(unreadable + std::string(kPaneUnchangedNote)),
                      MessageIcon::Exclamation);
    return;
  }
  // The pane holds its lines with LF ends; the files have CR LF.
  // Text the designer changed and has not saved is not dropped unasked.
  if (!main->putDesignSheet(FromUtf8(ToLf(*joined)), this)) return;
  showMinimized();
}

// A message only when the answer is no.
bool FrmYou::designInUse() {
  const std::optional<std::string_view> why = NoDesignInUseMessage(session_);
  if (!why) return true;
  Dialogs().message(this, FromUtf8(*why));
  return false;
}

void FrmYou::goBack() {
  if (running()) return;
  // The settings go with the window; the calculation state stays.
  releaseSettings();
  Windows().unload(window_names::kYou);
  Windows().show(window_names::kInData);
}

void FrmYou::printWindow() {
  if (running()) return;
  // The window is grabbed before a printer is asked for, so it is printed as it stands.
  const QPixmap image = grab();
  std::unique_ptr<QPrinter> printer = DefaultPrinter();
  if (!printer) return;
  QPainter painter;
  // A printer that cannot take the page prints nothing; no message.
  if (!painter.begin(printer.get())) return;
  const QRect page = painter.viewport();
  // E.g. a 600 dpi printer and a 96 dpi screen give 6.25 dots per pixel, so a 900×600 image
  // becomes 5625×3750 dots, scaled down to the page with its aspect ratio kept if too large;
  // max(1, ...) avoids division by zero.
  const double dotsPerPixel = double(printer->resolution()) / std::max(1, logicalDpiX());
  QSize size = image.size() * dotsPerPixel;
  if (size.width() > page.width() || size.height() > page.height())
    size.scale(page.size(), Qt::KeepAspectRatio);
  painter.drawPixmap(QRect(page.topLeft(), size), image);
  painter.end();
}

void FrmYou::showHelp() { ShowHelpTopics(this); }

void FrmYou::clearPicture() { picture_->clear(); }

void FrmYou::releaseSettings() {
  // ownsSettings_ makes the release happen once, whichever of the destructor, close, hide and
  // goBack comes first.
  if (!ownsSettings_) return;
  ownsSettings_ = false;
  mirroring_ = true;  // from now on nothing of this window reaches the model
  UnloadDesignSettings(session_);
}

bool FrmYou::eventFilter(QObject* watched, QEvent* event) {
  // Focus both entering and leaving the tab bar runs the check; its own guards stop repeats.
  if (watched == tabs_->tabBar() &&
      (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    runTabOneEntry();
  } else if (watched == box(QStringLiteral("TxtNn")) && event->type() == QEvent::FocusIn &&
             !mirroring_) {
    // The core may change settings when the speed-limit box takes focus, so the controls are
    // redrawn after it.
    OnSpeedLimitFocus(session_);
    showSettings();
  }
  // The event is never consumed here.
  return QWidget::eventFilter(watched, event);
}

bool FrmYou::event(QEvent* event) {
  // Unloaded in the middle of a run: the window goes once the run is over.
  if (event->type() == QEvent::DeferredDelete && runs_ > 0) {
    deletePending_ = true;
    return true;
  }
  return QWidget::event(event);
}

void FrmYou::closeEvent(QCloseEvent* event) {
  // No close while any run is going on.
  if (running()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
  // Settings are released only when the close is accepted.
  if (event->isAccepted()) releaseSettings();
}

void FrmYou::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Taken out of the program's windows: unloaded, so its settings go now.
  if (Windows().loadedWindow(window_names::kYou) != this) releaseSettings();
}

void FrmYou::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Not when restored from the taskbar: the designer's place stays.
  if (!event->spontaneous()) focusFirstBox();
  // Centred once, on the first show only.
  if (centred_) return;
  centred_ = true;
  CentreOnScreen(this);
}

void FrmYou::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // Mouse tracking, set in the constructor, brings moves without a button. childAt is null there
  // only on the bare surface at or below the tabs' bottom edge, around the buttons.
  if (!childAt(at) && at.y() >= tabs_->geometry().bottom()) {
    if (MainWindow* main = LoadedMainWindow()) main->setStatusHint(kFrmYouStatusHint);
  }
  QWidget::mouseMoveEvent(event);
}

void RegisterFrmYou() {
  // Each load makes a new window on the program's one session.
  Windows().add(window_names::kYou, [] { return new FrmYou(Session()); });
}

}  // namespace merivant::gui
