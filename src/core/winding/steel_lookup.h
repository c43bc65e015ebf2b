#pragma once
// Records of the calculation state filled by the steel property lookup.

#include <cstdint>

namespace merivant {

struct SteelLookup {
};

}  // namespace merivant
