#pragma once
// Keyboard filters of the numeric boxes and the windows' fixed focus order.
//
// A window hands the key kind of each control to AttachKeyFilter and its
// fixed order, with the walk of its core model, once to a FocusOrder. Enter
// that moves on then walks that order, as Tab does.

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/key_rules.h"

class QKeyEvent;
class QWidget;

namespace merivant::gui {

// Character code of a key press as the filters see it (8 Backspace, 13 Enter,
// Ctrl+letter 1 to 26, else the typed character); 0 for a character key held
// with Alt or Meta, which every filter refuses; -1 for keys that are not the
// filters' to judge: those that type no character (arrows, Delete, Home, Tab,
// Escape, function keys) and the standard editing shortcuts (select all,
// copy, cut, paste, undo, redo).
int KeyCharCode(const QKeyEvent* event);

// The way a key walks a window's focus order: +1 for Tab, -1 for Shift+Tab,
// 0 for any other key and for a chord with Ctrl, Alt or Meta.
int TabDirection(const QKeyEvent* event);

// Passes every key typed into a box (or a list) through the rule of its kind
// (model/key_rules.h): a refused key is swallowed, and Enter that moves on
// queues a Tab to the control, after turning the tab control around it to
// `turnPage` where the rule turns the page. A kind without rules (options,
// buttons, free text) is left as it is. Input methods are turned off for the
// boxes whose kind judges characters, so that every character arrives as a
// key. Pasted text is not filtered here: the window judges it when it reads
// the box, as it would a typed one.
void AttachKeyFilter(QWidget* control, KeyRule keys, int turnPage = -1);

// A window's fixed focus order. Tab, Shift+Tab and the Enter of the filters
// follow it, also into pages of a tab control that are not shown: the page is
// turned first. Disabled or hidden widgets are passed over, and an option
// group takes one turn (the walk of every window, model/focus_walk.h).
class FocusOrder : public QObject {
 public:
  // The next control's name after (or before) `from`, by a window model's walk.
  using Walk = std::function<std::string_view(std::string_view from, bool forward)>;

  explicit FocusOrder(QObject* parent = nullptr);
  // The order of the widgets; their state decides the walk.
  void setOrder(const QList<QWidget*>& widgets);
  // The order as a window's core model holds it: the names, the widget of
  // each, and the model's walk. A widget the walk lands on that cannot take
  // the focus on the screen (disabled during a run, say) is passed over too.
  void setOrder(std::span<const std::string_view> names,
                const std::function<QWidget*(std::string_view)>& widgetOf, Walk walk);
  // The widget after (or before) from that can take the focus; nullptr if none.
  QWidget* next(QWidget* from, bool forward = true) const;
  // Moves the focus there; false when there is no such widget.
  bool focusNext(QWidget* from, bool forward = true);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* walkFrom(int at, bool forward) const;

  QList<QPointer<QWidget>> order_;
  std::vector<std::string> names_;  // with a model's walk
  Walk walk_;
};

// Puts the focus in w, turning every tab page or stacked page that holds it
// to the front first; not when a page refuses to stay in front.
void FocusShowingPage(QWidget* w);

}  // namespace merivant::gui
