#pragma once
// Records of the calculation state filled by the slot, core, cage and end-ring geometry.

#include <cstdint>

namespace merivant {

struct SlotDimensions {
};

struct CoreGeometry {
};

struct RotorCage {
};

}  // namespace merivant
