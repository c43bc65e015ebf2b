#pragma once
// The design settings held by the design-data window's controls.

namespace merivant {

struct DesignSettings {
};

}  // namespace merivant
