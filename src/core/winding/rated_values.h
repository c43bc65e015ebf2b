#pragma once
// Records of the calculation state filled by the input preparation.

#include <cstdint>

namespace merivant {

struct RatedValues {
};

struct MainDimensions {
};

}  // namespace merivant
