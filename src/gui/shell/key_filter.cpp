#include "gui/shell/key_filter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>

#include "model/focus_walk.h"
#include "model/key_rules.h"

namespace merivant::gui {

namespace {

void QueueTab(QWidget* control) {
  QCoreApplication::postEvent(control, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

// What the rule of a control reads: a box's text, a list's chosen entry.
std::string TextOf(const QWidget* control) {
  if (const auto* line = qobject_cast<const QLineEdit*>(control)) return line->text().toStdString();
  if (const auto* list = qobject_cast<const QComboBox*>(control)) return list->currentText().toStdString();
  return {};
}

// Turns the tab control nearest around the control to the page.
void TurnPage(QWidget* control, int page) {
  for (QWidget* p = control->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
      if (page >= 0 && page < tabs->count()) tabs->setCurrentIndex(page);
      return;
    }
  }
}

class KeyFilter : public QObject {
 public:
  KeyFilter(QWidget* control, KeyRule keys, int turnPage)
      : QObject(control), control_(control), keys_(keys), turnPage_(turnPage) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != control_ || event->type() != QEvent::KeyPress) return false;
    const int key = KeyCharCode(static_cast<QKeyEvent*>(event));
    if (key < 0) return false;
    const KeyDecision decision = DecideKey(keys_, TextOf(control_), key);
    if (decision.moveOn) {
      if (decision.turnsPage) TurnPage(control_, turnPage_);
      QueueTab(control_);
    }
    return !decision.accept;  // swallowed: nothing inserted, no beep
  }

 private:
  QWidget* control_;
  KeyRule keys_;
  int turnPage_;
};

// Hidden by its own choice or by a hidden parent, not merely by a page of a
// tab control that is not in front.
bool HiddenInWindow(const QWidget* w) {
  for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
    if (p->isHidden() && !qobject_cast<const QStackedWidget*>(p->parentWidget())) return true;
  }
  return false;
}

// Enabled, focusable and not hidden in its window.
bool CanTakeFocus(const QWidget* w) {
  return w && w->isEnabled() && w->focusPolicy() != Qt::NoFocus && !HiddenInWindow(w);
}

// The option group of a radio button: its exclusive button group, or the
// parent of auto-exclusive radio buttons; nullptr for other widgets.
const QObject* OptionGroupOf(const QWidget* w) {
  const auto* option = qobject_cast<const QRadioButton*>(w);
  if (!option) return nullptr;
  if (const QButtonGroup* buttons = option->group(); buttons && buttons->exclusive()) return buttons;
  if (option->autoExclusive() && !option->group()) return option->parentWidget();
  return nullptr;
}

bool IsEditingShortcut(const QKeyEvent* event) {
  for (QKeySequence::StandardKey k : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                                      QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo})
    if (event->matches(k)) return true;
  return false;
}

}  // namespace

int KeyCharCode(const QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return kKeyEnter;
  if (key == Qt::Key_Backspace) return kKeyBackspace;
  if (key >= Qt::Key_Escape) return -1;  // Tab, Escape, Delete, arrows, function keys
  // The box's own editing keys work as in any box; the text they paste is
  // judged when the window reads it.
  if (IsEditingShortcut(event)) return -1;
  // A chord with Alt or Meta is a command (a mnemonic that matched nothing),
  // never a character of the number.
  if (mods & (Qt::AltModifier | Qt::MetaModifier)) return 0;
  if (mods & Qt::ControlModifier) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key - Qt::Key_A + 1;
    return -1;
  }
  const QString text = event->text();
  if (text.isEmpty()) return -1;
  return text.at(0).unicode();
}

void AttachKeyFilter(QWidget* control, KeyRule keys, int turnPage) {
  if (keys == KeyRule::None || keys == KeyRule::Free) return;
  if (FiltersCharacters(keys)) control->setAttribute(Qt::WA_InputMethodEnabled, false);
  control->installEventFilter(new KeyFilter(control, keys, turnPage));
}

FocusOrder::FocusOrder(QObject* parent) : QObject(parent) {}

void FocusOrder::setOrder(const QList<QWidget*>& widgets) {
  for (const QPointer<QWidget>& w : order_)
    if (w) w->removeEventFilter(this);
  order_.clear();
  names_.clear();
  walk_ = {};
  for (QWidget* w : widgets) {
    order_.append(w);
    w->installEventFilter(this);
  }
}

void FocusOrder::setOrder(std::span<const std::string_view> names,
                          const std::function<QWidget*(std::string_view)>& widgetOf, Walk walk) {
  QList<QWidget*> widgets;
  std::vector<std::string> kept;
  for (std::string_view name : names) {
    if (QWidget* w = widgetOf(name)) {
      widgets << w;
      kept.emplace_back(name);
    }
  }
  setOrder(widgets);
  names_ = std::move(kept);
  walk_ = std::move(walk);
}

QWidget* FocusOrder::walkFrom(int at, bool forward) const {
  std::string from = names_[size_t(at)];
  for (size_t step = 0; step < names_.size(); ++step) {
    const std::string_view to = walk_(from, forward);
    const auto it = std::find(names_.begin(), names_.end(), to);
    if (it == names_.end()) return nullptr;
    const QWidget* w = order_[int(it - names_.begin())];
    if (w == order_[at]) return nullptr;
    if (CanTakeFocus(w)) return order_[int(it - names_.begin())].data();
    from = *it;
  }
  return nullptr;
}

QWidget* FocusOrder::next(QWidget* from, bool forward) const {
  const int n = int(order_.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (order_[i] == from) at = i;
  if (at < 0) return nullptr;
  if (walk_) return walkFrom(at, forward);
  QList<const QObject*> groups;
  const int to = FocusWalk(n, at, forward, [&](int i) {
    const QWidget* w = order_[i];
    FocusStop stop;
    stop.canTake = CanTakeFocus(w);
    if (const QObject* group = OptionGroupOf(w)) {
      if (!groups.contains(group)) groups.append(group);
      stop.group = int(groups.indexOf(group));
      stop.selected = static_cast<const QRadioButton*>(w)->isChecked();
    }
    return stop;
  });
  return to < 0 || to == at ? nullptr : order_[to].data();
}

bool FocusOrder::focusNext(QWidget* from, bool forward) {
  QWidget* target = next(from, forward);
  if (!target) return false;
  FocusShowingPage(target);
  return true;
}

int TabDirection(const QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
  if (event->key() == Qt::Key_Backtab) return -1;
  if (event->key() == Qt::Key_Tab) return (mods & Qt::ShiftModifier) ? -1 : 1;
  return 0;
}

bool FocusOrder::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int direction = TabDirection(static_cast<QKeyEvent*>(event));
  return direction != 0 && focusNext(qobject_cast<QWidget*>(watched), direction > 0);
}

void FocusShowingPage(QWidget* w) {
  if (!w) return;
  // Outermost first, so that each page is in front before its inner pages turn.
  QList<QWidget*> chain;
  for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) chain.prepend(p);
  for (QWidget* p : chain) {
    auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
    if (!stack) continue;
    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
      const int index = tabs->indexOf(p);
      if (index >= 0) tabs->setCurrentIndex(index);
    } else {
      stack->setCurrentWidget(p);
    }
    // A page whose entry was refused turned back, and the refusal has put
    // the focus where it belongs.
    if (stack->currentWidget() != p) return;
  }
  w->setFocus(Qt::TabFocusReason);
}

}  // namespace merivant::gui
