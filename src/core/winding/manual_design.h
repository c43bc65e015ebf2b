#pragma once
// The manual design (设计(&S)) and the check calculation (校算(&J)) of the
// design-data window, and the steps they share with the search: winding and
// leakage factors, core lengths and sections, core and rotor-conductor
// weights and costs, the wire insulation allowance.

#include <optional>
#include <string>
#include <string_view>

#include "model/enums.h"
#include "winding/design_point_hooks.h"
#include "winding/input_rejection.h"

namespace merivant {

struct DesignSession;
struct DesignState;
struct EngineHost;
struct PromptHost;
class DesignSettings;

inline constexpr std::string_view kStackLengthMessage = "定转子叠厚输入错误或没有输入，请重新输入";
inline constexpr std::string_view kPitchMessage = "绕组节距输入错误或没有输入，请重新输入";
inline constexpr std::string_view kDistributionFactorMessage =
    "绕组分布系数输入错误或没有输入，请重新输入";
inline constexpr std::string_view kToothFluxPrompt = "    请输入定子齿部电磁密度! 单位：Gs";
inline constexpr std::string_view kToothFluxDefault = "15500";
inline constexpr std::string_view kToothFluxRangeMessage = "请输入10000-25000之间的数值。";
// A design whose winding cannot be derived stops with one of these instead of
// running on the previous design's turns or wire.
inline constexpr std::string_view kNoTurnsMessage =
    "由定子齿部磁密算出的每槽匝数为零或过大，无法设计。请检查定转子叠厚和定子齿部磁密。";
inline constexpr std::string_view kWireTooThinMessage =
    "导线太细：扣除绝缘厚度后裸线直径不大于零，无法设计。请检查允许槽满率、并绕根数和定子齿部磁密。";

// Tab page of the design-data window holding the boxes of both commands.
inline constexpr int kManualDesignTab = 1;

// Insulation allowance in mm added to a bare diameter or taken off an
// insulated one; the bands include their lower limit.
double WireAllowance(WireKind kind, float diameter);
// Enamelled only when OptQi is chosen; otherwise water-resistant.
WireKind AllowanceWireKind(const DesignSettings& settings);

// Net iron length and effective length at StackLength, by the duct layout.
void ComputeCoreLengths(DesignSession& session);
// Tooth, yoke and air-gap sections at the current lengths.
void ComputeCoreSections(DesignSession& session);
// Stator and rotor core, blank and rotor-conductor weights and their costs.
void ComputeCoreWeightsAndCosts(DesignSession& session);

// Pieces of the winding factors the search uses with its own prompts.
void ComputeDistributionFactor(DesignState& state);  // 60-degree belt
void ComputePitchFactor(DesignState& state);         // from CoilPitch
// WindingFactor, PitchRatio and the two leakage pitch factors.
void CompleteWindingFactors(DesignState& state);

// The winding factors from the phase belt, winding type and the pitch and
// distribution-factor boxes; a refused box comes back as a rejection.
std::optional<InputRejection> ComputeWindingFactors(DesignSession& session);

enum class DesignStep {
  Ran,          // the design point was run; its outcome is in `point`
  Cancelled,    // CancelRequested was set
  NoTurns,      // turns per slot not derivable (zero or out of range)
  WireTooThin,  // no positive bare diameter from the allowed fill
};

struct DesignStepResult {
  DesignStep step = DesignStep::Cancelled;
  DesignPointOutcome point = DesignPointOutcome::Cancelled;
};

// Design at the current StackLength and DesignToothFluxDensity with the
// current winding factors; the search calls it for every candidate.
DesignStepResult DesignAtLength(DesignSession& session, EngineHost& host,
                                const DesignPointHooks& hooks);

struct CommandOutcome {
  std::optional<DesignPointOutcome> point;  // set when the design point ran
  std::optional<InputRejection> rejection;  // a refused box, title "错误"
  std::string message;                      // a plain message, program title; empty for none
};

// Both commands run only on the input as 下一步 prepared it; otherwise they
// change nothing and say kInputChangedMessage. They then copy the settings
// into the state as the tab-1 entry does (CopySettingsIntoState), so that
// the design follows from its input and settings alone. Where one stops
// before it computes, the design in use and the state stay as they were.
// 设计(&S): stack length from TxtLsuan, tooth flux density asked for.
CommandOutcome RunManualDesign(DesignSession& session, PromptHost& prompt, EngineHost& host,
                               const DesignPointHooks& hooks);
// 校算(&J): stack length, bare wire diameter and turns per slot typed in.
CommandOutcome RunCheckCalculation(DesignSession& session, EngineHost& host,
                                   const DesignPointHooks& hooks);

}  // namespace merivant
