#pragma once
// The help viewer: the topics of Merivant.hlp with their contents list.

#include <QWidget>
#include <vector>

#include "shell/shell_help_file.h"

class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace merivant::gui {

// Opens the help file of the program's folder at its contents, owned by
// owner. A missing or unreadable help file does nothing.
void ShowHelpTopics(QWidget* owner);
// The same, at one topic (by its id); the contents when the id is unknown.
void ShowHelpTopic(QWidget* owner, const QString& topicId);

// The help topic of a program window, by the window's name; empty (the
// contents) for the main window and windows without a topic of their own.
QString HelpTopicOfWindow(const QString& windowName);
// F1 anywhere in window opens the help at the topic of the window's name.
// The main window has its menu item with F1 instead.
void AddHelpKey(QWidget* window);

// The open help viewer, if any.
class HelpWindow;
HelpWindow* OpenHelpWindow();

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  HelpWindow(QWidget* owner, std::vector<HelpTopic> topics);
  void showTopic(const QString& id);
  QString currentTopic() const;
  QTreeWidget* contents() const { return contents_; }
  QTextBrowser* page() const { return page_; }

 private:
  void followLink(const QUrl& url);

  std::vector<HelpTopic> topics_;
  QTreeWidget* contents_;
  QTextBrowser* page_;
};

}  // namespace merivant::gui
