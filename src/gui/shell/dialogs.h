#pragma once
// Message boxes, input boxes and the common file and font dialogs, behind
// one interface so that tests answer them instead of a user. Every window of
// the program asks through Dialogs(); a test installs its own answers with
// ScopedDialogs.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <optional>

#include "shell/answer.h"

class QWidget;

namespace merivant::gui {

enum class MessageIcon { None, Information, Exclamation, Critical, Question };

struct FontChoice {
  QFont font;
  QColor color = Qt::black;
};

class DialogProvider {
 public:
  virtual ~DialogProvider() = default;

  // A message with an OK button. An empty title shows the program title.
  virtual void message(QWidget* parent, const QString& text, MessageIcon icon = MessageIcon::None,
                       const QString& title = {}) = 0;
  // Yes and No; true = Yes. Escape and the close box answer No: for
  // questions whose No keeps everything as it is.
  virtual bool askYesNo(QWidget* parent, const QString& text, MessageIcon icon = MessageIcon::None,
                        const QString& title = {}) = 0;
  // Yes and No where No throws the user's work away. Escape and the close
  // box answer neither (Answer::Dismissed): the command that asked stops.
  virtual Answer askBeforeDiscarding(QWidget* parent, const QString& text,
                                     MessageIcon icon = MessageIcon::None, const QString& title = {}) = 0;
  // A prompt and a default; the typed text back, or empty text on Cancel.
  // positionTwips places the box from the screen's top-left corner.
  virtual QString inputBox(QWidget* parent, const QString& prompt, const QString& defaultText = {},
                           std::optional<QPoint> positionTwips = std::nullopt,
                           const QString& title = {}) = 0;
  // File dialogs with filters in Qt's form ("文本文件(*.txt);;所有文件(*)");
  // empty = cancelled. The open dialog accepts a name that does not exist
  // yet; the save dialog asks before it returns an existing name and before
  // it returns a new one. A name with * or ? typed into either filters the
  // list instead of coming back.
  virtual QString openFileName(QWidget* parent, const QString& filter) = 0;
  virtual QString saveFileName(QWidget* parent, const QString& filter,
                               const QString& initialName) = 0;
  // Font with effects and text colour; nullopt = cancelled.
  virtual std::optional<FontChoice> chooseFont(QWidget* parent, const FontChoice& initial) = 0;
};

// Room beside a message box's title for a window manager's frame: its icon,
// three buttons and margins.
inline constexpr int kTitleBarAllowance = 160;
// The least width of a message box titled so: the title, bold as window
// managers draw it, and the frame's allowance.
int MessageBoxTitleWidth(const QString& title);

// The dialogs in use: the Qt ones unless a test replaced them.
DialogProvider& Dialogs();
// The Qt ones, whatever replaced them.
DialogProvider& QtDialogs();

// Replaces the dialogs for its lifetime.
class ScopedDialogs {
 public:
  explicit ScopedDialogs(DialogProvider* provider);
  ~ScopedDialogs();
  ScopedDialogs(const ScopedDialogs&) = delete;
  ScopedDialogs& operator=(const ScopedDialogs&) = delete;

 private:
  DialogProvider* previous_;
};

}  // namespace merivant::gui
