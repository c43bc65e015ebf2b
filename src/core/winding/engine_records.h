#pragma once
// Records of the calculation state filled by the design-point engine.

#include <cstdint>

namespace merivant {

struct MagneticCircuit {
};

struct CircuitParameters {
};

struct OperatingCurrents {
};

struct LossResults {
};

struct PerformanceResults {
};

struct WeightsAndCosts {
};

}  // namespace merivant
