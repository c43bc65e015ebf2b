#include "gui/shell/dialogs.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeDatabase>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "gui/shell/program_info.h"
#include "shell/report_state.h"

namespace merivant::gui {

namespace {

QString TitleOr(const QString& title) { return title.isEmpty() ? kProgramTitle : title; }

QMessageBox::Icon ToQt(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// The sixteen colours a font dialog offers for the text.
struct NamedColor {
  const char* name;
  QColor color;
};
const NamedColor kTextColors[] = {
    {"黑色", QColor(0, 0, 0)},       {"褐红色", QColor(128, 0, 0)},   {"绿色", QColor(0, 128, 0)},
    {"橄榄色", QColor(128, 128, 0)}, {"深蓝色", QColor(0, 0, 128)},   {"紫色", QColor(128, 0, 128)},
    {"深青色", QColor(0, 128, 128)}, {"灰色", QColor(128, 128, 128)}, {"银色", QColor(192, 192, 192)},
    {"红色", QColor(255, 0, 0)},     {"酸橙色", QColor(0, 255, 0)},   {"黄色", QColor(255, 255, 0)},
    {"蓝色", QColor(0, 0, 255)},     {"紫红色", QColor(255, 0, 255)}, {"水绿色", QColor(0, 255, 255)},
    {"白色", QColor(255, 255, 255)},
};

QIcon ColorSwatch(const QColor& color) {
  QPixmap swatch(24, 12);
  swatch.fill(color);
  return QIcon(swatch);
}

// The dialog picks its style by name; without one it may offer Bold for a
// regular font. Name the style that matches the font's weight and slant.
QFont WithStyleName(QFont font) {
  if (!font.styleName().isEmpty()) return font;
  for (const QString& style : QFontDatabase::styles(font.family())) {
    const QFont candidate = QFontDatabase::font(font.family(), style, font.pointSize());
    if (candidate.bold() == font.bold() && candidate.italic() == font.italic()) {
      font.setStyleName(style);
      break;
    }
  }
  return font;
}

// Qt's font dialog has no text colour; it is embedded here beside a colour list.
class FontColorDialog : public QDialog {
 public:
  FontColorDialog(QWidget* parent, const FontChoice& initial) : QDialog(parent) {
    setWindowTitle(QStringLiteral("字体"));
    fonts_ = new QFontDialog(WithStyleName(initial.font), this);
    fonts_->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
    fonts_->setWindowFlags(Qt::Widget);
    colors_ = new QComboBox(this);
    int current = 0;
    for (int i = 0; i < int(std::size(kTextColors)); ++i) {
      colors_->addItem(ColorSwatch(kTextColors[i].color), QString::fromUtf8(kTextColors[i].name),
                       kTextColors[i].color);
      if (kTextColors[i].color == initial.color) current = i;
    }
    colors_->setCurrentIndex(current);
    auto* colorLabel = new QLabel(QStringLiteral("颜色(&C):"), this);
    colorLabel->setBuddy(colors_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(colors_);
    colorRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fonts_);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
    // Enter and Escape are this dialog's 确定 and 取消 wherever the focus is.
    // The embedded font dialog would take them for itself and do nothing, or
    // close itself alone; what it closes itself with closes this dialog.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    fonts_->installEventFilter(this);
    connect(fonts_, &QDialog::accepted, this, &QDialog::accept);
    connect(fonts_, &QDialog::rejected, this, &QDialog::reject);
  }

  FontChoice choice() const { return {fonts_->currentFont(), colors_->currentData().value<QColor>()}; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == fonts_ && event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->matches(QKeySequence::Cancel)) {
        reject();
        return true;
      }
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        accept();
        return true;
      }
    }
    return QDialog::eventFilter(watched, event);
  }

 private:
  QFontDialog* fonts_;
  QComboBox* colors_;
};

// Qt sizes a message box by its text, leaving only 50 pixels beside the
// title for a window manager's frame: with its icon and buttons there the
// title shrinks to "M… nt". A strut across the box keeps the title whole.
void WidenForTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const int width = MessageBoxTitleWidth(box.windowTitle());
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0,
                1, std::max(1, grid->columnCount()));
}

// Qt's file list asks each file's type by reading its first bytes: a file
// that waits when read (/proc/kmsg) would hang the dialog, and with it the
// program, as soon as its folder is listed. Types here go by name alone.
class NameOnlyIconProvider : public QAbstractFileIconProvider {
 public:
  using QAbstractFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
  QString type(const QFileInfo& info) const override {
    if (info.isDir() || !info.isFile()) return QAbstractFileIconProvider::type(info);
    return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
  }
};

// Qt's own file dialog (it carries the Chinese translation). A name with *
// or ? typed into its name box filters the list, as on the desktop the
// report's commands come from, and never comes back as a file: the pattern
// joins the file types and is chosen there.
class PatternFileDialog : public QFileDialog {
 public:
  PatternFileDialog(QWidget* parent, const QString& caption, const QString& filter)
      : QFileDialog(parent, caption, QString(), filter) {
    setOption(QFileDialog::DontUseNativeDialog);
    static NameOnlyIconProvider byName;
    setIconProvider(&byName);
    setFileMode(QFileDialog::AnyFile);  // a new name gets through
    types_ = nameFilters();
  }

 protected:
  void accept() override {
    const QStringList files = selectedFiles();
    if (files.isEmpty() || !IsNamePattern(files.constFirst().toStdString())) {
      QFileDialog::accept();
      return;
    }
    const QFileInfo typed(files.constFirst());
    if (typed.dir().exists() && typed.dir() != directory()) setDirectory(typed.dir());
    const QString pattern = typed.fileName();
    setNameFilters(types_ + QStringList{pattern});
    selectNameFilter(pattern);
  }

 private:
  QStringList types_;
};

class QtDialogProvider : public DialogProvider {
 public:
  void message(QWidget* parent, const QString& text, MessageIcon icon,
               const QString& title) override {
    QMessageBox box(ToQt(icon), TitleOr(title), text, QMessageBox::Ok, parent);
    WidenForTitle(box);
    box.exec();
  }

  bool askYesNo(QWidget* parent, const QString& text, MessageIcon icon,
                const QString& title) override {
    QMessageBox box(ToQt(icon), TitleOr(title), text, QMessageBox::Yes | QMessageBox::No, parent);
    WidenForTitle(box);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
  }

  Answer askBeforeDiscarding(QWidget* parent, const QString& text, MessageIcon icon,
                             const QString& title) override {
    QMessageBox box(ToQt(icon), TitleOr(title), text, QMessageBox::Yes | QMessageBox::No, parent);
    WidenForTitle(box);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and the close box press a button the user never sees, so that
    // they are neither Yes nor No.
    QPushButton* neither = box.addButton(QMessageBox::Cancel);
    neither->hide();
    box.setEscapeButton(neither);
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Yes)) return Answer::Yes;
    if (box.clickedButton() == box.button(QMessageBox::No)) return Answer::No;
    return Answer::Dismissed;
  }

  QString inputBox(QWidget* parent, const QString& prompt, const QString& defaultText,
                   std::optional<QPoint> positionTwips, const QString& title) override {
    QInputDialog box(parent);
    box.setWindowTitle(TitleOr(title));
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    if (positionTwips) {
      QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
      const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
      box.move(origin + QPoint(Twips(positionTwips->x()), Twips(positionTwips->y())));
    }
    if (box.exec() != QDialog::Accepted) return {};
    return box.textValue();
  }

  QString openFileName(QWidget* parent, const QString& filter) override {
    PatternFileDialog dialog(parent, QStringLiteral("打开"), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
  }

  QString saveFileName(QWidget* parent, const QString& filter,
                       const QString& initialName) override {
    PatternFileDialog dialog(parent, QStringLiteral("另存为"), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(initialName);
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
      const QString name = dialog.selectedFiles().constFirst();
      if (QFileInfo::exists(name)) return name;  // the dialog itself asked about overwriting
      if (askYesNo(parent, QStringLiteral("%1 不存在。\n要创建该文件吗?").arg(name),
                   MessageIcon::Exclamation, QStringLiteral("另存为")))
        return name;
    }
    return {};
  }

  std::optional<FontChoice> chooseFont(QWidget* parent, const FontChoice& initial) override {
    FontColorDialog dialog(parent, initial);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
  }
};

QtDialogProvider& QtProvider() {
  static QtDialogProvider qtDialogs;
  return qtDialogs;
}

DialogProvider*& Current() {
  static DialogProvider* current = &QtProvider();
  return current;
}

}  // namespace

int MessageBoxTitleWidth(const QString& title) {
  // Window managers draw titles bold, often larger than Qt's title-bar font.
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  font.setPointSizeF(std::max(font.pointSizeF(), 11.0));
  return QFontMetrics(font).horizontalAdvance(title) + kTitleBarAllowance;
}

DialogProvider& Dialogs() { return *Current(); }

DialogProvider& QtDialogs() { return QtProvider(); }

ScopedDialogs::ScopedDialogs(DialogProvider* provider) : previous_(Current()) {
  Current() = provider;
}

ScopedDialogs::~ScopedDialogs() { Current() = previous_; }

}  // namespace merivant::gui
