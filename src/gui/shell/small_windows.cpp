#include "gui/shell/small_windows.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "gui/shell/help_window.h"
#include "gui/shell/pictures.h"
#include "gui/shell/program_info.h"

namespace merivant::gui {

namespace {

// Runs a window's placement again the first time its frame is larger than
// its inner area, then leaves.
class FramePlacer : public QObject {
 public:
  FramePlacer(QWidget* window, std::function<QPoint(const QScreen&, QSize)> place)
      : QObject(window), window_(window), place_(std::move(place)) {
    setObjectName(QStringLiteral("FramePlacer"));
    window->installEventFilter(this);
  }

  void setPlace(std::function<QPoint(const QScreen&, QSize)> place) { place_ = std::move(place); }

  void placeNow() {
    QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // move() places the frame; before the frame arrives it is the inner area.
    window_->move(place_(*screen, window_->frameGeometry().size()));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (watched == window_ && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) &&
        window_->isVisible() && window_->frameGeometry().size() != window_->size()) {
      window_->removeEventFilter(this);
      placeNow();
      deleteLater();
    }
    return false;
  }

 private:
  QWidget* window_;
  std::function<QPoint(const QScreen&, QSize)> place_;
};

}  // namespace

void PlaceByFrame(QWidget* w, std::function<QPoint(const QScreen& screen, QSize frame)> place) {
  if (!w->isVisible() || w->frameGeometry().size() == w->size()) {
    // Not framed yet: place by what is known and again once the frame comes.
    auto* placer = w->findChild<FramePlacer*>(QStringLiteral("FramePlacer"), Qt::FindDirectChildrenOnly);
    if (placer)
      placer->setPlace(std::move(place));
    else
      placer = new FramePlacer(w, std::move(place));
    placer->placeNow();
    return;
  }
  if (QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen())
    w->move(place(*screen, w->frameGeometry().size()));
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
