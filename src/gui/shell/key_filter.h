#pragma once
// Keyboard filters of the numeric boxes and the windows' fixed focus order.
//
// A window attaches a filter to each numeric box (AttachKeyFilter) and, where
// its focus order is not Qt's own (into pages that are not shown), gives the
// order once to a FocusOrder. Enter in a box that holds a positive number
// then moves on along that order.

#include <QList>
#include <QObject>
#include <QPointer>

#include "model/key_rules.h"

class QKeyEvent;
class QLineEdit;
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

// The filters: true = the key goes into the box. key may be set to 0.
// Enter in a box whose text begins with a positive number queues a Tab to
// the box, so that the focus moves on after the key has been handled.
bool FilterIntegerKey(QLineEdit* box, int& key);
bool FilterDecimalKey(QLineEdit* box, int& key);

// Passes every key typed into an Integer or Decimal box through its filter
// (a box of any other kind is left as it is); a refused key is swallowed.
// Input methods are turned off for the box, so that every character arrives
// as a key. Pasted text is not filtered here: the window judges it when it
// reads the box, as it would a typed one.
void AttachKeyFilter(QLineEdit* box, KeyRule keys);

// A window's fixed focus order. Tab, Shift+Tab and the Enter of the filters
// follow it, also into pages of a tab control that are not shown: the page is
// turned first. Disabled or hidden widgets are passed over, and an option
// group takes one turn (the walk of every window, model/focus_walk.h).
class FocusOrder : public QObject {
 public:
  explicit FocusOrder(QObject* parent = nullptr);
  void setOrder(const QList<QWidget*>& widgets);
  // The widget after (or before) from that can take the focus; nullptr if none.
  QWidget* next(QWidget* from, bool forward = true) const;
  // Moves the focus there; false when there is no such widget.
  bool focusNext(QWidget* from, bool forward = true);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QPointer<QWidget>> order_;
};

// Puts the focus in w, turning every tab page or stacked page that holds it
// to the front first.
void FocusShowingPage(QWidget* w);

}  // namespace merivant::gui
