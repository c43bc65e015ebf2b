#pragma once
// The outcome of a refused input check: which page to turn to, which box gets
// the focus (its whole text selected or not) and the message shown under the
// title "错误" with the exclamation icon.

#include <string>

namespace merivant {

struct InputRejection {
  int page = 0;              // index of the tab page holding the box
  std::string box;           // control name, e.g. "TxtS1"
  std::string message;       // exact message text
  bool selectText = true;    // whether the box's whole text is selected
};

}  // namespace merivant
