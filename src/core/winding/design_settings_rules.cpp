#include "winding/design_settings_rules.h"

#include <cmath>
#include <string>

#include "model/checked.h"
#include "model/number_text.h"
#include "winding/design_in_use.h"

namespace merivant {
namespace {

const double kSqrt3 = std::sqrt(3.0);

// One step of a rule on its own: a failing step leaves its box as it was.
template <typename Step>
void RunStep(Step&& step) {
  try {
    step();
  } catch (const StepFailure&) {
  }
}

// 0.933 of the synchronous speed 120 f / 2p, rounded half up; nothing when
// the frequency or the pole count is not positive.
std::optional<std::string> SpeedLimitText(double frequency, double poles) {
  if (!(frequency > 0) || !(poles > 0)) return std::nullopt;
  const double limit = IntFloor(CheckedDiv(120.0 * frequency, poles) * 0.933 + 0.5);
  return WriteBackInteger(StoreLong(limit));
}

void SetSingleText(DesignSettings& settings, std::string_view box, double value) {
  settings.SetText(box, WriteBackSingle(StoreSingle(value)));
}

}  // namespace

void LoadDesignSettings(DesignSession& session) {
  session.settings = DesignSettings();
  session.settings.loaded = true;
  LoadDesignDefaults(session);
  ApplyResistivityDefault(session);
}

bool EnsureDesignSettingsLoaded(DesignSession& session) {
  if (session.settings.loaded) return false;
  LoadDesignSettings(session);
  return true;
}

void UnloadDesignSettings(DesignSession& session) { session.settings = DesignSettings(); }

void LoadDesignDefaults(DesignSession& session) {
  DesignSettings& settings = session.settings;
  const DesignState& state = session.state;

  RunStep([&] {
    SelectLaminationPrice(session, LaminationPriceBasis::ByWeight);
    SelectConductorPrice(session, ConductorPriceBasis::ByWeight);
    SelectPhaseBelt(session, PhaseBelt::SixtyDegreeBelt);
  });
  RunStep([&] {
    SelectConnection(session, state.op.OutputPower >= 4000 ? WindingConnection::Delta
                                                           : WindingConnection::Star);
  });
  RunStep([&] {
    const float q = state.main.SlotsPerPolePerPhase;
    WindingType type = WindingType::DoubleLayerLap;
    if (q == 2.0f) {
      type = WindingType::SingleLayerChain;
    } else if (q == 3.0f) {
      type = WindingType::SingleLayerCrossed;
    } else if (q == 4.0f) {
      type = WindingType::SingleLayerConcentric;
    }
    SelectWindingType(session, type);
  });
  RunStep([&] { SelectWireKind(session, WireKind::Enamelled); });

  // The factors are Singles: class B (1.05f) submersible gives 1679, not 1680.
  const double heatFactor =
      double(state.rated.InsulationFactor) * double(state.rated.CoolingFactor);
  RunStep([&] { SetSingleText(settings, "TxtAJ", IntFloor(heatFactor * 800)); });
  RunStep([&] { SetSingleText(settings, "TxtAmmn", IntFloor(heatFactor * 50) / 10); });

  RunStep([&] {
    const auto shape = session.input.statorShape;
    const char* fill = "89";  // open and oblique-opening slots
    if (shape == StatorSlotShape::FlatBottom) {
      fill = "81";
    } else if (shape == StatorSlotShape::Pear) {
      fill = "85";
    }
    settings.SetText("TxtManlv", fill);
  });
  RunStep([&] {
    if (auto text = SpeedLimitText(state.rated.Frequency, state.rated.PoleCount)) {
      settings.SetText("TxtNn", *text);
    }
  });
}

void ApplyResistivityDefault(DesignSession& session) {
  const auto insulation = session.input.insulation;
  const bool hot =
      insulation == InsulationClass::ClassF || insulation == InsulationClass::ClassH;
  session.settings.SetText("TxtTong", hot ? "2.45" : "2.17");
}

void SelectWindingType(DesignSession& session, WindingType type) {
  session.settings.windingType = type;
}

void SelectPhaseBelt(DesignSession& session, PhaseBelt belt) {
  session.settings.phaseBelt = belt;
}

std::optional<int32_t> StartingCurrentLimit(const DesignInput& input,
                                            WindingConnection connection) {
  const auto power = ReadStrictNumber(input.Text("TxtP2n"));
  const auto powerFactor = ReadStrictNumber(input.Text("TxtCosn"));
  const auto efficiency = ReadStrictNumber(input.Text("TxtEffn"));
  const auto voltage = ReadStrictNumber(input.Text("TxtU"));
  if (!power || !powerFactor || !efficiency || !voltage) return std::nullopt;
  if (!(*power > 0) || !(*powerFactor > 0) || !(*efficiency > 0) || !(*voltage > 0)) {
    return std::nullopt;
  }
  try {
    const double phases = connection == WindingConnection::Delta ? 3.0 : kSqrt3;
    const double current = 700 * *power / *powerFactor / *efficiency / *voltage / phases;
    return StoreLong(IntFloor(CheckedFinite(current) + 0.5));
  } catch (const StepFailure&) {
    return std::nullopt;
  }
}

void SelectConnection(DesignSession& session, WindingConnection connection) {
  if (session.settings.connection == connection) return;
  session.settings.connection = connection;
  // Without a usable rated output, power factor, efficiency or voltage the
  // limit cannot be formed; the box keeps what it holds.
  if (auto limit = StartingCurrentLimit(session.input, connection)) {
    session.settings.SetText("TxtIst", WriteBackInteger(*limit));
  }
}

void SelectWireKind(DesignSession& session, WireKind kind) {
  if (session.settings.wireKind == kind) return;
  session.settings.wireKind = kind;
  // Water-resistant wire is bought by the metre, enamelled wire by weight; a
  // price basis left unchosen would be priced by length without showing it.
  SelectConductorPrice(session, kind == WireKind::WaterResistant ? ConductorPriceBasis::ByLength
                                                                 : ConductorPriceBasis::ByWeight);
}

namespace {
// Only the price box of the chosen basis can be edited.
template <typename Basis>
void ChoosePriceBasis(DesignSettings& settings, std::optional<Basis>& chosen, Basis basis,
                      std::string_view weightBox, std::string_view otherBox) {
  if (chosen == basis) return;
  chosen = basis;
  settings.SetEnabled(weightBox, basis == Basis::ByWeight);
  settings.SetEnabled(otherBox, basis != Basis::ByWeight);
}
}  // namespace

void SelectLaminationPrice(DesignSession& session, LaminationPriceBasis basis) {
  DesignSettings& settings = session.settings;
  ChoosePriceBasis(settings, settings.laminationPrice, basis, "TxtJAPianZ", "TxtJAPianP");
}

void SelectConductorPrice(DesignSession& session, ConductorPriceBasis basis) {
  DesignSettings& settings = session.settings;
  ChoosePriceBasis(settings, settings.conductorPrice, basis, "TxtJATongZ", "TxtJATongL");
}

void OnSpeedLimitFocus(DesignSession& session) {
  RunStep([&] {
    if (session.settings.Value("TxtNn") != 0) return;
    const double frequency = session.input.Value("Txtf");
    const double poles = session.input.Value("Txtp");
    if (auto text = SpeedLimitText(frequency, poles)) session.settings.SetText("TxtNn", *text);
  });
}

void SeedIterations(DesignSession& session) {
  DesignSettings& settings = session.settings;
  // The seeds follow the input 下一步 prepared, not an edit made since.
  const DesignInput& input = session.preparedInput ? *session.preparedInput : session.input;
  RunStep([&] {
    const double powerFactor = input.Value("TxtCosn");
    settings.SetText("TxtKs", WriteBackDouble(CheckedFinite(2.14 - powerFactor)));
  });
  RunStep([&] {
    const double power = input.Value("TxtP2n");
    double seed = 0;
    if (power < 565) {
      seed = 0.8 + (power / 2000) * (power / 2000);
    } else if (power < 1950) {
      seed = 0.867 + (power / 10000) * (power / 10000);
    } else {
      seed = 0.895 + (power / 30000) * (power / 30000);
    }
    settings.SetText("TxtKe", WriteBackDouble(CheckedFinite(seed)));
    if (settings.Value("TxtKe") > 0.9237) settings.SetText("TxtKe", WriteBackDouble(0.9237));
  });
}

std::optional<InputRejection> CopySettingsIntoState(DesignSession& session) {
  DesignSettings& settings = session.settings;
  // The copy changes the state: from settings changed since the design in
  // use, that design is gone.
  EndDesignInUseIfFieldsChanged(session);
  DesignState& state = session.state;
  WindingDesign& winding = state.winding;

  // Turning back to tab 0 first keeps the message box, which takes the focus
  // from the tab control, from running this entry again.
  auto reject = [&](const char* box, const char* message) {
    settings.currentTab = 0;
    return InputRejection{0, box, message, true};
  };

  // A box whose number does not fit its field is refused like a wrong one.
  try {
    winding.StackingFactor = StoreSingle(settings.Value("TxtKfe"));
  } catch (const StepFailure&) {
    return reject("TxtKfe", "铁心叠压系数输入错误，请重新输入");
  }
  if (winding.StackingFactor < 0.8f || !(winding.StackingFactor < 1.0f)) {
    return reject("TxtKfe", "铁心叠压系数输入错误，请重新输入");
  }

  OperatingPoint& op = state.op;
  const RatedValues& rated = state.rated;
  RunStep([&] {
    op.PhaseVoltage = settings.connection == WindingConnection::Star
                          ? StoreInteger(rated.LineVoltage / kSqrt3)
                          : rated.LineVoltage;
  });
  RunStep([&] {
    op.CurrentBase = StoreSingle(
        CheckedDiv(op.OutputPower, double(rated.PhaseCount) * double(op.PhaseVoltage)));
  });

  try {
    winding.ParallelPaths = RoundToInteger(settings.Value("TxtZhiLu"));
  } catch (const StepFailure&) {
    return reject("TxtZhiLu", "绕组并联支路数输入错误，请重新输入");
  }
  if (winding.ParallelPaths <= 0) return reject("TxtZhiLu", "绕组并联支路数输入错误，请重新输入");

  try {
    winding.WindingResistivity = StoreSingle(settings.Value("TxtTong"));
  } catch (const StepFailure&) {
    return reject("TxtTong", "绕组导体电阻率输入错误，请重新输入");
  }
  if (!(winding.WindingResistivity > 0)) {
    return reject("TxtTong", "绕组导体电阻率输入错误，请重新输入");
  }

  SeedIterations(session);
  return std::nullopt;
}

std::optional<InputRejection> RunTabOneEntry(DesignSession& session) {
  DesignSettings& settings = session.settings;
  if (settings.currentTab != 1) return std::nullopt;
  if (auto rejection = CopySettingsIntoState(session)) return rejection;

  // With a 60-degree belt the distribution factor is computed, and only a
  // double-layer winding can be short-pitched.
  if (settings.phaseBelt == PhaseBelt::SixtyDegreeBelt) {
    settings.SetEnabled("TxtKd1", false);
    settings.SetEnabled("TxtKp1", settings.windingType == WindingType::DoubleLayerLap);
  } else if (settings.phaseBelt == PhaseBelt::OtherBelt) {
    settings.SetEnabled("TxtKd1", true);
    settings.SetEnabled("TxtKp1", true);
  }

  session.state.modes.OptimisingMode = false;
  session.state.modes.CancelRequested = false;
  return std::nullopt;
}

}  // namespace merivant
