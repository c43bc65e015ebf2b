#pragma once
// Records of the calculation state filled by the winding and operating-point records.

#include <cstdint>

namespace merivant {

struct OperatingPoint {
};

struct WindingDesign {
};

struct CoreSections {
};

}  // namespace merivant
