#pragma once
// Records of the calculation state filled by the run commands.

#include <cstdint>

namespace merivant {

struct RunModes {
};

struct BestCandidate {
};

struct CurveBuffers {
};

}  // namespace merivant
