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
#include <QVBoxLayout>
#include <array>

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

const QString kErrorTitle = QStringLiteral("错误");

// Summaries run to 17 lines (double cage); the picture holds them all.
constexpr int kSummaryLines = 17;

// Options of one group in the order of their enumerators.
const std::array<const char*, 4> kWindingTypeOptions{"OptDanLian", "OptDanJiao", "OptDanTong",
                                                     "OptShuanDie"};
const std::array<const char*, 2> kConnectionOptions{"OptStar", "OptSJiao"};
const std::array<const char*, 2> kPhaseBeltOptions{"OptXiangdaiSix", "OptXiangdaiOther"};
const std::array<const char*, 2> kWireKindOptions{"OptQi", "OptNai"};
const std::array<const char*, 2> kLaminationPriceOptions{"OptPianZ", "OptPianP"};
const std::array<const char*, 2> kConductorPriceOptions{"OptTongZ", "OptTongL"};

// Tab, and Enter through the key filters, walk the controls in this order.
const char* const kFocusOrder[] = {
    "TxtTmax", "TxtNn", "TxtAmmn", "TxtAJ", "TxtIst", "TxtTst", "TxtKfe", "TxtL1", "TxtL2",
    "TxtJAZhuan", "TxtJAPianZ", "TxtJAPianP", "TxtJATongZ", "TxtJATongL", "TxtZhiLu", "TxtBing",
    "TxtManlv", "TxtTong", "CmdST", "SSTab1", "TxtLsuan", "TxtDmsuan", "TxtZasuan", "TxtKp1",
    "TxtKd1", "Command3", "Command2", "Command4", "CmdOK", "CmdBack", "CmdShuJu", "CmdHelp",
    "Command6", "Command1", "CmdEnd", "OptQi", "OptNai", "OptTongL", "OptTongZ", "OptPianP",
    "OptPianZ", "OptXiangdaiOther", "OptXiangdaiSix", "OptStar", "OptSJiao", "OptDanLian",
    "OptDanTong", "OptDanJiao", "OptShuanDie", "Picture1"};

void SetRed(QLabel* label) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, Qt::red);
  label->setPalette(p);
}

QLabel* Caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

QGroupBox* Frame(const char* name, const QString& caption, QWidget* parent) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(QString::fromLatin1(name));
  return frame;
}

template <class Enum, size_t N>
void ShowGroup(const FrmYou& window, const std::array<const char*, N>& names,
               const std::optional<Enum>& chosen) {
  for (size_t i = 0; i < N; ++i) {
    auto* option = qobject_cast<QRadioButton*>(window.control(QString::fromLatin1(names[i])));
    ShowSelected(option, chosen && size_t(*chosen) == i);
  }
}

MainWindow* LoadedMainWindow() {
  return qobject_cast<MainWindow*>(Windows().loadedWindow(window_names::kMain));
}

}  // namespace

RunScope::RunScope(const QList<QWidget*>& disable, QList<QWidget*> live)
    : guard_(std::move(live)) {
  for (QWidget* w : disable) {
    if (!w || !w->isEnabled()) continue;
    w->setEnabled(false);
    disabled_.append(w);
  }
}

RunScope::~RunScope() {
  for (const QPointer<QWidget>& w : disabled_)
    if (w) w->setEnabled(true);
}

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
  tabs_->addTab(buildSettingsTab(), QStringLiteral("参数设置 及 自动设计"));
  tabs_->addTab(buildManualTab(), QStringLiteral("模拟手工设计 及 校算性能"));
  tabs_->tabBar()->installEventFilter(this);
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (mirroring_ || inTabEntry_) return;
    session_.settings.currentTab = index;
    runTabOneEntry();
  });
  connect(tabs_, &QTabWidget::tabBarClicked, this, [this] { runTabOneEntry(); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, Twips(90));
  layout->setSpacing(Twips(90));
  layout->addWidget(tabs_);
  layout->addLayout(buildButtonRow());
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The frames sit close together, as on a dialog of fixed size.
  for (QLayout* l : findChildren<QLayout*>()) l->setSpacing(Twips(45));
  for (QGroupBox* frame : findChildren<QGroupBox*>())
    if (QLayout* l = frame->layout()) l->setContentsMargins(Twips(90), Twips(45), Twips(90), Twips(60));

  wireOptions();
  setFocusOrder();

  // Loading the window: the defaults, unless a recalculation has written the
  // settings already.
  EnsureDesignSettingsLoaded(session_);
  showSettings();
  tabs_->setCurrentIndex(0);
}

FrmYou::~FrmYou() { releaseSettings(); }

QWidget* FrmYou::buildSettingsTab() {
  auto* page = new QWidget;
  auto* columns = new QHBoxLayout;
  columns->setSpacing(Twips(60));

  // Left column: the note and the performance limits.
  auto* left = new QVBoxLayout;
  auto* note = new QLabel(
      QStringLiteral("    即使不进行自动设计，右边的参数和选项也要正确设置。您也可以全部采用默认值。"),
      page);
  note->setObjectName(QStringLiteral("Label8"));
  note->setWordWrap(true);
  note->setFixedWidth(Twips(2200));
  SetRed(note);
  left->addWidget(note);

  QGroupBox* limits = Frame("Frame4", QStringLiteral("性能指标要求"), page);
  auto* limitsLayout = new QVBoxLayout(limits);
  auto* limitsNote = new QLabel(QStringLiteral("改效率、功因请到上一步"), limits);
  limitsNote->setObjectName(QStringLiteral("Label76"));
  SetRed(limitsNote);
  limitsLayout->addWidget(limitsNote);
  auto* topGrid = new QGridLayout;
  topGrid->addWidget(Caption(QStringLiteral("最大转矩大于"), limits), 0, 0);
  topGrid->addWidget(makeBox("TxtTmax", limits), 0, 1);
  topGrid->addWidget(Caption(QStringLiteral("倍"), limits), 0, 2);
  topGrid->addWidget(Caption(QStringLiteral("额定转速大于"), limits), 1, 0);
  topGrid->addWidget(makeBox("TxtNn", limits), 1, 1);
  topGrid->addWidget(Caption(QStringLiteral("rpm"), limits), 1, 2);
  limitsLayout->addLayout(topGrid);

  QGroupBox* heat = Frame("Frame3", QStringLiteral("发热相关"), limits);
  auto* heatGrid = new QGridLayout(heat);
  const QString densityTip = QStringLiteral("电流密度大，发热量大；但温升是发热与散热平衡的结果。");
  const QString loadTip = QStringLiteral("热负荷大，发热量大；但温升是发热与散热平衡的结果。");
  QLabel* densityLabel = Caption(QStringLiteral("电流密度小于"), heat);
  densityLabel->setToolTip(densityTip);
  QLineEdit* density = makeBox("TxtAmmn", heat);
  density->setToolTip(densityTip);
  QLabel* loadLabel = Caption(QStringLiteral("热负荷小于"), heat);
  loadLabel->setToolTip(loadTip);
  QLineEdit* load = makeBox("TxtAJ", heat);
  load->setToolTip(loadTip);
  heatGrid->addWidget(densityLabel, 0, 0);
  heatGrid->addWidget(density, 0, 1);
  heatGrid->addWidget(Caption(QStringLiteral("A/mm"), heat), 0, 2);
  heatGrid->addWidget(loadLabel, 1, 0);
  heatGrid->addWidget(load, 1, 1);
  limitsLayout->addWidget(heat);

  QGroupBox* start = Frame("FraQ", QStringLiteral("起动性能"), limits);
  auto* startGrid = new QGridLayout(start);
  startGrid->addWidget(Caption(QStringLiteral("起动电流小于"), start), 0, 0);
  startGrid->addWidget(makeBox("TxtIst", start), 0, 1);
  startGrid->addWidget(Caption(QStringLiteral("A"), start), 0, 2);
  startGrid->addWidget(Caption(QStringLiteral("起动转矩大于"), start), 1, 0);
  startGrid->addWidget(makeBox("TxtTst", start), 1, 1);
  startGrid->addWidget(Caption(QStringLiteral("倍"), start), 1, 2);
  limitsLayout->addWidget(start);
  left->addWidget(limits);
  left->addStretch();
  columns->addLayout(left);

  // Second column: the winding form.
  QGroupBox* form = Frame("Frame6", QStringLiteral("绕组型式"), page);
  auto* formLayout = new QVBoxLayout(form);
  QGroupBox* type = Frame("Frame2", QStringLiteral("分布型式"), form);
  auto* typeLayout = new QVBoxLayout(type);
  typeLayout->addWidget(makeOption("OptDanLian", QStringLiteral("单层链式绕组"), type));
  typeLayout->addWidget(makeOption("OptDanJiao", QStringLiteral("单层交叉绕组"), type));
  typeLayout->addWidget(makeOption("OptDanTong", QStringLiteral("单层同心绕组"), type));
  typeLayout->addWidget(makeOption("OptShuanDie", QStringLiteral("双层叠绕组"), type));
  formLayout->addWidget(type);
  QGroupBox* connection = Frame("Frame5", QStringLiteral("连接型式"), form);
  auto* connectionLayout = new QVBoxLayout(connection);
  connectionLayout->addWidget(makeOption("OptStar", QStringLiteral("星形(Y)连接"), connection));
  connectionLayout->addWidget(makeOption("OptSJiao", QStringLiteral("三角形连接"), connection));
  formLayout->addWidget(connection);
  QGroupBox* belt = Frame("Frame11", QStringLiteral("相带型式"), form);
  auto* beltLayout = new QVBoxLayout(belt);
  beltLayout->addWidget(makeOption("OptXiangdaiSix", QStringLiteral("60度相带"), belt));
  beltLayout->addWidget(makeOption("OptXiangdaiOther", QStringLiteral("其他相带"), belt));
  formLayout->addWidget(belt);
  formLayout->addStretch();
  columns->addWidget(form);

  // Third column: core data and prices.
  auto* third = new QVBoxLayout;
  QGroupBox* core = Frame("Frame7", QStringLiteral("铁心参数"), page);
  auto* coreGrid = new QGridLayout(core);
  coreGrid->addWidget(Caption(QStringLiteral("铁心叠压系数"), core), 0, 0, 1, 3);
  coreGrid->addWidget(makeBox("TxtKfe", core), 0, 3);
  coreGrid->addWidget(Caption(QStringLiteral("定转子叠厚范围(厘米)"), core), 1, 0, 1, 4);
  coreGrid->addWidget(Caption(QStringLiteral("从"), core), 2, 0);
  coreGrid->addWidget(makeBox("TxtL1", core), 2, 1);
  coreGrid->addWidget(Caption(QStringLiteral("到"), core), 2, 2);
  coreGrid->addWidget(makeBox("TxtL2", core), 2, 3);
  third->addWidget(core);

  QGroupBox* prices = Frame("Frame8", QStringLiteral("材料价格"), page);
  auto* pricesLayout = new QVBoxLayout(prices);
  auto* rotorRow = new QHBoxLayout;
  rotorRow->addWidget(Caption(QStringLiteral("转子导体"), prices));
  rotorRow->addWidget(makeBox("TxtJAZhuan", prices));
  rotorRow->addWidget(Caption(QStringLiteral("元/公斤"), prices));
  rotorRow->addStretch();
  pricesLayout->addLayout(rotorRow);
  pricesLayout->addWidget(makePriceFrame("Frame9", QStringLiteral("冲片"),
                                         {{{"OptPianZ", "按重量", "TxtJAPianZ", "元/公斤"},
                                           {"OptPianP", "按片数", "TxtJAPianP", "元/片"}}},
                                         prices));
  pricesLayout->addWidget(makePriceFrame("Frame10", QStringLiteral("绕组导体"),
                                         {{{"OptTongZ", "按重量", "TxtJATongZ", "元/公斤"},
                                           {"OptTongL", "按长度", "TxtJATongL", "元/米"}}},
                                         prices));
  third->addWidget(prices);
  third->addStretch();
  columns->addLayout(third);

  // Right column: winding parameters and the search button.
  auto* right = new QVBoxLayout;
  QGroupBox* winding = Frame("Frame1", QStringLiteral("绕组参数"), page);
  auto* windingGrid = new QGridLayout(winding);
  windingGrid->addWidget(Caption(QStringLiteral("并联支路数"), winding), 0, 0);
  windingGrid->addWidget(makeBox("TxtZhiLu", winding), 0, 1);
  windingGrid->addWidget(Caption(QStringLiteral("并绕根数"), winding), 1, 0);
  windingGrid->addWidget(makeBox("TxtBing", winding), 1, 1);
  windingGrid->addWidget(Caption(QStringLiteral("允许槽满率"), winding), 2, 0);
  windingGrid->addWidget(makeBox("TxtManlv", winding), 2, 1);
  windingGrid->addWidget(Caption(QStringLiteral("%"), winding), 2, 2);
  windingGrid->addWidget(makeOption("OptQi", QStringLiteral("漆包线"), winding), 3, 0, 1, 3);
  windingGrid->addWidget(makeOption("OptNai", QStringLiteral("耐水线"), winding), 4, 0, 1, 3);
  windingGrid->addWidget(Caption(QStringLiteral("绕组导体电阻率"), winding), 5, 0, 1, 3);
  windingGrid->addWidget(makeBox("TxtTong", winding), 6, 0);
  windingGrid->addWidget(Caption(QStringLiteral("E^-6欧*cm"), winding), 6, 1, 1, 2);
  right->addWidget(winding);
  QAbstractButton* search = makeButton("CmdST", QStringLiteral("开始计算(&S)"), page);
  search->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  search->setFixedSize(Twips(1335), Twips(735));
  right->addWidget(search, 0, Qt::AlignHCenter);
  right->addStretch();
  columns->addLayout(right);

  // Bottom line: the search's progress.
  auto* progressRow = new QHBoxLayout;
  auto* progressLabel = new QLabel(QStringLiteral("计算进度"), page);
  progressLabel->setObjectName(QStringLiteral("LblJiSuan"));
  progress_ = new QProgressBar(page);
  progress_->setObjectName(QStringLiteral("PBar1"));
  progress_->setTextVisible(false);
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

QGroupBox* FrmYou::makePriceFrame(const char* name, const QString& caption,
                                  const std::array<PriceRow, 2>& rows, QWidget* parent) {
  QGroupBox* frame = Frame(name, caption, parent);
  auto* grid = new QGridLayout(frame);
  for (int r = 0; r < 2; ++r) {
    const PriceRow& row = rows[size_t(r)];
    grid->addWidget(makeOption(row.option, QString::fromUtf8(row.caption), frame), r, 0);
    grid->addWidget(makeBox(row.box, frame), r, 1);
    grid->addWidget(Caption(QString::fromUtf8(row.unit), frame), r, 2);
  }
  return frame;
}

QWidget* FrmYou::buildManualTab() {
  auto* page = new QWidget;
  QGroupBox* values = Frame("Frame12", QStringLiteral("设定数据"), page);
  auto* row = new QHBoxLayout(values);
  row->addWidget(Caption(QStringLiteral("定转子叠厚"), values));
  row->addWidget(makeBox("TxtLsuan", values));
  row->addWidget(Caption(QStringLiteral("厘米"), values));
  row->addSpacing(Twips(120));
  row->addWidget(Caption(QStringLiteral("绕组线径"), values));
  row->addWidget(makeBox("TxtDmsuan", values));
  row->addSpacing(Twips(120));
  row->addWidget(Caption(QStringLiteral("每槽匝数"), values));
  row->addWidget(makeBox("TxtZasuan", values));
  row->addSpacing(Twips(120));
  row->addWidget(Caption(QStringLiteral("绕组节距(槽)"), values));
  row->addWidget(makeBox("TxtKp1", values));
  row->addSpacing(Twips(120));
  row->addWidget(Caption(QStringLiteral("绕组分布系数"), values));
  row->addWidget(makeBox("TxtKd1", values));
  // The iteration seeds are read by the engine but never shown.
  makeBox("TxtKe", values)->hide();
  makeBox("TxtKs", values)->hide();
  row->addStretch();

  picture_->setParent(page);
  picture_->setObjectName(QStringLiteral("Picture1"));
  picture_->setFixedSize(Twips(7215), Twips(3255));
  picture_->setBackColor(QApplication::palette().color(QPalette::HighlightedText));
  picture_->setForeColor(QColor(0, 0, 255));
  // Latin letters half as wide as a Chinese character keep the summary's
  // columns where its blanks put them.
  picture_->setTextFont(SheetFont(9));
  picture_->setLinePitch(std::min(picture_->linePitch(), picture_->height() / kSummaryLines));
  picture_->setFocusPolicy(Qt::ClickFocus);

  auto* commands = new QVBoxLayout;
  commands->setSpacing(Twips(60));
  const QSize commandSize(Twips(915), Twips(495));
  QAbstractButton* clear = makeButton("Command6", QStringLiteral("清屏(&L)"), page);
  QAbstractButton* design = makeButton("Command1", QStringLiteral("设计(&S)"), page);
  QAbstractButton* check = makeButton("Command3", QStringLiteral("校算(&J)"), page);
  QAbstractButton* curves = makeButton("Command2", QStringLiteral("曲线(Q)"), page);
  curves->setToolTip(QStringLiteral("负载特性曲线"));
  QAbstractButton* point = makeButton("Command4", QStringLiteral("性能(X)"), page);
  point->setToolTip(QStringLiteral("指定功率点运行性能"));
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
  for (QAbstractButton* b : {makeButton("CmdHelp", QStringLiteral("帮助(&H)"), this),
                             makeButton("CmdShuJu", QStringLiteral("存到数据库(&U)"), this),
                             makeButton("CmdBack", QStringLiteral("上一步(&B)"), this),
                             makeButton("CmdOK", QStringLiteral("设计计算单(&D)"), this),
                             makeButton("CmdEnd", QStringLiteral("打印(&P)"), this)}) {
    b->setFixedSize(size);
    row->addWidget(b);
  }
  row->addStretch();
  return row;
}

QLineEdit* FrmYou::makeBox(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  const QString control = QString::fromLatin1(name);
  box->setObjectName(control);
  box->setFixedSize(Twips(735), Twips(300));
  bool integer = false;
  for (const SettingsBox& b : kSettingsBoxes)
    if (b.control == name) integer = b.integerBox;
  // The seeds are never typed in.
  if (control != QLatin1String("TxtKe") && control != QLatin1String("TxtKs"))
    AttachKeyFilter(box, integer ? KeyRule::Integer : KeyRule::Decimal);
  connect(box, &QLineEdit::textChanged, this, [this, control](const QString& text) {
    if (!mirroring_) session_.settings.SetText(control.toStdString(), text.toStdString());
  });
  return box;
}

QRadioButton* FrmYou::makeOption(const char* name, const QString& caption, QWidget* parent) {
  auto* option = new QRadioButton(caption, parent);
  option->setObjectName(QString::fromLatin1(name));
  return option;
}

QAbstractButton* FrmYou::makeButton(const char* name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  // Enter on a focused button presses it, as Space does.
  button->setAutoDefault(true);
  return button;
}

void FrmYou::wireOptions() {
  auto onClick = [this](const char* name, auto select) {
    auto* option = qobject_cast<QRadioButton*>(control(QString::fromLatin1(name)));
    connect(option, &QRadioButton::clicked, this, [this, select] {
      if (mirroring_) return;
      select();
      showSettings();
    });
  };
  for (size_t i = 0; i < kWindingTypeOptions.size(); ++i)
    onClick(kWindingTypeOptions[i], [this, i] { SelectWindingType(session_, WindingType(i)); });
  for (size_t i = 0; i < kConnectionOptions.size(); ++i)
    onClick(kConnectionOptions[i],
            [this, i] { SelectConnection(session_, WindingConnection(i)); });
  for (size_t i = 0; i < kPhaseBeltOptions.size(); ++i)
    onClick(kPhaseBeltOptions[i], [this, i] { SelectPhaseBelt(session_, PhaseBelt(i)); });
  for (size_t i = 0; i < kWireKindOptions.size(); ++i)
    onClick(kWireKindOptions[i], [this, i] { SelectWireKind(session_, WireKind(i)); });
  for (size_t i = 0; i < kLaminationPriceOptions.size(); ++i)
    onClick(kLaminationPriceOptions[i],
            [this, i] { SelectLaminationPrice(session_, LaminationPriceBasis(i)); });
  for (size_t i = 0; i < kConductorPriceOptions.size(); ++i)
    onClick(kConductorPriceOptions[i],
            [this, i] { SelectConductorPrice(session_, ConductorPriceBasis(i)); });

  box(QStringLiteral("TxtNn"))->installEventFilter(this);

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

void FrmYou::setFocusOrder() {
  QList<QWidget*> order;
  for (const char* name : kFocusOrder) {
    const QString control = QString::fromLatin1(name);
    QWidget* w = control == QLatin1String("SSTab1") ? tabs_->tabBar() : this->control(control);
    if (w) order << w;
  }
  focusOrder_ = new FocusOrder(this);
  focusOrder_->setOrder(order);
}

void FrmYou::focusFirstBox() {
  // The first box of the order on the page in front (TxtTmax on the first),
  // so that the first key typed goes into a box and not to the tab bar.
  QWidget* page = tabs_->currentWidget();
  for (const char* name : kFocusOrder) {
    QLineEdit* edit = box(QString::fromLatin1(name));
    if (edit && page->isAncestorOf(edit) && edit->isEnabled() && !edit->isHidden()) {
      edit->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

QWidget* FrmYou::control(const QString& name) const {
  if (name == objectName()) return const_cast<FrmYou*>(this);
  return findChild<QWidget*>(name);
}

QLineEdit* FrmYou::box(const QString& name) const { return findChild<QLineEdit*>(name); }

QAbstractButton* FrmYou::commandButton(const QString& name) const {
  return findChild<QAbstractButton*>(name);
}

void FrmYou::showSettings() {
  const DesignSettings& settings = session_.settings;
  const bool wasMirroring = mirroring_;
  mirroring_ = true;
  for (const SettingsBox& b : kSettingsBoxes) {
    QLineEdit* edit = box(FromUtf8(b.control));
    if (!edit) continue;
    ShowText(edit, QString::fromStdString(settings.Text(b.control)));
    edit->setEnabled(settings.Enabled(b.control));
  }
  ShowGroup(*this, kWindingTypeOptions, settings.windingType);
  ShowGroup(*this, kConnectionOptions, settings.connection);
  ShowGroup(*this, kPhaseBeltOptions, settings.phaseBelt);
  ShowGroup(*this, kWireKindOptions, settings.wireKind);
  ShowGroup(*this, kLaminationPriceOptions, settings.laminationPrice);
  ShowGroup(*this, kConductorPriceOptions, settings.conductorPrice);
  if (settings.currentTab >= 0 && settings.currentTab < tabs_->count() &&
      settings.currentTab != tabs_->currentIndex())
    tabs_->setCurrentIndex(settings.currentTab);
  mirroring_ = wasMirroring;
}

void FrmYou::runTabOneEntry() {
  // During a run the state belongs to the run; a search must keep its mode.
  if (inTabEntry_ || mirroring_ || running()) return;
  inTabEntry_ = true;
  session_.settings.currentTab = tabs_->currentIndex();
  const std::optional<InputRejection> rejection = RunTabOneEntry(session_);
  showSettings();
  if (rejection) applyRejection(*rejection);
  inTabEntry_ = false;
}

void FrmYou::applyRejection(const InputRejection& rejection, const QString& title) {
  const bool wasInEntry = inTabEntry_;
  inTabEntry_ = true;  // turning the page back is not a new entry
  if (rejection.page >= 0 && rejection.page < tabs_->count()) {
    tabs_->setCurrentIndex(rejection.page);
    session_.settings.currentTab = rejection.page;
  }
  Dialogs().message(this, QString::fromStdString(rejection.message), MessageIcon::Exclamation,
                    title.isEmpty() ? kErrorTitle : title);
  if (QLineEdit* edit = box(QString::fromStdString(rejection.box))) {
    FocusShowingPage(edit);
    if (rejection.selectText) edit->selectAll();
  }
  inTabEntry_ = wasInEntry;
}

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

void FrmYou::showCommandOutcome(const CommandOutcome& outcome) {
  showSettings();
  if (outcome.rejection) {
    applyRejection(*outcome.rejection);
  } else if (!outcome.message.empty()) {
    Dialogs().message(this, QString::fromStdString(outcome.message));
  }
}

void FrmYou::runCommand(const std::function<CommandOutcome()>& command) {
  CommandOutcome outcome;
  {
    ++runs_;
    const auto scope = beginRun();
    outcome = command();
    --runs_;
  }
  showCommandOutcome(outcome);
  // Unloaded during the run: the deletion held back then happens now.
  if (deletePending_) QCoreApplication::postEvent(this, new QDeferredDeleteEvent);
}

void FrmYou::runManualDesign() {
  if (running()) return;
  runCommand([this] { return RunManualDesign(session_, host_, host_, designHooks()); });
}

void FrmYou::runCheckCalculation() {
  if (running()) return;
  runCommand([this] { return RunCheckCalculation(session_, host_, designHooks()); });
}

void FrmYou::showDesignSheet() {
  if (running() || !designInUse()) return;
  auto* main = Windows().window<MainWindow>(window_names::kMain);
  if (!main) return;
  const std::optional<std::string> joined = JoinDesignSheet(session_);
  if (!joined) {
    Dialogs().message(this, kSheetUnreadableMessage, MessageIcon::Exclamation);
    return;
  }
  // The pane holds its lines with LF ends; the files have CR LF.
  // Text the designer changed and has not saved is not dropped unasked.
  if (!main->putDesignSheet(FromUtf8(ToLf(*joined)), this)) return;
  showMinimized();
}

bool FrmYou::designInUse() {
  EndDesignInUseIfFieldsChanged(session_);
  if (DesignInUse(session_)) return true;
  Dialogs().message(this, FromUtf8(kNoDesignInUseMessage));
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
  const QPixmap image = grab();
  std::unique_ptr<QPrinter> printer = DefaultPrinter();
  if (!printer) return;
  QPainter painter;
  // A printer that cannot take the page prints nothing; no message.
  if (!painter.begin(printer.get())) return;
  const QRect page = painter.viewport();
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
  if (!ownsSettings_) return;
  ownsSettings_ = false;
  mirroring_ = true;  // from now on nothing of this window reaches the model
  UnloadDesignSettings(session_);
}

bool FrmYou::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tabs_->tabBar() &&
      (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    runTabOneEntry();
  } else if (watched == box(QStringLiteral("TxtNn")) && event->type() == QEvent::FocusIn &&
             !mirroring_) {
    OnSpeedLimitFocus(session_);
    showSettings();
  }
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
  if (running()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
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
  if (centred_) return;
  centred_ = true;
  CentreOnScreen(this);
}

void FrmYou::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (!childAt(at) && at.y() >= tabs_->geometry().bottom()) {
    if (MainWindow* main = LoadedMainWindow()) main->setStatusHint(kFrmYouStatusHint);
  }
  QWidget::mouseMoveEvent(event);
}

void RegisterFrmYou() {
  Windows().add(window_names::kYou, [] { return new FrmYou(Session()); });
}

}  // namespace merivant::gui
