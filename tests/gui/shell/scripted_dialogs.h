#pragma once
// Dialogs answered from a script instead of a user; every call is logged.
// Unscripted questions answer No, unscripted file dialogs are cancelled.

#include <QList>
#include <QQueue>
#include <QStringList>

#include "gui/shell/dialogs.h"

namespace merivant::gui {

class ScriptedDialogs : public DialogProvider {
 public:
  QQueue<bool> answers;          // askYesNo
  QQueue<QString> inputs;        // inputBox
  QQueue<QString> openNames;     // openFileName
  QQueue<QString> saveNames;     // saveFileName
  QQueue<std::optional<FontChoice>> fonts;
  QStringList log;               // "message: text", "ask: text", "open", "save: initial", "font"
  FontChoice lastFontOffered;
  QWidget* lastMessageParent = nullptr;
  // The questions whose No throws work away go to the real message boxes,
  // for a test to press Escape or the close box there.
  bool realGuardedQuestions = false;

  void message(QWidget* parent, const QString& text, MessageIcon, const QString&) override {
    log << QStringLiteral("message: ") + text;
    lastMessageParent = parent;
  }
  bool askYesNo(QWidget*, const QString& text, MessageIcon, const QString&) override {
    log << QStringLiteral("ask: ") + text;
    return answers.isEmpty() ? false : answers.dequeue();
  }
  // Scripted from `answers` too, unless the real message boxes take them.
  Answer askBeforeDiscarding(QWidget* parent, const QString& text, MessageIcon icon,
                             const QString& title) override {
    if (!realGuardedQuestions) return askYesNo(parent, text, icon, title) ? Answer::Yes : Answer::No;
    log << QStringLiteral("ask: ") + text;
    return QtDialogs().askBeforeDiscarding(parent, text, icon, title);
  }
  QString inputBox(QWidget*, const QString& prompt, const QString&, std::optional<QPoint>,
                   const QString&) override {
    log << QStringLiteral("input: ") + prompt;
    return inputs.isEmpty() ? QString() : inputs.dequeue();
  }
  QString openFileName(QWidget*, const QString& filter) override {
    log << QStringLiteral("open: ") + filter;
    return openNames.isEmpty() ? QString() : openNames.dequeue();
  }
  QString saveFileName(QWidget*, const QString& filter, const QString& initialName) override {
    log << QStringLiteral("save: ") + filter + QStringLiteral(" ") + initialName;
    return saveNames.isEmpty() ? QString() : saveNames.dequeue();
  }
  std::optional<FontChoice> chooseFont(QWidget*, const FontChoice& initial) override {
    log << QStringLiteral("font");
    lastFontOffered = initial;
    return fonts.isEmpty() ? std::nullopt : fonts.dequeue();
  }

  // The log's messages only.
  QStringList messages() const { return log.filter(QStringLiteral("message: ")); }
};

// Keeps the icon and the title of every message too: a rejection is an
// exclamation titled "错误".
class RecordingDialogs : public ScriptedDialogs {
 public:
  struct Shown {
    QString text;
    MessageIcon icon;
    QString title;
  };
  QList<Shown> shown;
  void message(QWidget* parent, const QString& text, MessageIcon icon, const QString& title) override {
    ScriptedDialogs::message(parent, text, icon, title);
    shown.append({text, icon, title});
  }
};

}  // namespace merivant::gui
