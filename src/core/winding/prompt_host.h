#pragma once
// The input box of the design commands: a prompt with a default text, the
// typed text back. The window shows a real input box; the driver and the tests
// answer from a script.

#include <optional>
#include <string>
#include <string_view>

namespace merivant {

struct PromptHost {
  virtual ~PromptHost() = default;
  // nullopt for Cancel; the caller reads Cancel like empty text (as 0).
  virtual std::optional<std::string> Ask(std::string_view prompt, std::string_view defaultText) = 0;
};

}  // namespace merivant
