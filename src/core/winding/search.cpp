#include "winding/search.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/checked.h"
#include "model/number_text.h"
#include "winding/design_in_use.h"
#include "winding/design_point.h"
#include "winding/design_session.h"
#include "winding/design_settings_rules.h"
#include "winding/design_sheet.h"
#include "winding/engine_host.h"
#include "winding/manual_design.h"
#include "winding/prompt_host.h"

namespace merivant {

namespace {

inline constexpr float kNoCandidateCost = 1e8f;

using engine::Step;

// A box whose number overflows fails its check like a wrong value.
template <class F>
bool Passes(F&& test) {
  bool passed = false;
  return Step([&] { passed = test(); }) && passed;
}

SearchRefusal Refuse(std::string_view box, std::string_view message, std::string_view title) {
  return SearchRefusal{InputRejection{0, std::string(box), std::string(message), true}, title};
}

// Phase voltage by the connection, and the active current base from it.
void SetPhaseVoltageAndCurrentBase(DesignSession& session) {
  OperatingPoint& op = session.state.op;
  const RatedValues& rated = session.state.rated;
  Step([&] {
    op.PhaseVoltage = session.settings.connection == WindingConnection::Star
                          ? StoreInteger(rated.LineVoltage / std::sqrt(3.0))
                          : rated.LineVoltage;
  });
  Step([&] {
    op.CurrentBase = StoreSingle(
        CheckedDiv(op.OutputPower, double(rated.PhaseCount) * double(op.PhaseVoltage)));
  });
}

// An input-box answer read by its leading number into a Single; Cancel reads
// as 0. nullopt when the number does not fit a Single.
std::optional<float> AskSingle(PromptHost& prompt, std::string_view text,
                               std::string_view defaultText) {
  const std::optional<std::string> reply = prompt.Ask(text, defaultText);
  try {
    return StoreSingle(ReadLeadingNumber(reply.value_or(std::string())));
  } catch (const StepFailure&) {
    return std::nullopt;
  }
}

// The pitch prompt; the answer goes into CoilPitch even when refused.
bool AskCoilPitch(DesignState& st, PromptHost& prompt, float fullPitch) {
  // m q - 1 formed in one go from m and q, not from the rounded full pitch.
  std::string defaultText;
  Step([&] {
    defaultText = WriteBackSingle(StoreSingle(
        double(st.rated.PhaseCount) * double(st.main.SlotsPerPolePerPhase) - 1));
  });
  const std::optional<float> pitch = AskSingle(prompt, kPitchPrompt, defaultText);
  if (!pitch) return false;
  st.winding.CoilPitch = *pitch;
  return *pitch > 0.0f && *pitch <= fullPitch;
}

bool AskDistributionFactor(DesignState& st, PromptHost& prompt) {
  const std::optional<float> factor =
      AskSingle(prompt, kDistributionFactorPrompt, kDistributionFactorDefault);
  if (!factor) return false;
  st.winding.DistributionFactor = *factor;
  return *factor > 0.0f && *factor <= 1.0f;
}

// Winding factors for the search; false when a prompt was refused.
bool SearchWindingFactors(DesignSession& session, PromptHost& prompt) {
  DesignState& st = session.state;
  float fullPitch = 0;
  Step([&] {
    fullPitch = StoreSingle(double(st.rated.PhaseCount) * double(st.main.SlotsPerPolePerPhase));
  });
  if (session.settings.phaseBelt == PhaseBelt::SixtyDegreeBelt) {
    ComputeDistributionFactor(st);
    if (session.settings.windingType == WindingType::DoubleLayerLap) {
      if (!AskCoilPitch(st, prompt, fullPitch)) return false;
    } else {
      st.winding.CoilPitch = fullPitch;
    }
    ComputePitchFactor(st);
  } else {
    if (!AskCoilPitch(st, prompt, fullPitch)) return false;
    ComputePitchFactor(st);
    if (!AskDistributionFactor(st, prompt)) return false;
  }
  CompleteWindingFactors(st);
  return true;
}

DesignPointHooks SheetHooks(DesignSession& session, EngineHost& engine) {
  DesignPointHooks hooks;
  hooks.writeDesignSheet = [&session, &engine] { WriteDesignSheet(session, engine); };
  return hooks;
}

// Input section followed by the results section, as the pane shows them.
std::optional<std::string> InputAndResults(DesignSession& session, std::string& failure) {
  session.sheet.CloseAll();
  std::optional<std::string> input = ReadSheetFile(session.sheet, SheetPart::Input, &failure);
  if (!input) return std::nullopt;
  std::optional<std::string> results = ReadSheetFile(session.sheet, SheetPart::Results, &failure);
  if (!results) return std::nullopt;
  return *input + *results;
}

// The pitch and distribution factor the prompts gave go into their boxes
// before the first candidate: every candidate's sheet prints the boxes, and
// the record stores them, so both state the values the search used.
void ShowPromptedFactors(DesignSession& session) {
  DesignSettings& set = session.settings;
  const WindingDesign& w = session.state.winding;
  const bool otherBelt = set.phaseBelt != PhaseBelt::SixtyDegreeBelt;
  if (otherBelt || set.windingType == WindingType::DoubleLayerLap) {
    set.SetText("TxtKp1", WriteBackSingle(w.CoilPitch));
  }
  if (otherBelt) set.SetText("TxtKd1", WriteBackSingle(w.DistributionFactor));
}

// The window shows the design in use: the boxes that 校算(&J) reads hold its
// stack length, turns per slot and bare wire (the pitch and distribution
// factor are there since the prompts), and the picture its summary.
void ShowRestoredDesign(DesignSession& session, EngineHost& engine) {
  DesignSettings& set = session.settings;
  const DesignState& st = session.state;
  set.SetText("TxtLsuan", WriteBackSingle(st.best.BestStackLength));
  set.SetText("TxtZasuan", WriteBackInteger(st.best.BestTurnsPerSlot));
  set.SetText("TxtDmsuan", WriteBackSingle(st.best.BestWireDiameter));
  ShowDesignSummary(session, engine);
}

}  // namespace

std::optional<SearchRefusal> CheckSearchStart(DesignSession& session) {
  const DesignSettings& set = session.settings;
  DesignState& st = session.state;
  WindingDesign& w = st.winding;
  constexpr std::string_view kQuit = "退出";
  constexpr std::string_view kError = "错误";

  if (!Passes([&] {
        const double speed = set.Value("TxtNn");
        const double synchronous = CheckedDiv(120.0 * st.rated.Frequency, st.rated.PoleCount);
        return !(speed < 0) && !(speed >= synchronous);
      })) {
    return Refuse("TxtNn", "请认真设定参数！！转速未正确设定。", kQuit);
  }
  if (!Passes([&] { return set.Value("TxtIst") > 0; })) {
    return Refuse("TxtIst", "请认真设定参数！！起动相电流值未正确设定。", kQuit);
  }
  if (!Passes([&] { return set.Value("TxtAmmn") > 0; })) {
    return Refuse("TxtAmmn", "请认真设定参数！！电流密度未正确设定。", kQuit);
  }
  if (!Passes([&] { return set.Value("TxtAJ") > 0; })) {
    return Refuse("TxtAJ", "请认真设定参数！！热负荷未正确设定。", kQuit);
  }
  if (!Passes([&] { return set.Value("TxtL1") > 0; })) {
    return Refuse("TxtL1", "请认真设定参数！！叠厚起始值未正确设定。", kQuit);
  }
  if (!Passes([&] { return set.Value("TxtL1") < set.Value("TxtL2"); })) {
    return Refuse("TxtL2", "请认真设定参数！！叠厚终止值未正确设定。", kQuit);
  }
  if (!Passes([&] {
        w.StackingFactor = StoreSingle(set.Value("TxtKfe"));
        return w.StackingFactor >= 0.8f && w.StackingFactor < 1.0f;
      })) {
    return Refuse("TxtKfe", "铁心叠压系数输入错误或没有输入，请重新输入", kError);
  }
  SetPhaseVoltageAndCurrentBase(session);
  if (!Passes([&] {
        w.ParallelPaths = RoundToInteger(set.Value("TxtZhiLu"));
        return w.ParallelPaths > 0;
      })) {
    return Refuse("TxtZhiLu", "绕组并联支路数输入错误或没有输入，请重新输入", kError);
  }
  if (!Passes([&] {
        w.WindingResistivity = StoreSingle(set.Value("TxtTong"));
        return w.WindingResistivity > 0.0f;
      })) {
    return Refuse("TxtTong", "绕组导体电阻率输入错误或没有输入，请重新输入", kError);
  }
  return std::nullopt;
}

SearchClickOutcome ClickSearchButton(DesignSession& session, bool running, PromptHost& prompt,
                                     EngineHost& engine, SearchHost& window) {
  SearchClickOutcome outcome;
  RunModes& modes = session.state.modes;
  // While the search runs its settings are locked, so the checks could only
  // repeat what the start copied; a cancel must never be refused.
  if (running) {
    EndDesignInUse(session);
    modes.CancelRequested = true;
    session.state.winding.TurnsPerPhase = 0;
    outcome.click = SearchClick::CancelRequested;
    return outcome;
  }
  if (!InputAsPrepared(session)) {
    window.ShowMessage(kInputChangedMessage);
    return outcome;
  }
  // The checks copy settings into the state: from fields changed since the
  // design in use, that design is gone. A refused check or prompt leaves the
  // state as it was.
  EndDesignInUseIfFieldsChanged(session);
  StopKeepsDesign stop(session);
  outcome.refusal = CheckSearchStart(session);
  if (outcome.refusal) return outcome;

  window.BeginSearch();
  modes.CancelRequested = false;
  modes.OptimisingMode = true;
  outcome.click = SearchClick::Searched;
  outcome.search = RunOptimisation(session, prompt, engine, window);
  if (outcome.search.end != SearchEnd::PromptRefused) stop.Keep();
  return outcome;
}

namespace search {

std::optional<float> ProgressMaximum(double firstLength, double lastLength) {
  try {
    return StoreSingle(((lastLength - firstLength) / 0.05 + 2) * 30);
  } catch (const StepFailure&) {
    return std::nullopt;
  }
}

int64_t RunCandidateLoops(DesignSession& session, EngineHost& engine, SearchHost& window,
                          float maximum, const std::function<void()>& candidate) {
  DesignState& st = session.state;
  WindingDesign& w = st.winding;
  RunModes& modes = st.modes;
  float end = 0;
  const bool lengthsOk = Step([&] {
    w.StackLength = StoreSingle(session.settings.Value("TxtL1"));
    end = StoreSingle(session.settings.Value("TxtL2") + 0.1);
  });
  if (!lengthsOk) return 0;

  // The progress maximum, not the length range, ends the search.
  int64_t tried = 0;
  for (;;) {
    if (!(end >= w.StackLength)) return tried;
    for (int flux = kHighestToothFlux; flux >= kLowestToothFlux; flux -= kToothFluxStep) {
      w.DesignToothFluxDensity = static_cast<float>(flux);
      engine.Yield();
      modes.OptimisingMode = true;
      if (modes.CancelRequested) return tried;
      if (!(static_cast<double>(tried) < static_cast<double>(maximum))) return tried;
      ++tried;
      window.SetProgressValue(static_cast<int32_t>(
          std::min<int64_t>(tried, std::numeric_limits<int32_t>::max())));
      candidate();
    }
    if (!Step([&] { w.StackLength = StoreSingle(double(w.StackLength) + double(kLengthStep)); })) {
      return tried;
    }
  }
}

}  // namespace search

SearchOutcome RunOptimisation(DesignSession& session, PromptHost& prompt, EngineHost& engine,
                              SearchHost& window) {
  DesignState& st = session.state;
  RunModes& modes = st.modes;
  SearchOutcome outcome;
  {
    // A refused prompt ends the command with the design in use and the
    // state as they were: no refused pitch or factor stays behind.
    StopKeepsDesign stop(session);
    if (!SearchWindingFactors(session, prompt)) {
      window.SetProgressValue(0);
      window.EndSearch();
      outcome.end = SearchEnd::PromptRefused;
      return outcome;
    }
    stop.Computing();
  }
  ShowPromptedFactors(session);

  modes.PowerPointMode = false;
  modes.CurveMode = false;
  // The seeds of the input as prepared, not those another motor's tab-1
  // entry left: a record of the search stores no seed and must reproduce
  // its sheet.
  SeedIterations(session);

  // A maximum beyond a Single lets no candidate run.
  const float maximum = search::ProgressMaximum(session.settings.Value("TxtL1"),
                                                session.settings.Value("TxtL2"))
                            .value_or(0.0f);
  window.SetProgressValue(0);
  window.SetProgressMaximum(static_cast<int32_t>(
      std::min<double>(std::ceil(double(maximum)), std::numeric_limits<int32_t>::max())));

  st.best.BestMaterialCost = kNoCandidateCost;
  st.perf.ThermalLoad = 0;
  st.perf.StatorCurrentDensity = 0;
  st.perf.MaxTorqueRatio = kNoCandidateCost;
  st.perf.PowerFactor = 0;
  st.perf.Efficiency = 0;
  st.winding.TurnsPerPhase = 0;

  WriteNoResultSection(session);

  const DesignPointHooks hooks = SheetHooks(session, engine);
  // Each candidate starts from where the one before ended; the cheapest one's
  // start is kept for the restore.
  std::optional<float> bestSeed;
  outcome.candidates = search::RunCandidateLoops(session, engine, window, maximum, [&] {
    const float seed = st.magnetic.SaturationFactor;
    const float cheapest = st.best.BestMaterialCost;
    DesignAtLength(session, engine, hooks);
    if (st.best.BestMaterialCost < cheapest) bestSeed = seed;
  });

  const DesignPointOutcome restored = RestoreBestCandidate(session, engine, hooks, bestSeed);
  outcome.accepted = st.best.BestMaterialCost < kNoCandidateCost;
  window.SetProgressValue(0);
  window.EndSearch();
  if (modes.CancelRequested) {
    // No design: the picture keeps no summary of the one before.
    engine.ClearPicture();
    outcome.end = SearchEnd::Cancelled;
    return outcome;
  }

  outcome.end = SearchEnd::Completed;
  // The restore repeats the cheapest candidate, whom the keep-cheapest rule
  // then refuses as no cheaper than itself; a restore that did not get
  // through leaves no design.
  const bool designKept = outcome.accepted && (restored == DesignPointOutcome::Completed ||
                                               restored == DesignPointOutcome::Refused);
  if (outcome.accepted) ShowRestoredDesign(session, engine);
  if (designKept)
    KeepDesignInUse(session);
  else
    engine.ClearPicture();  // as after a failed design
  window.ShowMessage(kSearchEndMessage);
  std::string unreadable;
  if (std::optional<std::string> text = InputAndResults(session, unreadable)) {
    window.ShowSheet(*text);
  } else {
    window.ShowMessage(unreadable + std::string(kPaneUnchangedNote));
  }
  // Output-point blocks of later performance-point runs follow the results.
  session.sheet.Create(SheetPart::OutputPoints);
  window.MinimiseWindow();
  return outcome;
}

DesignPointOutcome RestoreBestCandidate(DesignSession& session, EngineHost& engine,
                                        const DesignPointHooks& hooks,
                                        std::optional<float> saturationSeed) {
  DesignState& st = session.state;
  WindingDesign& w = st.winding;
  w.StackLength = st.best.BestStackLength;
  if (st.modes.CancelRequested) return DesignPointOutcome::Cancelled;

  const engine::FailedStepWatch watch;
  ComputeCoreLengths(session);
  ComputeCoreSections(session);
  ComputeCoreWeightsAndCosts(session);
  w.TurnsPerSlot = st.best.BestTurnsPerSlot;
  Step([&] {
    w.TurnsPerPhase = StoreInteger(CheckedDiv(
        CheckedDiv(static_cast<double>(st.main.Q1) * w.TurnsPerSlot, st.rated.PhaseCount),
        w.ParallelPaths));
  });
  // The recorded diameter is already bare.
  w.WireDiameter = st.best.BestWireDiameter;
  Step([&] {
    const double radius = w.WireDiameter / 2.0;
    w.ConductorArea = StoreSingle(kPi * radius * radius * session.settings.Value("TxtBing"));
  });
  if (saturationSeed) st.magnetic.SaturationFactor = *saturationSeed;
  return ComputeDesignPoint(session, engine, hooks);
}

}  // namespace merivant
