#pragma once
// The design input record held by the input window's controls.

namespace merivant {

struct DesignInput {
};

}  // namespace merivant
