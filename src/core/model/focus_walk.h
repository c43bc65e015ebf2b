#pragma once
// The walk of Tab, and of Enter where it moves on, along a window's fixed
// focus order. Every window walks by this one rule: disabled controls are
// passed over, and an option group takes one turn, on its selected option or,
// while none of it is selected, on its first option in the order that can
// take the focus (the arrow keys then move within the group).

#include <functional>
#include <span>
#include <string_view>

namespace merivant {

struct FocusStop {
  bool canTake = false;  // enabled and shown (its page may be behind others)
  int group = -1;        // option group, -1 for a control of its own
  bool selected = false; // the selected option of its group
};

// Index of the control after (forward) or before `from` in an order of
// `count` controls that takes the focus, round again past the ends; -1 when
// none can. A `from` outside the order starts at the ends.
int FocusWalk(int count, int from, bool forward, const std::function<FocusStop(int)>& stopAt);
// Whether the control at `at` takes a turn of that walk.
bool TakesFocusTurn(int count, int at, const std::function<FocusStop(int)>& stopAt);

// The same walk over an order of control names, as the window models hold
// theirs: the name after (or before) `from` that takes the focus, empty when
// none; a name outside the order starts at the ends.
std::string_view NextInNamedOrder(std::span<const std::string_view> order, std::string_view from,
                                  bool forward, const std::function<FocusStop(int)>& stopAt);
// Whether the named control takes a turn; false for a name outside the order.
bool TakesNamedFocusTurn(std::span<const std::string_view> order, std::string_view name,
                         const std::function<FocusStop(int)>& stopAt);

}  // namespace merivant
