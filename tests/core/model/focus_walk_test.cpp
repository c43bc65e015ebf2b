// The one walk of Tab along a fixed order that every window uses.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/focus_walk.h"

namespace merivant {
namespace {

// An order of controls written as letters: "b" a box, digits an option of
// group 1 or 2 ("1" unselected, "!" selected of group 1; "2", "@" of group 2),
// "-" a disabled box.
std::string Walk(const std::string& order, int from, bool forward, int steps) {
  auto stop = [&](int i) {
    const char c = order[size_t(i)];
    FocusStop s;
    s.canTake = c != '-';
    if (c == '1' || c == '!') s.group = 1;
    if (c == '2' || c == '@') s.group = 2;
    s.selected = c == '!' || c == '@';
    return s;
  };
  std::string out;
  for (int at = from; steps-- > 0;) {
    at = FocusWalk(int(order.size()), at, forward, stop);
    out += at < 0 ? std::string("none") : std::to_string(at);
    out += ' ';
  }
  return out;
}

TEST(FocusWalk, OneTurnPerGroupDisabledPassedOverRoundPastTheEnds) {
  struct Case {
    std::string order;
    int from;
    bool forward;
    std::string stops;
  };
  for (const Case& c : {
           Case{"b111b", 0, true, "1 4 0 "},        // nothing chosen: the first option
           Case{"b1!1b", 0, true, "2 4 0 "},        // the chosen one only
           Case{"b1!1b", 4, false, "2 0 4 "},
           Case{"b-b", 0, true, "2 0 "},
           Case{"b22@b1", 5, true, "0 3 4 5 "},
           Case{"b2-2", 0, true, "1 0 "},
           Case{"---", 1, true, "none "},
           Case{"b1b", -1, true, "0 1 "},           // from outside the order: the start
           Case{"b1b", -1, false, "2 1 "},          // backwards: the end
       }) {
    EXPECT_EQ(Walk(c.order, c.from, c.forward, int(std::count(c.stops.begin(), c.stops.end(), ' '))),
              c.stops)
        << c.order << " from " << c.from;
  }
  // A disabled first option leaves the group's turn to the next one.
  const std::string order = "b-1";
  EXPECT_TRUE(TakesFocusTurn(3, 2, [&](int i) {
    return FocusStop{order[size_t(i)] != '-', i == 0 ? -1 : 1, false};
  }));
}

}  // namespace
}  // namespace merivant
