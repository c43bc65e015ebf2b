#include "gui/shell/small_windows.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QVBoxLayout>

#include "gui/shell/help_window.h"
#include "gui/shell/pictures.h"
#include "gui/shell/program_info.h"

namespace merivant::gui {

namespace {

// Places a window again, by its frame, once a window manager has framed it.
// The frame arrives after the window is mapped and without an event of its
// own, so it is looked for on a short timer; the place is kept up until the
// frame has stood there a moment, or given up after a few seconds (no window
// manager: the first place stands). The frame is not asked for before the
// window is on the screen, where the answer would be kept unframed.
class FramePlacer : public QObject {
 public:
  FramePlacer(QWidget* window, std::function<QPoint(const QScreen&, QSize)> place)
      : QObject(window), window_(window), place_(std::move(place)) {
    setObjectName(QStringLiteral("FramePlacer"));
    timer_.setInterval(20);
    connect(&timer_, &QTimer::timeout, this, &FramePlacer::tick);
  }

  void start(std::function<QPoint(const QScreen&, QSize)> place) {
    place_ = std::move(place);
    ticks_ = settled_ = unframed_ = nudges_ = 0;
    if (QScreen* screen = this->screen()) window_->move(place_(*screen, window_->size()));
    timer_.start();
  }

 private:
  QScreen* screen() const {
    return window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
  }

  void tick() {
    if (++ticks_ > 150) {
      timer_.stop();
      return;
    }
    const QWindow* handle = window_->windowHandle();
    QScreen* screen = this->screen();
    if (!window_->isVisible() || !handle || !handle->isExposed() || !screen) return;
    const QRect inner = window_->geometry();
    const QRect frame = window_->frameGeometry();
    if (frame == inner || !frame.contains(inner)) {
      // Not framed, or framed without Qt having heard: a move makes the
      // window manager tell the frame again. Moved there and back.
      if (++unframed_ % 10 == 0 && nudges_ < 2)
        window_->move(place_(*screen, inner.size()) + QPoint(nudges_++ == 0 ? 1 : 0, 0));
      return;
    }
    const QPoint target = place_(*screen, frame.size());
    if (frame.topLeft() == target) {
      if (++settled_ >= 5) timer_.stop();
      return;
    }
    settled_ = 0;
    window_->move(target);
  }

  QWidget* window_;
  std::function<QPoint(const QScreen&, QSize)> place_;
  QTimer timer_;
  int ticks_ = 0;
  int settled_ = 0;
  int unframed_ = 0;
  int nudges_ = 0;
};

}  // namespace

void PlaceByFrame(QWidget* w, std::function<QPoint(const QScreen& screen, QSize frame)> place) {
  // A layout that fixes the window's size may not have run yet when it is
  // first shown; placed by its size before, the window would shrink off centre.
  if (QLayout* layout = w->layout()) layout->activate();
  auto* placer = w->findChild<FramePlacer*>(QStringLiteral("FramePlacer"), Qt::FindDirectChildrenOnly);
  if (!placer) placer = new FramePlacer(w, place);
  placer->start(std::move(place));
}

void CentreOnScreen(QWidget* w) {
  PlaceByFrame(w, [](const QScreen& screen, QSize frame) {
    const QRect area = screen.geometry();
    return area.center() - QPoint(frame.width() / 2, frame.height() / 2);
  });
}

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("FrmLogo"));
  setFixedSize(Twips(7065), Twips(4350));
  CentreOnScreen(this);
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, SplashPicture(size()));
}

namespace {

struct HelpLink {
  const char* caption;
  const char* topic;
};

// The four links of the right half; each opens a topic of the help file.
const HelpLink kLinks[] = {
    {"启动程序与主窗口", "start"},
    {"信息区与设计计算单", "report"},
    {"一个设计的流程", "road"},
    {"关于 Merivant", "about"},
};

QLabel* Text(QWidget* parent, const QString& text, int pixelSize, bool bold = false) {
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  label->setFont(f);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  return label;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmvorn"));
  setWindowTitle(QStringLiteral("关于作者"));
  setModal(true);
  setFixedSize(Twips(6630), Twips(3765));
  setAutoFillBackground(true);
  QPalette red = palette();
  red.setColor(QPalette::Window, QColor(176, 0, 0));
  setPalette(red);

  const int split = Twips(3300);
  auto* left = new QWidget(this);
  left->setObjectName(QStringLiteral("Picture1"));
  left->setGeometry(0, 0, split, height());
  auto* image = new QLabel(left);
  image->setObjectName(QStringLiteral("Image1"));
  image->setGeometry(0, 0, split, height());
  image->setPixmap(AboutPicture(QSize(split - 16, height() - 16)));
  image->setAlignment(Qt::AlignCenter);
  picture_ = image;

  auto* line = new QWidget(this);
  line->setObjectName(QStringLiteral("Line1"));
  line->setGeometry(split, 8, 1, height() - 16);
  line->setStyleSheet(QStringLiteral("background: white;"));

  auto* right = new QWidget(this);
  right->setObjectName(QStringLiteral("Picture2"));
  right->setGeometry(split + 1, 0, width() - split - 1, height());
  frame_ = new QWidget(right);
  frame_->setObjectName(QStringLiteral("Frame1"));
  frame_->setGeometry(right->rect().adjusted(10, 8, -8, -8));
  auto* col = new QVBoxLayout(frame_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(3);
  col->addWidget(Text(frame_, kProgramTitle, 22, true));
  col->addWidget(Text(frame_, QStringLiteral("版本 %1    发布于 %2").arg(kProgramVersion, kReleaseDate), 12));
  col->addWidget(Text(frame_,
                      QStringLiteral("三相鼠笼异步电动机电磁设计：磁路、参数、损耗与性能，"
                                     "并寻找材料成本最低的方案。"),
                      12));
  col->addWidget(Text(frame_, QStringLiteral("绕组、冲片、端环、槽满率、线径、设计数据库。"), 12));
  for (const HelpLink& link : kLinks) {
    auto* label = Text(frame_, QString::fromUtf8(link.caption), 12);
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    label->setCursor(Qt::PointingHandCursor);
    label->setProperty("helpTopic", QString::fromLatin1(link.topic));
    label->installEventFilter(this);
    col->addWidget(label);
  }
  col->addStretch();
  picture_->installEventFilter(this);
  frame_->installEventFilter(this);
  CentreOnScreen(this);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonRelease) return false;
  const QString topic = watched->property("helpTopic").toString();
  if (!topic.isEmpty()) {
    // Closed first: a modal box would keep the help viewer from taking input.
    QWidget* owner = parentWidget();
    close();
    ShowHelpTopic(owner, topic);
    return true;
  }
  if (watched == picture_ || watched == frame_) {
    close();
    return true;
  }
  return false;
}

XingWindow::XingWindow() {
  setObjectName(QStringLiteral("FrmXing"));
  setWindowTitle(QStringLiteral("选型设计"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);
  setFixedSize(Twips(8265), Twips(4440));
  CentreOnScreen(this);
}

}  // namespace merivant::gui
