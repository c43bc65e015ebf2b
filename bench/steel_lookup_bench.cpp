#include <benchmark/benchmark.h>

#include "winding/design_state.h"
#include "winding/engine_host.h"
#include "winding/steel_lookup.h"

namespace merivant {
namespace {

// One lookup as the search makes it: no picture, a sweep of flux densities
// over the explicit rows, the grid and the extrapolation.
void BM_LookupSteelCurves(benchmark::State& bench) {
  DesignState state;
  state.rated.LaminationGradeIndex = 2;
  state.rated.SteelLossCoefficient = 2.0f;
  state.modes.OptimisingMode = true;
  NullEngineHost host;
  float b = 3.0f;
  for (auto _ : bench) {
    state.steel.LookupFluxDensity = b;
    LookupSteelCurves(state, host);
    benchmark::DoNotOptimize(state.steel.MagnetisingForce);
    b = b < 21.0f ? b + 0.037f : 3.0f;
  }
}
BENCHMARK(BM_LookupSteelCurves);

}  // namespace
}  // namespace merivant
