/*
 * Runs the current design at one output power the designer types. LoadPointRefusal first checks
 * that the input is prepared and a design is in use. SetLoadPoint then makes the typed watts the
 * operating point, and ComputeDesignPoint runs in power-point mode with a hook that reports the
 * output point. The output power and current base found before the command are kept in
 * OperatingPoint's saved fields and written back once the point is computed.
 */
#include "winding/power_point.h"

#include "model/checked.h"
#include "model/number_text.h"
#include "winding/design_in_use.h"
#include "winding/design_point.h"
#include "winding/design_session.h"
#include "winding/design_sheet.h"
#include "winding/engine_host.h"
#include "winding/prompt_host.h"

namespace merivant {

bool LoadPointDesignExists(const DesignState& state) {
  return state.winding.StackLength != 0 && state.winding.TurnsPerPhase != 0 &&
         state.op.OutputPower != 0;
}

// The checks run in this order, so a changed input is reported before a missing design. A design
// in use whose power, turns or stack length is zero gets the same no-design message.
std::optional<std::string_view> LoadPointRefusal(DesignSession& session) {
  if (!InputAsPrepared(session)) return kInputChangedMessage;
  if (const auto why = NoDesignInUseMessage(session)) return why;
  if (!LoadPointDesignExists(session.state)) return kNoDesignInUseMessage;
  return std::nullopt;
}

bool LoadPointDesignInUse(DesignSession& session) { return !LoadPointRefusal(session); }

// The current base is the output over phase count times phase voltage: 11000 W with 3 phases at
// 220 gives 16.67.
void SetLoadPoint(DesignState& state, double outputPower) {
  OperatingPoint& op = state.op;
  op.OutputPower = outputPower;
  engine::Step([&] {
    op.CurrentBase = StoreSingle(CheckedDiv(
        op.OutputPower, double(state.rated.PhaseCount) * double(op.PhaseVoltage)));
  });
}

CommandOutcome RunPowerPointPerformance(DesignSession& session, PromptHost& prompt,
                                        EngineHost& host) {
  DesignState& st = session.state;
  OperatingPoint& op = st.op;
  CommandOutcome outcome;
  if (const auto refusal = LoadPointRefusal(session)) {
    outcome.message = std::string(*refusal);
    return outcome;
  }

  // The operating point found here is the one put back, not whatever the
  // input window's output box holds by now: an edit there that was never
  // prepared must not become the design's rated output.
  const double foundOutput = op.OutputPower;

  const std::optional<std::string> reply = prompt.Ask(kPowerPointPrompt, "");
  int32_t requested = 0;
  try {
    requested = RoundToLong(ReadLeadingNumber(reply.value_or(std::string())));
  } catch (const StepFailure&) {
    outcome.message = std::string(kPowerPointTooLargeMessage);
    return outcome;
  }
  // Zero, negative, empty text and Cancel all end here with no message and no point, before any
  // state is touched.
  if (requested <= 0) return outcome;
  op.RequestedOutput = requested;

  // Both are saved before SetLoadPoint overwrites them, and they are restored after the point is
  // computed.
  op.SavedOutputPower = foundOutput;
  op.SavedCurrentBase = op.CurrentBase;
  RunModes& modes = st.modes;
  modes.PowerPointMode = true;
  modes.CurveMode = false;
  modes.OptimisingMode = false;  // a search left over would test this point against its limits
  modes.CancelRequested = false;
  const engine::FailedStepWatch watch;
  SetLoadPoint(st, op.RequestedOutput);

  DesignPointHooks hooks;
  hooks.reportOutputPoint = [&] { ReportOutputPoint(session, host); };
  outcome.point = ComputeDesignPoint(session, host, hooks);

  op.CurrentBase = op.SavedCurrentBase;
  op.OutputPower = op.SavedOutputPower;
  return outcome;
}

}  // namespace merivant
