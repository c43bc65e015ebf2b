/*
 * Benchmarks the whole search of the baseline motor without windows. The session is prepared once:
 * sheet folder, baseline input, an accepted preparation, the design settings and the stack-length
 * range. Each iteration then copies it, so every search starts from the same state. Prompts are
 * answered with their own defaults. After the loop, the candidate count of the last run becomes a
 * counter and the temporary folder is removed.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../tests/core/winding/baseline_motor.h"
#include "winding/design_session.h"
#include "winding/design_settings_rules.h"
#include "winding/design_sheet.h"
#include "winding/engine_host.h"
#include "winding/prepare_input.h"
#include "winding/prompt_host.h"
#include "winding/search.h"

namespace merivant {
namespace {

// Answers every prompt with the default text it offers, so the search runs with the values it
// proposes itself.
struct DefaultAnswers final : PromptHost {
  std::optional<std::string> Ask(std::string_view, std::string_view defaultText) override {
    return std::string(defaultText);
  }
};

// The whole search of the 5.5 kW baseline motor from 10 cm over range(0) cm,
// as the button runs it but without windows: 660 candidates for 1 cm, 3060
// for 5 cm.
void BM_SearchBaselineMotor(benchmark::State& bench) {
  // The process id in the name keeps two bench processes from sharing one sheet folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("merivant-search-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  DesignSession prepared;
  prepared.sheet.SetFolder(folder.string());
  testing::FillBaselineMotor(prepared.input);
  if (PrepareDesignInput(prepared, WriteInputSection).status != PrepareStatus::Accepted) {
    bench.SkipWithError("the baseline motor was not accepted");
    return;
  }
  LoadDesignSettings(prepared);
  // The stack-length range runs from 10 cm to 10 + range(0) cm; for example, Arg(5) searches 10 to
  // 15 cm.
  prepared.settings.SetText("TxtL1", "10");
  prepared.settings.SetText("TxtL2", std::to_string(10 + bench.range(0)));

  DefaultAnswers prompt;
  NullEngineHost engine;
  SearchHost window;
  int64_t candidates = 0;
  for (auto _ : bench) {
    DesignSession session = prepared;  // every run starts from the same state
    const SearchClickOutcome out = ClickSearchButton(session, false, prompt, engine, window);
    if (!out.search.accepted) bench.SkipWithError("the search found no design");
    candidates = out.search.candidates;
    benchmark::DoNotOptimize(session.state.best.BestMaterialCost);
  }
  // Only the count of the last iteration is kept; every iteration searches the same range, so it
  // stands for all of them.
  bench.counters["candidates"] = static_cast<double>(candidates);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SearchBaselineMotor)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace merivant
