#pragma once
// What the four design tool windows share without widgets: boxes held as named
// texts with their white/grey state, each box's key kind and the fixed focus
// order with its walk, the change listener the Qt window mirrors, and the
// message a command asks the window to show.

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/key_rules.h"

namespace merivant {

struct ToolBoxInfo {
  std::string_view control;
  std::string_view label;  // caption beside the box
  std::string_view unit;   // unit label, empty for none
  std::string_view initialText;
  KeyRule keys;  // Integer or Decimal: the filter a numeric box passes its keys through
  int page = -1;  // tab page holding the box, -1 outside the tab control
  std::string_view tooltip = {};
};

enum class ToolMessageKind {
  Error,   // exclamation icon, title "错误"
  Notice,  // OK button only, no icon, the program title
};

// A message box a command asks for; the box named in `focusBox` then gets the
// focus with its whole text selected.
struct ToolMessage {
  ToolMessageKind kind = ToolMessageKind::Error;
  std::string text;
  std::string focusBox;  // empty: the focus stays where it is
};

inline constexpr std::string_view kErrorTitle = "错误";
inline constexpr std::string_view kProgramTitle = "Merivant";

enum class ToolChange {
  Text,     // a box's text
  Checked,  // an option or a tick changed its state
  Enabled,  // a box or a frame turned white or grey
  Label,    // a description label got new text
};

struct ToolChangeEvent {
  ToolChange what;
  std::string_view control;
};

using ToolChangeListener = std::function<void(const ToolChangeEvent&)>;

class ToolWindowModel {
 public:
  virtual ~ToolWindowModel() = default;

  // Text of a box by its control name; a name that is no box of this window
  // throws std::invalid_argument so that a misspelt name never reads as empty.
  const std::string& Text(std::string_view control) const;
  // Writes a box's text as it is; the listener hears of a change.
  void SetText(std::string_view control, std::string text);
  // White (true) or grey. A name that is no box or frame reads as enabled.
  bool IsEnabled(std::string_view control) const;

  void SetListener(ToolChangeListener listener) { listener_ = std::move(listener); }

  // The next (or previous) control after `from` in the fixed focus order
  // that can take the focus, round again past the ends; empty when none can.
  // Tab walks it, and Enter where a box's key kind moves on.
  std::string_view NextInOrder(std::string_view from, bool forward = true) const;
  virtual bool CanTakeFocus(std::string_view control) const;

  std::span<const ToolBoxInfo> Boxes() const { return boxes_; }
  const ToolBoxInfo* FindBox(std::string_view control) const;
  std::span<const std::string_view> FocusOrder() const { return order_; }

 protected:
  ToolWindowModel(std::span<const ToolBoxInfo> boxes, std::span<const std::string_view> order);

  void SetEnabled(std::string_view control, bool enabled);
  void Notify(ToolChange what, std::string_view control) const;
  // Moves an option group's selection, telling the listener of the option
  // cleared and of the option chosen; `optionOf` names an option control.
  template <class E, class OptionOf>
  void Choose(E& selected, E value, OptionOf optionOf) {
    if (selected == value) return;
    Notify(ToolChange::Checked, optionOf(selected));
    selected = value;
    Notify(ToolChange::Checked, optionOf(value));
  }

  // Leading number of a box, nullopt when it overflows a double.
  std::optional<double> Number(std::string_view control) const;
  // The same held in single precision, nullopt when it overflows a Single.
  std::optional<float> SingleNumber(std::string_view control) const;

 private:
  std::span<const ToolBoxInfo> boxes_;
  std::span<const std::string_view> order_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, bool, std::less<>> enabled_;
  ToolChangeListener listener_;
};

// "试算" of a tool window hands nothing to the design input while a box it
// checks holds no reasonable number: this message, as a Notice, then that box
// focused with its whole text selected.
inline constexpr std::string_view kHandOverRefused = "数据不合理，请先调整。";
// That refusal at `box` when its leading number (empty text reads 0) is below
// `least`, or at `least` too when `leastPasses` is false; a number beyond a
// double is no reasonable one either.
std::optional<ToolMessage> RefuseHandOver(const ToolWindowModel& window, std::string_view box,
                                          double least, bool leastPasses = true);

// A value rounded half up to the hundredth, as the tools show their lengths:
// ⌊100·x + 0.5⌋/100. A StepFailure where it is no finite number.
double HalfUpToHundredths(double value);

// The first `count` characters of a text (whole UTF-8 characters), as a box
// cut to its first characters keeps them.
std::string FirstCharacters(std::string_view text, size_t count);

}  // namespace merivant
