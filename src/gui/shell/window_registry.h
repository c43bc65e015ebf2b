#pragma once
// The program's windows by name. A window is made on first use and stays
// loaded, with its controls' values, while hidden; unloading destroys it, so
// that its next use starts again from its defaults. Closing a window with its
// close box unloads it too. Code reaches other windows only through here.

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace merivant::gui {

namespace window_names {
inline const QString kMain = QStringLiteral("MFrm");
inline const QString kXing = QStringLiteral("FrmXing");
inline const QString kInData = QStringLiteral("FrmInData");
inline const QString kYou = QStringLiteral("FrmYou");
inline const QString kShuju = QStringLiteral("FrmShuju");
inline const QString kChaXun = QStringLiteral("FrmChaXun");
inline const QString kSheet = QStringLiteral("FrmSheet");
inline const QString kDuan = QStringLiteral("FrmDuan");
inline const QString kCao = QStringLiteral("FrmCao");
inline const QString kDm = QStringLiteral("FrmDm");
}  // namespace window_names

class WindowRegistry {
 public:
  // Makes the window with its defaults (its load handler); the registry
  // owns the result. Parentless windows are separate top-level windows.
  using Factory = std::function<QWidget*()>;

  // Adds or replaces how a window is made.
  void add(const QString& name, Factory factory);
  bool has(const QString& name) const;
  bool isLoaded(const QString& name) const;

  // The loaded window, loading it hidden first when needed; nullptr when the
  // name is unknown or making the window failed.
  QWidget* window(const QString& name);
  template <class T>
  T* window(const QString& name) {
    return qobject_cast<T*>(window(name));
  }
  // The window only if it is loaded; never loads.
  QWidget* loadedWindow(const QString& name) const;

  // Shows the window modeless and brings it to the front; loads it first.
  // False when it cannot be shown (unknown name, failed load).
  bool show(const QString& name);

  // Destroys the window; it may be the caller's own window.
  void unload(const QString& name);
  // Destroys every loaded window but the one named, without running their
  // own closing steps.
  void unloadAllExcept(const QString& keep);

  // Forgets every factory and unloads every window (tests start clean).
  void reset();

 private:
  QHash<QString, Factory> factories_;
  QHash<QString, QPointer<QWidget>> loaded_;
};

// The program's one registry.
WindowRegistry& Windows();

}  // namespace merivant::gui
