#pragma once
// A design-data window and an input box for the search tests: the window
// records what the search shows on it, the input box answers from a list.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "winding/prompt_host.h"
#include "winding/search.h"

namespace merivant::testing {

struct RecordingWindow : SearchHost {
  int begins = 0;
  int ends = 0;
  int minimised = 0;
  int32_t maximum = -1;
  int32_t value = -1;  // last progress value set
  std::vector<std::string> messages;
  std::optional<std::string> sheet;

  void BeginSearch() override { ++begins; }
  void EndSearch() override { ++ends; }
  void SetProgressMaximum(int32_t m) override { maximum = m; }
  void SetProgressValue(int32_t v) override { value = v; }
  void ShowMessage(std::string_view m) override { messages.emplace_back(m); }
  void ShowSheet(std::string_view text) override { sheet = std::string(text); }
  void MinimiseWindow() override { ++minimised; }
};

// Answers in order; nullopt is Cancel. An unexpected prompt is cancelled.
struct ListPrompt final : PromptHost {
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> prompts;
  std::vector<std::string> defaults;

  std::optional<std::string> Ask(std::string_view prompt, std::string_view defaultText) override {
    prompts.emplace_back(prompt);
    defaults.emplace_back(defaultText);
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace merivant::testing
