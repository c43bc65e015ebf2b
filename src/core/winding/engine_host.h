#pragma once
// What the calculation needs from the window that runs it: a chance for the
// event loop to run (a second click may set CancelRequested in RunModes
// meanwhile) and the result picture. The core never touches a widget.

#include <string_view>

namespace merivant {

// A design point without a result outside the search and the curves: it did
// not converge, or one of its steps failed.
inline constexpr std::string_view kNonConvergenceMessage =
    "数据不合理，无法计算。尤其应检查并联支路数、接法和并饶根数。";

struct EngineHost {
  virtual ~EngineHost() = default;
  // Hands control to the event loop once.
  virtual void Yield() {}
  // Clears the result picture; the next line prints at its top left.
  virtual void ClearPicture() {}
  virtual void PrintPicture(std::string_view line) { (void)line; }
  // kNonConvergenceMessage (not shown during the search or curves).
  virtual void ShowNonConvergence() {}
};

// For runs without a window: the command-line driver and the tests.
struct NullEngineHost final : EngineHost {};

}  // namespace merivant
