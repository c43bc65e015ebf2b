/*
 * Walks a window's focus order by index, asking a callback for each control's stop state, and maps
 * name orders onto that walk. TakesTurn decides one control's turn, and FocusWalk steps round
 * until a control takes one.
 */
#include "model/focus_walk.h"

#include <algorithm>

namespace merivant {

namespace {

bool TakesTurn(int count, int at, const FocusStop& stop, const std::function<FocusStop(int)>& stopAt) {
  if (!stop.canTake) return false;
  if (stop.group < 0 || stop.selected) return true;
  int first = -1;
  for (int i = 0; i < count; ++i) {
    const FocusStop peer = i == at ? stop : stopAt(i);
    if (peer.group != stop.group) continue;
    // A selected peer owns the group's turn even when it cannot take the focus itself.
    if (peer.selected) return false;
    if (first < 0 && peer.canTake) first = i;
  }
  // With nothing selected, only the earliest peer that can take the focus gets the turn.
  return first == at;
}

int IndexOf(std::span<const std::string_view> order, std::string_view name) {
  auto it = std::find(order.begin(), order.end(), name);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

}  // namespace

bool TakesFocusTurn(int count, int at, const std::function<FocusStop(int)>& stopAt) {
  return at >= 0 && at < count && TakesTurn(count, at, stopAt(at), stopAt);
}

int FocusWalk(int count, int from, bool forward, const std::function<FocusStop(int)>& stopAt) {
  if (count <= 0) return -1;
  // -1 forward or count backward makes the first step land on index 0 or count-1.
  if (from < 0 || from >= count) from = forward ? -1 : count;
  for (int step = 1; step <= count; ++step) {
    // Adding count keeps backward steps positive: count 5, from 0, step 1 gives (-1 % 5 + 5) % 5 =
    // 4.
    const int i = ((from + (forward ? step : -step)) % count + count) % count;
    if (TakesTurn(count, i, stopAt(i), stopAt)) return i;
  }
  return -1;
}

std::string_view NextInNamedOrder(std::span<const std::string_view> order, std::string_view from,
                                  bool forward, const std::function<FocusStop(int)>& stopAt) {
  const int at = FocusWalk(static_cast<int>(order.size()), IndexOf(order, from), forward, stopAt);
  return at < 0 ? std::string_view() : order[size_t(at)];
}

bool TakesNamedFocusTurn(std::span<const std::string_view> order, std::string_view name,
                         const std::function<FocusStop(int)>& stopAt) {
  return TakesFocusTurn(static_cast<int>(order.size()), IndexOf(order, name), stopAt);
}

}  // namespace merivant
