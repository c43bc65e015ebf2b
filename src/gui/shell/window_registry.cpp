#include "gui/shell/window_registry.h"

#include <exception>

namespace merivant::gui {

void WindowRegistry::add(const QString& name, Factory factory) {
  factories_.insert(name, std::move(factory));
}

bool WindowRegistry::has(const QString& name) const { return factories_.contains(name); }

bool WindowRegistry::isLoaded(const QString& name) const { return loadedWindow(name) != nullptr; }

QWidget* WindowRegistry::loadedWindow(const QString& name) const {
  auto it = loaded_.constFind(name);
  return it == loaded_.constEnd() ? nullptr : it->data();
}

QWidget* WindowRegistry::window(const QString& name) {
  if (QWidget* w = loadedWindow(name)) return w;
  auto factory = factories_.constFind(name);
  if (factory == factories_.constEnd() || !*factory) return nullptr;
  QWidget* w = nullptr;
  try {
    w = (*factory)();
  } catch (const std::exception&) {
    return nullptr;  // a window that cannot load ends the command that wanted it
  }
  if (!w) return nullptr;
  if (w->objectName().isEmpty()) w->setObjectName(name);
  // The close box unloads, as closing a window does throughout the program.
  w->setAttribute(Qt::WA_DeleteOnClose);
  loaded_.insert(name, w);
  return w;
}

bool WindowRegistry::show(const QString& name) {
  QWidget* w = window(name);
  if (!w) return false;
  if (w->isMinimized())
    w->showNormal();
  else
    w->show();
  w->raise();
  w->activateWindow();
  return true;
}

void WindowRegistry::unload(const QString& name) {
  QPointer<QWidget> w = loaded_.take(name);
  if (!w) return;
  // Later, not now: the window may be running the handler that unloads it.
  w->hide();
  w->deleteLater();
}

void WindowRegistry::unloadAllExcept(const QString& keep) {
  const QStringList names = loaded_.keys();
  for (const QString& name : names)
    if (name != keep) unload(name);
}

void WindowRegistry::reset() {
  unloadAllExcept(QString());
  factories_.clear();
}

WindowRegistry& Windows() {
  static WindowRegistry registry;
  return registry;
}

}  // namespace merivant::gui
