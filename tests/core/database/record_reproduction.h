#pragma once
// A stored record must reproduce its own sheet: loaded into a fresh session,
// 下一步 and the command that made it run again, and the sheet is the one
// stored, byte for byte. A record that fails this pairs its columns with the
// results of another motor, or of none.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/design_transfer.h"
#include "database/motor_design_record.h"
#include "model/input_window_model.h"
#include "winding/design_point_hooks.h"
#include "winding/design_session.h"
#include "winding/design_settings_rules.h"
#include "winding/design_sheet.h"
#include "winding/engine_host.h"
#include "winding/manual_design.h"
#include "winding/power_point.h"
#include "winding/prepare_input.h"
#include "winding/prompt_host.h"
#include "winding/search.h"

namespace merivant::testing {

enum class MadeBy { Design, Check, Search };

// The command that made a record, the answers its prompts got (设计: the
// tooth flux density; 开始计算: the pitch, then the distribution factor),
// and the output powers of the 性能 runs before the record was stored.
struct RecordCommand {
  MadeBy command = MadeBy::Design;
  std::vector<std::string> answers;
  std::vector<std::string> points;
};

namespace reproduction {

struct Answers final : PromptHost {
  std::deque<std::string> given;
  std::optional<std::string> Ask(std::string_view, std::string_view) override {
    if (given.empty()) return std::nullopt;
    std::string answer = given.front();
    given.pop_front();
    return answer;
  }
};

// The first line where the two texts part, for the failure message.
inline std::string FirstDifference(const std::string& stored, const std::string& again) {
  std::size_t at = 0;
  while (at < stored.size() && at < again.size() && stored[at] == again[at]) ++at;
  const auto lineOf = [at](const std::string& text) {
    const std::size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    return text.substr(from, text.find('\r', from) - from);
  };
  return "stored \"" + lineOf(stored) + "\", recomputed \"" + lineOf(again) + "\"";
}

}  // namespace reproduction

// Empty when the record reproduces its sheet; otherwise what went wrong.
// The sheet files go into `folder`.
inline std::string ReproduceRecord(const MotorDesignRecord& record, const RecordCommand& made,
                                   const std::string& folder) {
  const std::string& stored = record.Value(kSheetColumn);
  DesignSession s;
  s.sheet.SetFolder(folder);
  // The title carries the day the sheet was made; a record of another day
  // keeps its own.
  constexpr std::string_view kTitle = "CAD系统    ";
  if (const std::size_t at = stored.find(kTitle); at != std::string::npos) {
    const std::size_t from = at + kTitle.size();
    s.sheet.titleDate = stored.substr(from, stored.find_first_of("\r\n", from) - from);
  }
  InputWindowModel window(s.input);
  if (const LoadOutcome loaded = LoadRecordIntoDesign(record, window, s); !loaded.loaded)
    return "not loaded: " + loaded.message;
  if (const PrepareOutcome prepared = PrepareDesignInput(s, WriteInputSection);
      prepared.status != PrepareStatus::Accepted)
    return "下一步 refused: " + prepared.message;

  NullEngineHost host;
  reproduction::Answers prompt;
  prompt.given = {made.answers.begin(), made.answers.end()};
  DesignPointHooks hooks;
  hooks.writeDesignSheet = [&] { WriteDesignSheet(s, host); };
  hooks.reportOutputPoint = [&] { ReportOutputPoint(s, host); };
  std::string refused;
  if (made.command == MadeBy::Search) {
    SearchHost pane;
    const SearchClickOutcome out = ClickSearchButton(s, false, prompt, host, pane);
    if (out.click != SearchClick::Searched || !out.search.accepted) refused = "the search found nothing";
  } else {
    // 设计 and 校算 are on the second tab: its entry runs first.
    s.settings.currentTab = 1;
    if (const auto rejection = RunTabOneEntry(s)) return "tab 1 refused: " + rejection->message;
    const CommandOutcome out = made.command == MadeBy::Design
                                   ? RunManualDesign(s, prompt, host, hooks)
                                   : RunCheckCalculation(s, host, hooks);
    if (out.point != DesignPointOutcome::Completed)
      refused = out.rejection ? out.rejection->message : out.message.empty() ? "no design" : out.message;
  }
  if (!refused.empty()) return "not recomputed: " + refused;
  for (const std::string& power : made.points) {
    prompt.given = {power};
    if (RunPowerPointPerformance(s, prompt, host).point != DesignPointOutcome::Completed)
      return "性能 " + power + " not recomputed";
  }
  const std::optional<std::string> again = JoinDesignSheet(s);
  if (!again) return "no sheet";
  if (*again == stored) return {};
  return "the sheet differs: " + reproduction::FirstDifference(stored, *again);
}

}  // namespace merivant::testing
