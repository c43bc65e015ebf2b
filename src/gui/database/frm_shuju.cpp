/*
 * Builds and drives the database window: seven tab pages showing one stored motor design record of
 * a MotorDatabase, plus buttons to move, add, delete, store, copy into the design, open help and
 * close. DatabaseWindowModel supplies captions, the focus order, code lists and which controls are
 * enabled. Each option group keeps a hidden code label holding the code stored in its column.
 * Edits go from the widgets into the store's current record through writeColumn. The store's
 * after-move callback runs showRecord, which fills the widgets under syncing_ so those fills do
 * not write back.
 */
#include "database/database_window_model.h"
#include "database/design_transfer.h"
#include "database/motor_database.h"
#include "database/motor_design_record.h"
#include "model/design_data_window_model.h"
#include "model/enum_tables.h"
#include "model/input_window_model.h"
#include "model/number_text.h"
#include "model/text_file.h"
#include "winding/design_in_use.h"
#include "winding/design_session.h"
//
#include "gui/database/frm_shuju.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>

#include "gui/shell/box_grid.h"
#include "gui/shell/control_state.h"
#include "gui/shell/dialogs.h"
#include "gui/shell/fonts.h"
#include "gui/shell/help_window.h"
#include "gui/shell/key_filter.h"
#include "gui/shell/pictures.h"
#include "gui/shell/program_folder.h"
#include "gui/shell/program_info.h"
#include "gui/shell/small_windows.h"
#include "gui/shell/utf8_text.h"
#include "gui/shell/window_registry.h"
#include "gui/winding/design_context.h"
#include "gui/winding/frm_in_data.h"
#include "gui/winding/frm_you.h"
#include "gui/winding/slot_sketch.h"
#include "gui/database/frm_cha_xun.h"

namespace merivant::gui {

namespace {

std::string S(const QString& text) { return text.toStdString(); }

// The multi-line columns keep CR LF line ends, as the sheet files have them;
// the boxes show plain line breaks.
QString ForDisplay(const std::string& text) { return FromUtf8(ToLf(text)); }
// Converted back to CR LF before being compared with or written to a record, so a multi-line
// column shown unchanged compares equal to what is stored.
std::string ForStore(const QString& text) { return ToCrLf(S(text)); }

// Width in pixels of a value box; TxtType and TxtCailiao get twice this.
constexpr int kBoxWidth = 64;
constexpr QSize kSketchSize(104, 98);

// Shown until a store is open; showRecordStatus then replaces both texts with the record count and
// position.
const char* const kStatusDesignLeft = "没有找到数据库，请";
const char* const kStatusDesignRight = "把mUser2.mdb 文件与程序放在同一目录下!";

// The settings pages' frames read as on the design-data window.
QString FrameCaption(std::string_view frame) { return FromUtf8(DesignDataWindowModel::FrameCaption(frame)); }

// A column counts as ticked when its leading number is non-zero, so "1" ticks and "0" does not.
bool Ticked(std::string_view text) { return ReadLeadingNumber(text) != 0; }

// The hourglass while the store waits for another program's lock; back to
// the arrow as soon as the event loop runs again (the store's answer, or its
// message box).
void ShowBusyWhileWaiting() {
  // Guards against stacking override cursors. Each setOverrideCursor needs its own restore, and
  // several waits before the event loop runs would otherwise push several.
  static bool shown = false;
  if (shown) return;
  shown = true;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QTimer::singleShot(0, qApp, [] {
    QGuiApplication::restoreOverrideCursor();
    shown = false;
  });
}

// An empty override means the program folder; see DatabaseFolder.
QString& FolderOverride() {
  static QString folder;
  return folder;
}

}  // namespace

// ---------------------------------------------------------------- loading

FrmShuju::FrmShuju(const QString& folder)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      database_(std::make_unique<MotorDatabase>()),
      model_(std::make_unique<DatabaseWindowModel>()) {
  setObjectName(window_names::kShuju);
  AddHelpKey(this);
  setWindowTitle(FromUtf8(kDatabaseCaption));
  setWindowIcon(ProgramIcon());
  setFont(SongTiFont(9));

  // The option groups first: the pages place their options.
  for (size_t g = 0; g < DatabaseWindowModel::Groups().size(); ++g) addGroup(int(g));

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 6);
  layout->setSpacing(4);
  // The status line enters the layout before the tabs, so it sits above them. buildStatusLine and
  // buildButtons reach the layout through layout(), so the QVBoxLayout must already be installed
  // on the window.
  buildStatusLine();
  layout->addWidget(tabs_);
  // Pages are built in tab order. Building the buttons last puts their row under the tabs.
  buildRatedPage();
  buildKeyDimensionsPage();
  buildStatorPage();
  buildRotorPage();
  buildDoubleCagePage();
  buildSettingsPage();
  buildSheetPage();
  buildButtons();

  // Tab, Shift+Tab and the Enter of the filters walk the model's order, into
  // pages not shown too.
  auto* order = new FocusOrder(this);
  order->setOrder(
      DatabaseWindowModel::FocusOrder(), [this](std::string_view name) { return control(FromUtf8(name)); },
      [this](std::string_view from, bool forward) { return model_->NextInOrder(from, forward); });

  // The model made the load selections: every code label holds a default
  // code and the greying follows the default choices. The load's rotor
  // construction fills TxtAl, then the design texts stand over it.
  for (OptionGroup& group : groups_) showLoadedChoice(group);
  box(QStringLiteral("TxtAl"))->setText(FromUtf8(model_->RotorConstructionPreset()));
  showEnabling();
  for (const DesignText& text : DatabaseWindowModel::DesignTexts())
    box(FromUtf8(text.box))->setText(FromUtf8(text.text));

  box(QStringLiteral("TxtType"))->setFocus();
  layout->activate();
  // activate() settles every page's layout before sizeHint is read. The window is fixed at that
  // size or the given twips minimum, whichever is larger.
  setFixedSize(sizeHint().expandedTo(QSize(Twips(8385), Twips(4860))));

  // Recorded now so the first focusWindowChanged can tell which window focus came from.
  focusBefore_ = QGuiApplication::focusWindow();
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &FrmShuju::onFocusWindowChanged);

  database_->SetBeforeMove([this](MoveReason reason, bool& changed, bool& cancel) {
    confirmRecordChange(reason, changed, cancel);
  });
  // Once the store's move has ended an add, the record is no longer the empty table's. The widgets
  // and status labels then follow the new current record.
  database_->SetAfterMove([this] {
    if (!database_->IsAdding()) emptyTableRecord_ = false;
    showRecord();
    showRecordStatus();
  });
  database_->SetWaitHandler(ShowBusyWhileWaiting);
  // Callbacks and the wait handler are set before Open, so anything Open does reaches this window.
  // A failed open is shown and the window stays with its status texts.
  const StoreResult opened = database_->Open(DatabasePathIn(S(folder)));
  if (!opened) Dialogs().message(this, FromUtf8(opened.error), MessageIcon::Exclamation);
}

FrmShuju::~FrmShuju() {
  // The store closes without events: nothing may report into a window going away.
  database_->SetBeforeMove({});
  database_->SetAfterMove({});
}

// Named controls are looked up by control(), option() and button() through controls_. Registering
// a name again replaces the earlier widget.
void FrmShuju::remember(const QString& name, QWidget* widget) {
  widget->setObjectName(name);
  controls_.insert(name, widget);
}

// Radios are created on the window itself and placed later by the pages; the QButtonGroup keeps
// them exclusive. The code label stays hidden and holds only the code text.
void FrmShuju::addGroup(int index) {
  const CodedGroupInfo& info = DatabaseWindowModel::Groups()[size_t(index)];
  OptionGroup group;
  group.index = index;
  group.label = new QLabel(this);
  group.label->hide();
  remember(FromUtf8(info.codeLabel), group.label);
  group.buttons = new QButtonGroup(this);
  for (std::string_view name : info.options) {
    auto* radio = new QRadioButton(FromUtf8(DatabaseWindowModel::FindControl(name)->caption), this);
    remember(FromUtf8(name), radio);
    group.buttons->addButton(radio);
    group.options.push_back(radio);
  }
  for (size_t i = 0; i < group.options.size(); ++i) {
    // The handler captures the group's index, not a reference. groups_ grows as later groups are
    // added, and a reference into it could dangle.
    connect(group.options[i], &QRadioButton::clicked, this,
            [this, index, i] { onOptionClicked(groups_[size_t(index)], int(i)); });
  }
  groups_.push_back(std::move(group));
}

// Returns null for an unknown name or a widget that is not a radio; the pages dereference it, so
// every name they pass must come from a group.
QRadioButton* FrmShuju::option(const char* name) const {
  return qobject_cast<QRadioButton*>(control(QString::fromLatin1(name)));
}

void FrmShuju::moveCodeLabel(const char* name, QWidget* frame) {
  QWidget* label = control(QString::fromLatin1(name));
  label->setParent(frame);
  label->hide();
}

// Options fill the grid row by row; with two columns, options 0..3 land at (0,0), (0,1), (1,0) and
// (1,1). The group's code label moves into the frame as well.
QGroupBox* FrmShuju::optionFrame(const QString& caption, std::initializer_list<const char*> options,
                                 const char* codeLabel, QWidget* parent, int columns) {
  auto* frame = new QGroupBox(caption, parent);
  auto* grid = new QGridLayout(frame);
  grid->setVerticalSpacing(2);
  int i = 0;
  for (const char* name : options) {
    grid->addWidget(option(name), i / columns, i % columns);
    ++i;
  }
  if (codeLabel) moveCodeLabel(codeLabel, frame);
  return frame;
}

// Each box goes into both controls_ and boxes_; showEnabling walks only boxes_. A box tied to a
// record column writes on textEdited, which Qt sends for user edits but not for setText, so
// showRecord's fills do not write back.
QLineEdit* FrmShuju::makeBox(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  const QString key = QString::fromLatin1(name);
  remember(key, edit);
  boxes_.insert(key, edit);
  edit->setFixedWidth(key == QLatin1String("TxtType") || key == QLatin1String("TxtCailiao")
                          ? kBoxWidth * 2
                          : kBoxWidth);
  AttachKeyFilter(edit, DatabaseWindowModel::FindControl(name)->keys);
  // TxtAl and TxtALwai both show the tooltip of the input field TxtAl.
  if (key == QLatin1String("TxtAl") || key == QLatin1String("TxtALwai")) {
    if (const InputFieldInfo* field = DesignInput::FindField("TxtAl")) edit->setToolTip(FromUtf8(field->tooltip));
  }
  if (const auto column = RecordColumnOfControl(name)) {
    const std::string columnName(kRecordColumns[*column].column);
    connect(edit, &QLineEdit::textEdited, this,
            [this, columnName](const QString& text) { writeColumn(columnName, S(text)); });
  }
  return edit;
}

QGridLayout* FrmShuju::boxRows(std::initializer_list<std::initializer_list<const char*>> rows,
                               QWidget* parent) {
  // Each entry takes three grid columns starting at its column: caption, box and unit.
  QGridLayout* layout = BoxGrid(rows, 3, [&](QGridLayout* grid, int row, int column, const char* name) {
    const DatabaseControlInfo* info = DatabaseWindowModel::FindControl(name);
    auto* caption = new QLabel(FromUtf8(info->caption), parent);
    const QString unit = FromUtf8(info->unit);
    QLineEdit* edit = makeBox(name, parent);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, column, Qt::AlignRight | Qt::AlignVCenter);
    // A box without a unit takes the unit's column too, so that a wide one
    // (the type designation) does not push the units of the rows below away
    // from their boxes.
    if (unit.isEmpty()) {
      grid->addWidget(edit, row, column + 1, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    } else {
      grid->addWidget(edit, row, column + 1, Qt::AlignLeft | Qt::AlignVCenter);
      grid->addWidget(new QLabel(unit, parent), row, column + 2);
    }
  });
  layout->setVerticalSpacing(4);
  return layout;
}

QWidget* FrmShuju::addPage(const QString& title) {
  auto* page = new QWidget(tabs_);
  tabs_->addTab(page, title);
  return page;
}

void FrmShuju::buildStatusLine() {
  auto* row = new QHBoxLayout;
  lblzo_ = new QLabel(QString::fromUtf8(kStatusDesignLeft), this);
  lblno_ = new QLabel(QString::fromUtf8(kStatusDesignRight), this);
  remember(QStringLiteral("Lblzo"), lblzo_);
  remember(QStringLiteral("Lblno"), lblno_);
  for (QLabel* label : {lblzo_, lblno_}) {
    label->setFont(SongTiFont(12));
    row->addWidget(label);
  }
  row->addStretch(1);
  // Relies on the constructor having installed a QVBoxLayout on this window.
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void FrmShuju::buildRatedPage() {
  QWidget* page = addPage(FromUtf8(InputWindowTexts::pages[0]));
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(8, 8, 8, 6);

  auto* rated = boxRows({{"TxtType"}, {"TxtU"}, {"Txtf"}, {"Txtp"}, {"TxtP2n"}, {"TxtEffn"},
                         {"TxtCosn"}, {"TxtNo"}},
                        page);
  QGroupBox* insulation = optionFrame(FromUtf8(EnumTable<InsulationClass>::frame),
                                      {"OptEClass", "OptBClass", "OptFClass", "OptHClass"},
                                      "Lblclass", page, 2);
  insulation->setObjectName(QStringLiteral("FraClass"));
  QGroupBox* cooling = optionFrame(FromUtf8(EnumTable<CoolingMode>::frame),
                                   {"OptWater", "OptFan", "OptAutoCool", "OptHighTem"}, "Lblcool",
                                   page, 2);
  cooling->setObjectName(QStringLiteral("FraCool"));

  QGroupBox* ducts = optionFrame(FromUtf8(EnumTable<DuctLayout>::frame),
                                 {"OptFengWu", "OptFengYouB", "OptFengYouJ"}, "Lblfeng", page, 3);
  // The duct boxes go into row 1 of the option frame's own grid, under its three options. The note
  // sits in column 6, right of the two boxes' six columns, and spans both rows.
  auto* ductGrid = static_cast<QGridLayout*>(ducts->layout());
  auto* ductBoxes = boxRows({{"TxtNvDing", "TxtBvDing"}, {"TxtNvZhuan", "TxtBvZhuan"}}, ducts);
  ductBoxes->addWidget(new QLabel(FromUtf8(InputWindowTexts::ductWidthNote), ducts), 0, 6, 2, 1);
  ductGrid->addLayout(ductBoxes, 1, 0, 1, 3);

  auto* comment = new QPlainTextEdit(page);
  remember(QStringLiteral("Text1"), comment);
  comment->setFont(SongTiFont(12));
  comment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  comment->setTabChangesFocus(true);
  comment->setMinimumWidth(Twips(2600));
  // QPlainTextEdit sends textChanged for setPlainText as well. syncing_ keeps showRecord's fill
  // from writing the comment column back.
  connect(comment, &QPlainTextEdit::textChanged, this, [this, comment] {
    if (!syncing_) writeColumn(std::string(kCommentColumn), ForStore(comment->toPlainText()));
  });
  auto* commentColumn = new QVBoxLayout;
  auto* commentCaption = new QLabel(FromUtf8(DatabaseWindowModel::FindControl("Text1")->caption), page);
  commentCaption->setBuddy(comment);
  commentColumn->addWidget(commentCaption);
  commentColumn->addWidget(comment, 1);

  // The rated boxes span rows 0–1 beside the insulation and cooling frames. The comment column
  // spans three rows on the right and takes the spare width.
  grid->addLayout(rated, 0, 0, 2, 1);
  grid->addWidget(insulation, 0, 1);
  grid->addWidget(cooling, 1, 1);
  grid->addLayout(commentColumn, 0, 2, 3, 1);
  grid->addWidget(ducts, 2, 0, 1, 2);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(3, 1);
}

void FrmShuju::buildKeyDimensionsPage() {
  QWidget* page = addPage(FromUtf8(InputWindowTexts::pages[1]));
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(8, 8, 8, 6);

  auto* key = new QGroupBox(FromUtf8(InputWindowTexts::keyDimensionsFrame), page);
  key->setObjectName(QStringLiteral("FraImport"));
  auto* keyLayout = new QVBoxLayout(key);
  keyLayout->addLayout(boxRows({{"TxtD1"}, {"TxtDi1"}, {"Txtg"}, {"TxtDi2"}, {"TxtS1"}, {"TxtS2"},
                                {"TxtCailiao"}, {"TxtPfw"}, {"TxtZahao"}},
                               key));
  keyLayout->addStretch(1);

  auto* ring = new QGroupBox(FromUtf8(InputWindowTexts::endRingFrame), page);
  ring->setObjectName(QStringLiteral("FraDuanhuan"));
  auto* ringGrid = new QGridLayout(ring);
  ringGrid->addLayout(boxRows({{"TxtDri"}, {"TxtDre"}, {"Txtlr"}, {"Txthr"}, {"TxtSK"}, {"TxtAl"},
                               {"TxtALwai"}},
                              ring),
                      0, 0);
  auto* sketch = new SketchView(Sketch::EndRing, ring);
  sketch->setObjectName(QStringLiteral("ImgDuan"));
  sketch->setMinimumSize(kSketchSize);
  auto* pictureColumn = new QVBoxLayout;
  pictureColumn->addWidget(sketch, 0, Qt::AlignHCenter);
  pictureColumn->addWidget(optionFrame(FromUtf8(EnumTable<RotorConstruction>::frame), {"OptAlZhuan", "OptTongZhuan"},
                                       "LblzhuanT", ring));
  pictureColumn->addStretch(1);
  ringGrid->addLayout(pictureColumn, 0, 1);
  ringGrid->addWidget(new QLabel(FromUtf8(InputWindowTexts::endRingNote), ring),
                      1, 0, 1, 2);
  ringGrid->setRowStretch(2, 1);

  row->addWidget(key);
  row->addWidget(ring, 1);
}

// Each shape's sketch sits in row 0 with its option under it in row 1. The grid has no widget yet,
// so each option is moved into the frame explicitly.
QGridLayout* FrmShuju::sketchRow(std::initializer_list<std::pair<Sketch, const char*>> shapes,
                                 const char* codeLabel, QWidget* frame) {
  auto* grid = new QGridLayout;
  int c = 0;
  for (const auto& [shape, name] : shapes) {
    auto* view = new SketchView(shape, frame);
    view->setMinimumSize(kSketchSize);
    grid->addWidget(view, 0, c, Qt::AlignHCenter);
    option(name)->setParent(frame);
    grid->addWidget(option(name), 1, c++, Qt::AlignHCenter);
  }
  moveCodeLabel(codeLabel, frame);
  return grid;
}

void FrmShuju::buildStatorPage() {
  QWidget* page = addPage(FromUtf8(InputWindowTexts::pages[2]));
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(8, 8, 8, 6);
  auto* frame = new QGroupBox(FromUtf8(EnumTable<StatorSlotShape>::frame), page);
  frame->setObjectName(QStringLiteral("FraDingzipan"));
  pageLayout->addWidget(frame);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addLayout(sketchRow({{Sketch::StatorPear, "OptDinglx"},
                                    {Sketch::StatorFlatBottom, "OptDingpd"},
                                    {Sketch::StatorOpen, "OptDingPK"},
                                    {Sketch::StatorOblique, "OptDingXK"}},
                                   "Lblding", frame));
  frameLayout->addLayout(boxRows({{"Txths0", "Txths1", "Txths2", "Txtbs2"},
                                  {"Txtb01", "Txtbs1", "Txtrs", "Txtbs"}},
                                 frame));
  frameLayout->addStretch(1);
}

void FrmShuju::buildRotorPage() {
  QWidget* page = addPage(QStringLiteral("&4转子槽形1"));
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(8, 8, 8, 6);
  singleCageFrame_ = new QGroupBox(FromUtf8(EnumTable<RotorSlotShape>::frame), page);
  remember(QStringLiteral("FrmZhuanzipan"), singleCageFrame_);
  pageLayout->addWidget(singleCageFrame_);
  QGroupBox* frame = singleCageFrame_;
  auto* frameLayout = new QVBoxLayout(frame);

  // One sketch serves the three T-family options; showEnabling switches its picture between T,
  // knife and half-T.
  imgTU_ = new SketchView(Sketch::RotorT, frame);
  remember(QStringLiteral("ImgTU"), imgTU_);
  auto* row = new QHBoxLayout;
  auto column = [&](QWidget* sketch, std::initializer_list<const char*> names) {
    auto* col = new QVBoxLayout;
    sketch->setMinimumSize(kSketchSize);
    col->addWidget(sketch, 0, Qt::AlignHCenter);
    for (const char* name : names) {
      option(name)->setParent(frame);
      col->addWidget(option(name));
    }
    col->addStretch(1);
    row->addLayout(col);
  };
  column(new SketchView(Sketch::RotorPear, frame), {"OptZhuanlx"});
  column(new SketchView(Sketch::RotorOblique, frame), {"OptZhuanXK"});
  column(new SketchView(Sketch::RotorFlatBottom, frame), {"OptZhuanpd"});
  column(imgTU_, {"OptZhuanTx(0)", "OptZhuanTx(1)", "OptZhuanTx(2)"});
  column(new SketchView(Sketch::RotorRound, frame), {"OptZhuanyx"});
  moveCodeLabel("Lblzhuan", frame);
  frameLayout->addLayout(row);
  frameLayout->addLayout(boxRows({{"Txthr0", "Txthr1", "Txthr2", "Txtb02", "Txtr1", "Txtr2"},
                                  {"Txtbr1", "Txtbr2", "Txtbr3", "Txtbr4", "Txthr3"}},
                                 frame));
  frameLayout->addWidget(new QLabel(FromUtf8(InputWindowTexts::rotorSlotNote), frame));
  frameLayout->addStretch(1);
}

void FrmShuju::buildDoubleCagePage() {
  QWidget* page = addPage(QStringLiteral("&5转子槽形2"));
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(8, 8, 8, 6);
  auto* frame = new QGroupBox(page);
  remember(QStringLiteral("FraShuang"), frame);
  pageLayout->addWidget(frame);
  auto* frameLayout = new QVBoxLayout(frame);

  const InputControlInfo* tickInfo = InputWindowModel::FindControl(kDoubleCageTick);
  // Without a model entry for the tick, its caption falls back to the tick's own name.
  tick_ = new QCheckBox(FromUtf8(tickInfo ? tickInfo->caption : kDoubleCageTick), frame);
  remember(FromUtf8(kDoubleCageTick), tick_);
  // Ticking writes "1" or "0" to the double-cage column, then lets the model decide whether the
  // single-cage frame stays enabled.
  connect(tick_, &QCheckBox::clicked, this, [this](bool ticked) {
    if (syncing_) return;
    writeColumn(std::string(kDoubleCageColumn), ticked ? "1" : "0");
    setDoubleCageFrame(ticked);
  });
  frameLayout->addWidget(tick_);

  frameLayout->addLayout(sketchRow({{Sketch::CagePearSingleDouble, "OptShuanDanli"},
                                    {Sketch::CagePearDouble, "OptShuanli"},
                                    {Sketch::CageRoundSingleDouble, "OptShuanDanYuan"},
                                    {Sketch::CageRoundDouble, "OptShuanYuan"}},
                                   "Label2", frame));
  frameLayout->addLayout(boxRows({{"Txtb02s", "Txtr0s", "Txtr1s", "Txtr2s"},
                                  {"Txth0s", "Txth1s", "Txthr2s"}},
                                 frame));
  frameLayout->addStretch(1);
}

void FrmShuju::buildSettingsPage() {
  QWidget* page = addPage(QStringLiteral("&6参数设置"));
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(8, 8, 8, 6);

  auto* limits = new QGroupBox(FrameCaption("Frame4"), page);
  auto* limitsLayout = new QVBoxLayout(limits);
  limitsLayout->addLayout(boxRows({{"TxtTmax"}, {"TxtNn"}}, limits));
  auto* heat = new QGroupBox(FrameCaption("Frame3"), limits);
  auto* heatLayout = new QVBoxLayout(heat);
  heatLayout->addLayout(boxRows({{"TxtAmmn"}, {"TxtAJ"}}, heat));
  auto* start = new QGroupBox(FrameCaption("FraQ"), limits);
  auto* startLayout = new QVBoxLayout(start);
  startLayout->addLayout(boxRows({{"TxtIst"}, {"TxtTst"}}, start));
  limitsLayout->addWidget(heat);
  limitsLayout->addWidget(start);
  limitsLayout->addStretch(1);

  auto* form = new QGroupBox(FrameCaption("Frame6"), page);
  auto* formLayout = new QVBoxLayout(form);
  formLayout->addWidget(optionFrame(FrameCaption("Frame2"),
                                    {"OptDanLian", "OptDanJiao", "OptDanTong", "OptShuanDie"},
                                    "LblraoTy", form));
  formLayout->addWidget(optionFrame(FrameCaption("Frame5"), {"OptStar", "OptSJiao"},
                                    "Lbljie", form));
  formLayout->addWidget(optionFrame(FrameCaption("Frame11"),
                                    {"OptXiangdaiSix", "OptXiangdaiOther"}, "LblXiangdai", form));
  formLayout->addStretch(1);

  auto* third = new QVBoxLayout;
  auto* core = new QGroupBox(FrameCaption("Frame7"), page);
  auto* coreGrid = new QGridLayout(core);
  coreGrid->addLayout(boxRows({{"TxtKfe"}}, core), 0, 0, 1, 4);
  coreGrid->addWidget(new QLabel(FromUtf8(DesignDataWindowTexts::stackRange), core), 1, 0, 1, 4);
  int column = 0;
  // TxtL1 and TxtL2 share row 2, with caption and box alternating over columns 0–3.
  for (const char* name : {"TxtL1", "TxtL2"}) {
    QLineEdit* edit = makeBox(name, core);
    auto* caption = new QLabel(FromUtf8(DatabaseWindowModel::FindControl(name)->caption), core);
    caption->setBuddy(edit);
    coreGrid->addWidget(caption, 2, column++);
    coreGrid->addWidget(edit, 2, column++);
  }
  third->addWidget(core);

  auto* prices = new QGroupBox(FrameCaption("Frame8"), page);
  auto* pricesLayout = new QVBoxLayout(prices);
  pricesLayout->addLayout(boxRows({{"TxtJAZhuan"}}, prices));
  // One price basis: its options, each with its box and unit beside it.
  auto priceFrame = [&](const QString& caption, const char* codeLabel,
                        std::initializer_list<std::array<const char*, 2>> rows) {
    auto* frame = new QGroupBox(caption, prices);
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    int r = 0;
    for (const auto& [name, boxName] : rows) {
      option(name)->setParent(frame);
      grid->addWidget(option(name), r, 0);
      grid->addWidget(makeBox(boxName, frame), r, 1);
      grid->addWidget(new QLabel(FromUtf8(DatabaseWindowModel::FindControl(boxName)->unit), frame), r++, 2);
    }
    moveCodeLabel(codeLabel, frame);
    pricesLayout->addWidget(frame);
  };
  priceFrame(FrameCaption("Frame9"), "LblPianjia",
             {{"OptPianZ", "TxtJAPianZ"}, {"OptPianP", "TxtJAPianP"}});
  priceFrame(FrameCaption("Frame10"), "LblRaojia",
             {{"OptTongZ", "TxtJATongZ"}, {"OptTongL", "TxtJATongL"}});
  third->addWidget(prices);
  third->addStretch(1);

  auto* winding = new QGroupBox(FrameCaption("Frame1"), page);
  auto* windingLayout = new QVBoxLayout(winding);
  windingLayout->addLayout(boxRows({{"TxtZhiLu"}, {"TxtBing"}, {"TxtManlv"}}, winding));
  // The two options go straight into the winding frame together with their code label LblQibaof.
  for (const char* name : {"OptQi", "OptNai"}) {
    option(name)->setParent(winding);
    windingLayout->addWidget(option(name));
  }
  moveCodeLabel("LblQibaof", winding);
  windingLayout->addLayout(boxRows({{"TxtTong"}}, winding));
  windingLayout->addStretch(1);

  row->addWidget(limits);
  row->addWidget(form);
  row->addLayout(third);
  row->addWidget(winding);
}

void FrmShuju::buildSheetPage() {
  QWidget* page = addPage(QStringLiteral("&7计算单"));
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(8, 8, 8, 6);
  auto* values = new QGroupBox(FrameCaption("Frame12"), page);
  auto* valuesLayout = new QVBoxLayout(values);
  valuesLayout->addLayout(boxRows({{"TxtLsuan", "TxtDmsuan", "TxtZasuan", "TxtKp1", "TxtKd1"}}, values));
  pageLayout->addWidget(values);

  auto* title = new QLabel(FromUtf8(DatabaseWindowModel::FindControl("TxtQDan")->caption), page);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  pageLayout->addWidget(title, 0, Qt::AlignHCenter);

  auto* sheet = new QPlainTextEdit(page);
  remember(QStringLiteral("TxtQDan"), sheet);
  title->setBuddy(sheet);
  sheet->setLineWrapMode(QPlainTextEdit::NoWrap);
  sheet->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  sheet->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  sheet->setTabChangesFocus(true);
  // The sheet's columns line up only in a font of fixed width.
  sheet->setFont(SheetFont(10));
  // The sheet's base is set to white explicitly, whatever the style gives.
  QPalette white = sheet->palette();
  white.setColor(QPalette::Base, Qt::white);
  sheet->setPalette(white);
  // As with the comment box, syncing_ keeps showRecord's setPlainText from writing the sheet
  // column back.
  connect(sheet, &QPlainTextEdit::textChanged, this, [this, sheet] {
    if (!syncing_) writeColumn(std::string(kSheetColumn), ForStore(sheet->toPlainText()));
  });
  pageLayout->addWidget(sheet, 1);
}

void FrmShuju::buildButtons() {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  // The model's captions, left to right.
  auto add = [&](const char* name, auto handler) {
    auto* b = new QPushButton(FromUtf8(DatabaseWindowModel::FindControl(name)->caption), this);
    remember(QString::fromLatin1(name), b);
    b->setAutoDefault(true);  // Enter on a focused button presses it
    connect(b, &QPushButton::clicked, this, handler);
    row->addWidget(b);
  };
  add("Cmd1(0)", [this] { Cmd1_Click(0); });
  add("Cmd1(1)", [this] { Cmd1_Click(1); });
  add("Cmd1(2)", [this] { Cmd1_Click(2); });
  add("Cmd1(3)", [this] { Cmd1_Click(3); });
  add("Cmd1(6)", [this] { Cmd1_Click(6); });
  add("Cmd1(4)", [this] { Cmd1_Click(4); });
  add("Cmd1(5)", [this] { Cmd1_Click(5); });
  add("Command3", [this] { Command3_Click(); });
  add("Command1", [this] { Command1_Click(); });
  add("Command7", [this] { Command7_Click(); });
  add("Command2", [this] { Command2_Click(); });
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

// ---------------------------------------------------------------- access

QWidget* FrmShuju::control(const QString& name) const { return controls_.value(name); }

QLineEdit* FrmShuju::box(const QString& name) const { return boxes_.value(name); }

QAbstractButton* FrmShuju::button(const QString& name) const {
  return qobject_cast<QAbstractButton*>(control(name));
}

// An empty string when the name is unknown or not a label.
QString FrmShuju::code(const QString& codeLabel) const {
  auto* label = qobject_cast<QLabel*>(control(codeLabel));
  return label ? label->text() : QString();
}

// Builds a record from the widgets rather than the store, so unsaved edits are included. Line
// edits are taken as typed and multi-line texts back in CR LF. The tick is written as "1" or "0",
// and each group's column gets the model's selected code. A column whose control is neither kind
// of edit keeps the record's initial value.
MotorDesignRecord FrmShuju::shownDesign() const {
  MotorDesignRecord record;
  for (size_t i = 0; i < kRecordColumns.size(); ++i) {
    const QWidget* w = control(FromUtf8(kRecordColumns[i].control));
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) record.SetValueAt(i, S(edit->text()));
    else if (auto* text = qobject_cast<const QPlainTextEdit*>(w)) record.SetValueAt(i, ForStore(text->toPlainText()));
  }
  record.SetValue(kDoubleCageColumn, tick_->isChecked() ? "1" : "0");
  for (const OptionGroup& group : groups_)
    record.SetValue(columnOf(group), std::string(model_->SelectedCode(group.index)));
  return record;
}

// ---------------------------------------------------------------- options

void FrmShuju::onOptionClicked(OptionGroup& group, int index) {
  if (syncing_) return;
  // A click on the option already chosen runs nothing.
  select(group, index, Origin::User);
}

void FrmShuju::select(OptionGroup& group, int index, Origin origin) {
  const CodedGroupInfo& info = DatabaseWindowModel::Groups()[size_t(group.index)];
  // SelectOption answers whether the choice ran. The radios are redrawn from the model either way,
  // so a choice that did not run shows the model's selection again.
  const bool ran = model_->SelectOption(info.options[size_t(index)]);
  showChoice(group);
  if (!ran) return;
  // A stored resistivity stays; a choice made here brings its preset.
  if (origin == Origin::User && info.column == EnumTable<RotorConstruction>::column) {
    const QString preset = FromUtf8(model_->RotorConstructionPreset());
    box(QStringLiteral("TxtAl"))->setText(preset);
    writeColumn(std::string(kRecordColumns[*RecordColumnOfControl("TxtAl")].column), S(preset));
  }
  showEnabling();
  // The label takes the new code before the column is written from it, so the label and the record
  // agree.
  group.label->setText(FromUtf8(info.codes[size_t(index)]));
  writeColumn(columnOf(group), S(group.label->text()));
}

// With no selection (−1) every radio is unchecked. An exclusive QButtonGroup does not let its
// checked button be unchecked, so exclusivity is off for that moment.
void FrmShuju::showChoice(OptionGroup& group) {
  const int selected = model_->Selected(group.index);
  if (selected >= 0) {
    group.options[size_t(selected)]->setChecked(true);
    return;
  }
  group.buttons->setExclusive(false);
  for (QRadioButton* radio : group.options) radio->setChecked(false);
  group.buttons->setExclusive(true);
}

void FrmShuju::showLoadedChoice(OptionGroup& group) {
  showChoice(group);
  // Used at construction, where the model made the default selection; applyCode goes the other
  // way, from a stored code to the model.
  group.label->setText(FromUtf8(model_->SelectedCode(group.index)));
}

std::string FrmShuju::columnOf(const OptionGroup& group) {
  return std::string(DatabaseWindowModel::Groups()[size_t(group.index)].column);
}

void FrmShuju::applyCode(OptionGroup& group, const std::string& code) {
  group.label->setText(FromUtf8(code));
  model_->ApplyCode(group.index, code);
  showChoice(group);
}

void FrmShuju::showEnabling() {
  for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it)
    it.value()->setEnabled(model_->IsEnabled(S(it.key())));
  const int picture = model_->TFamilyPicture();
  // A picture index outside 0..2 leaves the sketch as it is.
  constexpr Sketch kTFamily[] = {Sketch::RotorT, Sketch::RotorKnife, Sketch::RotorHalfT};
  if (picture >= 0 && picture < 3) imgTU_->setSketch(kTFamily[picture]);
}

void FrmShuju::setDoubleCageFrame(bool ticked) {
  model_->SetDoubleCage(ticked);
  singleCageFrame_->setEnabled(model_->IsEnabled(kSingleCageFrame));
}

// ---------------------------------------------------------------- record

void FrmShuju::writeColumn(const std::string& column, const std::string& value) {
  // A value reaches the store only when it differs from the current record's, so retyping the same
  // text passes nothing on.
  if (database_->Current().Value(column) != value) database_->SetValue(column, value);
}

void FrmShuju::showRecord() {
  const MotorDesignRecord& record = database_->Current();
  // syncing_ is saved and restored rather than cleared, so a showRecord nested in another sync
  // leaves the outer one guarded.
  const bool wasSyncing = syncing_;
  syncing_ = true;
  for (size_t i = 0; i < kRecordColumns.size(); ++i) {
    const RecordColumnInfo& info = kRecordColumns[i];
    const std::string& value = record.ValueAt(i);
    QWidget* w = control(FromUtf8(info.control));
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      ShowText(edit, FromUtf8(value));
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
      text->setPlainText(ForDisplay(value));
    }
  }
  // Without a current record, Value decides what the tick, the codes and the boxes show.
  const bool ticked = Ticked(record.Value(kDoubleCageColumn));
  tick_->setChecked(ticked);
  setDoubleCageFrame(ticked);
  // Each code label shows its code, which selects the option it stands for.
  for (OptionGroup& group : groups_) applyCode(group, record.Value(columnOf(group)));
  showEnabling();
  syncing_ = wasSyncing;
}

void FrmShuju::showRecordStatus() {
  if (!database_->IsOpen()) return;
  const long long count = database_->RecordCount();
  // RecordStatusTexts turns the count and position into the two label texts. While adding, the
  // model is told so and the buttons follow.
  const auto [total, position] = RecordStatusTexts(count, database_->AbsolutePosition());
  lblzo_->setText(FromUtf8(total));
  lblno_->setText(FromUtf8(position));
  model_->ShowRecordCount(count);
  if (database_->IsAdding()) model_->StartAdding();
  showButtons();
}

void FrmShuju::confirmRecordChange(MoveReason reason, bool& changed, bool& cancel) {
  // Only the four moves, add-new and unload ask first. For any other reason the store writes the
  // edits without a question, and only a new record's codes are completed.
  switch (reason) {
    case MoveReason::MoveFirst:
    case MoveReason::MovePrevious:
    case MoveReason::MoveNext:
    case MoveReason::MoveLast:
    case MoveReason::AddNew:
    case MoveReason::Unload:
      break;
    default:
      // The store writes the edits without asking.
      if (changed) completeNewRecordCodes();
      return;
  }
  try {
    if (changed) {
      // Yes completes the new record's codes and lets the store write. No clears changed so the
      // edits are dropped. Dismissal cancels the move.
      switch (Dialogs().askBeforeDiscarding(this, kChangeQuestion)) {
        case Answer::Yes: completeNewRecordCodes(); break;
        case Answer::No: changed = false; break;
        case Answer::Dismissed:
          // Neither stored nor dropped: the record stays, edits and all.
          cancel = true;
          return;
      }
    }
    showRecordStatus();
  } catch (const std::exception&) {
    // The move goes on whatever the handler made of it.
  }
}

// Only while adding. For each column the model names, both the matching group's hidden label and
// the store get the code the group shows.
void FrmShuju::completeNewRecordCodes() {
  if (!database_->IsAdding()) return;
  // A new record starts with empty codes while these groups still show a
  // choice; it is stored with the choice it shows.
  for (const auto& [column, code] : model_->NewRecordCodes(database_->Current())) {
    for (OptionGroup& group : groups_)
      if (columnOf(group) == column) group.label->setText(FromUtf8(code));
    database_->SetValue(column, std::string(code));
  }
}

void FrmShuju::showButtons() {
  // Every button the model lists must exist in controls_; button() would return null otherwise.
  for (const DatabaseControlInfo& info : DatabaseWindowModel::Controls())
    if (info.kind == InputControlKind::Button)
      button(FromUtf8(info.control))->setEnabled(model_->IsEnabled(info.control));
}

// ---------------------------------------------------------------- activation

void FrmShuju::onFocusWindowChanged(QWindow* now) {
  // focusBefore_ follows every change, including those to other windows, so from is the window
  // focus just left.
  QWindow* from = focusBefore_;
  focusBefore_ = now;
  if (!now || now != windowHandle() || !isVisible()) return;
  // Coming back from a message box of this window, or from another
  // program, is no new activation.
  const bool fromOtherWindow = from && from != now && from->modality() == Qt::NonModal;
  // The first activation, and any return from a non-modal window of this program, run activate().
  // Return from a modal box does nothing. Return from another program, where from is null, only
  // follows the file quietly.
  if (activatedOnce_ && !fromOtherWindow) {
    if (!from) followTheFile();
    return;
  }
  activatedOnce_ = true;
  activate();
}

void FrmShuju::activate() {
  try {
    if (!database_->IsOpen()) throw std::runtime_error("no record set");
    // The read-only notice appears once in the window's life.
    if (database_->ReadOnly() && !readOnlyNoticeShown_) {
      readOnlyNoticeShown_ = true;
      Dialogs().message(this, FromUtf8(database_->ReadOnlyNotice()), MessageIcon::Information);
    }
    // Each way reads the file again: records another program added or
    // deleted meanwhile count from here on.
    if (const auto mark = database_->Mark()) {
      // The move to the last record meets the shown record's edits first.
      if (!said(database_->MoveLast())) return;
      // A record another program deleted meanwhile cannot be shown again:
      // the window says so and the last record stays.
      said(database_->GoToMark(*mark));
      // A failure of GoToMark itself has already been told by said. Only a missing current record
      // afterwards ends in the activation-failed message.
      if (!database_->HasCurrent()) throw std::runtime_error("mark");
      return;
    }
    // No stored record shown: the table was empty, or a record is being added.
    if (!said(database_->Refresh())) return;
    // For an empty table in a writable file, the user is told and a new record is started; the
    // flag lets a later file with records displace it. An empty read-only table only stays empty.
    if (database_->RecordCount() != 0) {
      // A record being added and typed into stays, with the file's count
      // beside it; an untouched one gives way to the last record the file
      // holds now.
      if (newRecordStays()) showRecordStatus();
      else said(database_->MoveLast());
    } else if (!database_->ReadOnly()) {
      Dialogs().message(this, kNoRecordsMessage);
      if (said(database_->AddNew())) emptyTableRecord_ = true;
    }
  } catch (const std::exception&) {
    // Any failure here, including the two thrown above, ends in this one message.
    Dialogs().message(this, kActivationFailedMessage);
  }
}

void FrmShuju::followTheFile() {
  // Quietly: no question and no message, only what the file holds now.
  if (!database_->IsOpen() || !database_->Refresh()) return;
  // An untouched new record started for an empty table gives way to the file's last record.
  // Anything else only updates the count labels.
  if (database_->IsAdding() && database_->RecordCount() != 0 && !newRecordStays())
    said(database_->MoveLast());
  else
    showRecordStatus();
}

bool FrmShuju::newRecordStays() const {
  // The new record an empty table started, while nothing is typed into it,
  // gives way to records stored meanwhile; one the user asked for stays.
  return database_->IsAdding() && (!emptyTableRecord_ || database_->Changed());
}

// Returns result.ok so calls can chain. A failure not from the file, such as a move with nowhere
// to go, is silent.
bool FrmShuju::said(const StoreResult& result) {
  // A move with nowhere to go ends silently; what the file refused is told.
  if (!result.ok && result.fromFile) Dialogs().message(this, FromUtf8(result.error), MessageIcon::Exclamation);
  return result.ok;
}

// ---------------------------------------------------------------- buttons

void FrmShuju::Cmd1_Click(int index) {
  MotorDatabase& db = *database_;
  switch (index) {
    case 0: said(db.MoveFirst()); break;
    case 1:
      // A previous past the first record leaves the store at BOF; moving to the first keeps a
      // record shown. The next button does the same at EOF with the last record.
      if (said(db.MovePrevious()) && db.Bof()) said(db.MoveFirst());
      break;
    case 2:
      if (said(db.MoveNext()) && db.Eof()) said(db.MoveLast());
      break;
    case 3: said(db.MoveLast()); break;
    // A record the user asked to add is not the empty table's, so later activations keep it. Focus
    // goes to TxtNo for the first entry.
    case 4:
      if (!said(db.AddNew())) return;
      emptyTableRecord_ = false;
      model_->StartAdding();
      showButtons();
      box(QStringLiteral("TxtNo"))->setFocus();
      break;
    case 5: {
      if (!db.HasCurrent()) return;
      if (!Dialogs().askYesNo(this, kDeleteQuestion)) return;
      // A delete the file refuses leaves the record shown, edits and all.
      if (!said(db.Delete())) return;
      // After the delete the store moves to the last record, and again if it stands at EOF. If no
      // record is current and none is being added, the table is empty.
      db.MoveLast();
      if (db.Eof()) db.MoveLast();
      if (!db.HasCurrent() && !db.IsAdding()) {
        showRecord();  // the table is empty: no record is shown
        showRecordStatus();
      }
      break;
    }
    case 6: Windows().show(window_names::kChaXun); break;
    default: break;
  }
}

void FrmShuju::Command3_Click() {
  MotorDatabase& db = *database_;
  // With the store closed, or neither a current record nor one being added, there is nothing to
  // store.
  if (!db.IsOpen() || (!db.HasCurrent() && !db.IsAdding())) return;
  completeNewRecordCodes();
  // A failed store keeps the edits in the window, so that nothing typed is lost.
  if (!said(db.StoreCurrent())) return;
  // After a successful store, the window moves to the last record.
  said(db.MoveLast());
}

// Copies the record as shown, unsaved edits included, into the input window's model and the
// session. On success the design-data window shows the loaded settings, the input window appears,
// and this window unloads. Unloading closes the store, which may still ask about the edits.
void FrmShuju::Command1_Click() {
  try {
    const MotorDesignRecord shown = shownDesign();
    FrmInData* input = InputWindow();
    if (!input) return;
    const LoadOutcome outcome = LoadRecordIntoDesign(shown, input->model(), Session());
    if (!outcome.loaded) {
      Dialogs().message(this, FromUtf8(outcome.message), MessageIcon::Exclamation);
      return;
    }
    // The settings are loaded now; the design-data window shows them (a
    // design the copy put out of use has left its picture then).
    if (auto* you = Windows().window<FrmYou>(window_names::kYou)) you->showSettings();
    Windows().show(window_names::kInData);
    unloadWindow();
  } catch (const std::exception&) {
    // The windows keep what was copied; this window stays open.
  }
}

void FrmShuju::Command7_Click() { ShowHelpTopics(this); }

void FrmShuju::Command2_Click() { unloadWindow(); }

// True when closed or never opened. False keeps the window open: silently when the change question
// was dismissed, with a message for an error.
bool FrmShuju::closeStore() {
  if (!database_->IsOpen()) return true;
  const StoreResult closed = database_->Close();
  if (closed) return true;
  if (closed.cancelled) return false;  // the change question was dismissed
  Dialogs().message(this, FromUtf8(closed.error), MessageIcon::Exclamation);
  return false;
}

// A window loaded through the registry is unloaded there, so the registry forgets it. Any other
// window hides and is deleted once the event loop runs.
bool FrmShuju::unloadWindow() {
  if (!closeStore()) return false;
  if (Windows().loadedWindow(window_names::kShuju) == this) {
    Windows().unload(window_names::kShuju);
  } else {
    hide();
    deleteLater();
  }
  return true;
}

void FrmShuju::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open when the store would not close.
  if (!closeStore()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void FrmShuju::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Centred on the first show only.
  if (centred_) return;
  centred_ = true;
  CentreOnScreen(this);
}

// ---------------------------------------------------------------- registry

QString DatabaseFolder() {
  // A non-empty override wins over the program folder; setting it to empty goes back to the
  // program folder.
  return FolderOverride().isEmpty() ? ProgramFolder() : FolderOverride();
}

void SetDatabaseFolder(const QString& folder) { FolderOverride() = folder; }

FrmShuju* DatabaseWindow() { return Windows().window<FrmShuju>(window_names::kShuju); }

void RegisterDatabaseWindows() {
  // The factory reads DatabaseFolder each time it makes the window, so a folder change applies
  // from the next load on.
  Windows().add(window_names::kShuju, [] { return new FrmShuju(DatabaseFolder()); });
  Windows().add(window_names::kChaXun, [] { return new FrmChaXun; });
}

}  // namespace merivant::gui
