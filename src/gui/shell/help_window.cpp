/*
 * Shows the program's help topics in one shared viewer window. Open reads the topics from the help
 * file, keeps at most one HelpWindow alive through a guarded static pointer, and replaces that
 * window when a different owner asks. HelpWindow builds a two-level contents tree from the topic
 * list, and the tree and the page stay in step through showTopic. Links inside a page lead either
 * to another topic or to the system browser. AddHelpKey makes F1 in a window open the topic mapped
 * from that window's object name.
 */
#include "gui/shell/help_window.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>

#include "gui/shell/program_folder.h"
#include "gui/shell/program_info.h"
#include "gui/shell/window_registry.h"

namespace merivant::gui {

namespace {

// Item data role that holds a topic's id on each contents entry; the selection handler and
// showTopic both read it.
constexpr int kTopicRole = Qt::UserRole + 1;

// A function-local static, so every caller shares the same pointer. QPointer turns null once the
// viewer is deleted, for example on close, so the next Open builds a new one.
QPointer<HelpWindow>& Viewer() {
  static QPointer<HelpWindow> viewer;
  return viewer;
}

void Open(QWidget* owner, const QString& topicId) {
  // Read through the guarded reader: a help file that is a device, a pipe or
  // too large ends the command quietly.
  std::optional<std::vector<HelpTopic>> topics =
      ReadHelpFile(HelpFilePath(ProgramFolder().toStdString()));
  // With no readable topics, an already open viewer is left as it is.
  if (!topics) return;
  QPointer<HelpWindow>& viewer = Viewer();
  // One viewer, owned by the window that asked last.
  if (viewer && viewer->parentWidget() != owner) delete viewer.data();
  // A kept viewer keeps the topics it was built with; the ones just read are dropped.
  if (!viewer) viewer = new HelpWindow(owner, std::move(*topics));
  viewer->showTopic(topicId);
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
  // An empty id makes showTopic fall back to the first topic, and the keyboard starts in the
  // contents tree.
  if (topicId.isEmpty()) viewer->contents()->setFocus();
}

}  // namespace

void ShowHelpTopics(QWidget* owner) { Open(owner, QString()); }

QString HelpTopicOfWindow(const QString& windowName) {
  static const QHash<QString, QString> kTopics = {
      {window_names::kInData, QStringLiteral("inputwindow")},
      {window_names::kYou, QStringLiteral("designdata")},
      {window_names::kShuju, QStringLiteral("database")},
      {window_names::kChaXun, QStringLiteral("database")},
      {window_names::kSheet, QStringLiteral("lamination")},
      {window_names::kDuan, QStringLiteral("endring")},
      {window_names::kCao, QStringLiteral("slotfill")},
      {window_names::kDm, QStringLiteral("wirediameter")},
  };
  // An unknown name gives an empty string, which opens the contents.
  return kTopics.value(windowName);
}

void AddHelpKey(QWidget* window) {
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
  key->setObjectName(QStringLiteral("HelpKey"));
  // The shortcut is a child of the window, so it goes with it; F1 fires wherever the focus is
  // inside that window.
  key->setContext(Qt::WindowShortcut);
  QObject::connect(key, &QShortcut::activated, window, [window] {
    // The topic is looked up at the moment of the press, from the window's current object name.
    ShowHelpTopic(window, HelpTopicOfWindow(window->objectName()));
  });
}

void ShowHelpTopic(QWidget* owner, const QString& topicId) { Open(owner, topicId); }

HelpWindow* OpenHelpWindow() { return Viewer().data(); }

HelpWindow::HelpWindow(QWidget* owner, std::vector<HelpTopic> topics)
    : QWidget(owner, Qt::Window), topics_(std::move(topics)) {
  setObjectName(QStringLiteral("HelpViewer"));
  // Closing deletes the viewer, which clears the pointer held by Viewer.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(kProgramTitle + QStringLiteral(" 帮助主题"));
  contents_ = new QTreeWidget(this);
  contents_->setHeaderLabel(QStringLiteral("目录"));
  contents_->header()->setStretchLastSection(true);
  page_ = new QTextBrowser(this);
  // The browser never navigates by itself; every click goes to followLink.
  page_->setOpenLinks(false);
  QTreeWidgetItem* chapter = nullptr;
  for (const HelpTopic& t : topics_) {
    auto* item = new QTreeWidgetItem({QString::fromStdString(t.title)});
    item->setData(0, kTopicRole, QString::fromStdString(t.id));
    // A level-2 topic hangs under the latest top-level entry. Any other level, or a level-2 topic
    // with no chapter yet, starts a new top-level entry. For example, levels 1,2,2,1,2 give two
    // chapters with two and one children.
    if (t.level == 2 && chapter)
      chapter->addChild(item);
    else
      contents_->addTopLevelItem(chapter = item);
  }
  contents_->expandAll();
  // showTopic's own setCurrentItem calls back here, and the checks in showTopic stop that from
  // going round again.
  connect(contents_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item) showTopic(item->data(0, kTopicRole).toString());
  });
  connect(page_, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
  auto* split = new QSplitter(this);
  split->addWidget(contents_);
  split->addWidget(page_);
  split->setStretchFactor(1, 3);
  split->setSizes({Twips(3600), Twips(8400)});
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(split);
  resize(Twips(12000), Twips(8400));
}

void HelpWindow::showTopic(const QString& id) {
  // Falls back to the first topic. If ids repeat, the loop keeps the last match.
  const HelpTopic* topic = topics_.empty() ? nullptr : &topics_.front();
  for (const HelpTopic& t : topics_)
    if (QString::fromStdString(t.id) == id) topic = &t;
  if (!topic) return;
  const QString topicId = QString::fromStdString(topic->id);
  // The page's "topic" property records the shown id, so the same topic is not reloaded unless the
  // page is empty.
  if (currentTopic() != topicId || page_->toPlainText().isEmpty()) {
    page_->setProperty("topic", topicId);
    page_->setHtml(QString::fromStdString(topic->html));
  }
  for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
    // Skipping the item that is already current avoids another currentItemChanged.
    if ((*it)->data(0, kTopicRole).toString() == topicId && contents_->currentItem() != *it) {
      contents_->setCurrentItem(*it);
      break;
    }
  }
}

QString HelpWindow::currentTopic() const { return page_->property("topic").toString(); }

void HelpWindow::followLink(const QUrl& url) {
  // A same-page link such as "#slotfill" has no scheme and no path, only a fragment. Links with
  // any scheme other than http or https are ignored.
  if (url.scheme().isEmpty() && !url.fragment().isEmpty() && url.path().isEmpty()) {
    showTopic(url.fragment());
    return;
  }
  if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
    QDesktopServices::openUrl(url);
}

}  // namespace merivant::gui
