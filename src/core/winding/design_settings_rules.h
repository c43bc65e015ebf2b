#pragma once
// The rules of the design-data window that set values without the user: the
// defaults computed when the window loads, the option handlers, the speed
// limit on focus and the tab-1 entry that checks three settings and copies
// them into the calculation state. The Qt window and the command-line driver
// both drive the window through these.

#include <cstdint>
#include <optional>

#include "model/enums.h"
#include "winding/design_session.h"
#include "winding/input_rejection.h"

namespace merivant {

// Load handler: a fresh model with the design-time texts, then the defaults
// and the resistivity rule; marks the window loaded.
void LoadDesignSettings(DesignSession& session);
// Loads the window when it is not loaded (touching a field of an unloaded
// window loads it first). True when it loaded it now.
bool EnsureDesignSettingsLoaded(DesignSession& session);
// Unloading loses every setting; the next load starts from the defaults.
void UnloadDesignSettings(DesignSession& session);

// Defaults from the last input preparation (price bases, connection, winding
// type, wire kind, thermal limits, slot fill, speed limit). A step that fails
// leaves its box as it was and the next step runs; no message.
void LoadDesignDefaults(DesignSession& session);
// Winding conductor resistivity by the input window's insulation class.
void ApplyResistivityDefault(DesignSession& session);

// Choosing an option. Its selection action runs only when the option was not
// already chosen, as for a click on a radio button.
void SelectWindingType(DesignSession& session, WindingType type);
void SelectPhaseBelt(DesignSession& session, PhaseBelt belt);
// Writes the starting-current limit into TxtIst.
void SelectConnection(DesignSession& session, WindingConnection connection);
// Water-resistant wire is priced by length, enamelled wire by weight.
void SelectWireKind(DesignSession& session, WireKind kind);
// Enables the price box of the chosen basis and greys the other.
void SelectLaminationPrice(DesignSession& session, LaminationPriceBasis basis);
void SelectConductorPrice(DesignSession& session, ConductorPriceBasis basis);

// TxtNn gets the focus: an empty or zero limit becomes 0.933 of the
// synchronous speed of the input window's frequency and poles.
void OnSpeedLimitFocus(DesignSession& session);

// Seven times the rated phase current, rounded half up to whole amperes, from
// the input window's output, power factor, efficiency and voltage. Nothing
// when one of them is not a positive number.
std::optional<int32_t> StartingCurrentLimit(const DesignInput& input,
                                            WindingConnection connection);

// Focus gained, focus lost or click of the tab control. Acts only while tab 1
// is current: CopySettingsIntoState, then enabling of the pitch and
// distribution-factor boxes, run flags cleared.
std::optional<InputRejection> RunTabOneEntry(DesignSession& session);

// Stacking factor, phase voltage, current base, parallel paths and
// resistivity into the state, and the two iteration seeds (SeedIterations).
// The tab-1 entry runs it, and so do 设计 and 校算 before they compute, so
// that nothing of an entry made before the last 下一步 (another motor's
// current base, say) stays in the state. A refused value turns the model
// back to tab 0 before returning its rejection (page 0, box, message, whole
// text selected); the values copied before it stay.
std::optional<InputRejection> CopySettingsIntoState(DesignSession& session);

// The two hidden iteration seeds TxtKs and TxtKe from the power factor and
// output of the input as 下一步 prepared it. The tab-1 entry sets them, and so
// does each command that computes a design before it starts: a record stores
// no seed, so its sheet must follow from its input alone.
void SeedIterations(DesignSession& session);

}  // namespace merivant
