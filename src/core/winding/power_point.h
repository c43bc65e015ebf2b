#pragma once
// 性能(X): the performance of the current design at one output power asked
// for; 1 W stands for no load. The block goes to the picture and is appended
// to the sheet's output-point file. The operating point found before the
// command is put back when it ends.

#include <optional>
#include <string_view>

#include "winding/manual_design.h"

namespace merivant {

inline constexpr std::string_view kPowerPointPrompt =
    "请输入您要计算性能的点——输出功率值。单位：W\n\n如要计算空载性能，请输入 1 W。";
// An answer that reads as a number but does not fit a long.
inline constexpr std::string_view kPowerPointTooLargeMessage =
    "输出功率值太大，无法计算。请输入一个较小的值。";

// A design exists for the load-point commands when StackLength,
// TurnsPerPhase and OutputPower are all non-zero.
bool LoadPointDesignExists(const DesignState& state);
// The load-point commands run only on the input as 下一步 prepared it and act
// only on the design in use; the message that refuses them
// (NoDesignInUseMessage), none when they may.
std::optional<std::string_view> LoadPointRefusal(DesignSession& session);
bool LoadPointDesignInUse(DesignSession& session);

// Sets the operating point to `outputPower` (W) and its current base.
void SetLoadPoint(DesignState& state, double outputPower);

// Refused (LoadPointRefusal): its message, the box not shown. An answer that does not
// round to a positive number of watts (also empty text and Cancel) ends it
// silently. Otherwise the design point runs in power-point mode and reports
// the output point; a point that does not converge shows the engine's
// message instead.
CommandOutcome RunPowerPointPerformance(DesignSession& session, PromptHost& prompt,
                                        EngineHost& host);

}  // namespace merivant
