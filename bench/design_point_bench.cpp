// One design point of the baseline 4-pole 5.5 kW motor as the search runs
// it for every candidate: rated limits, starting performance, cost and the
// keep-cheapest rule, without a window.

#include <benchmark/benchmark.h>

#include "../tests/core/winding/engine_fixture.h"

namespace merivant {
namespace {

void BM_DesignPointInTheSearch(benchmark::State& state) {
  DesignSession session;
  if (!testing::PrepareBaselineMotor(session)) {
    state.SkipWithError("the baseline motor was not accepted");
    return;
  }
  // Limits every candidate of this motor meets, so each run goes all the way.
  session.settings.SetText("TxtAJ", "2000");
  session.settings.SetText("TxtAmmn", "10");
  session.settings.SetText("TxtIst", "100");
  session.settings.SetText("TxtTst", "1");
  session.input.SetText("TxtCosn", "0.7");
  session.input.SetText("TxtEffn", "80");
  session.state.modes.OptimisingMode = true;
  NullEngineHost host;
  const DesignPointHooks hooks;
  for (auto _ : state) {
    session.state.best.BestMaterialCost = 1e8f;
    const DesignPointOutcome outcome = ComputeDesignPoint(session, host, hooks);
    if (outcome != DesignPointOutcome::Completed) {
      state.SkipWithError("the design point was not kept");
      break;
    }
    benchmark::DoNotOptimize(session.state.perf.Efficiency);
  }
}
BENCHMARK(BM_DesignPointInTheSearch);

}  // namespace
}  // namespace merivant
