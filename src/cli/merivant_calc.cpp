// merivant-calc: runs the road of one design from a deck, without windows,
// for tests and batch use. The deck is UTF-8 text in sections:
//   [FrmInData]  Name = value lines applied to the design input window
//   [FrmYou]     Name = value lines applied to the design-data window
//   [run]        commands: design = <tooth flux density>, check, date = mm-dd-yyyy,
//                search (the prompts' defaults) or search = <pitch>, <distribution factor>,
//                point = <output power in W> (a block appended to the sheet),
//                curves (the load-curve points)
// Lines whose first non-blank character is '#' are comments.
// Prints the joined design sheet (UTF-8); after a closing search the input and
// results sections it shows, or "no design" when it accepted nothing; after a
// closing curves command the curve points as a tab-separated table; with
// --state every field of the calculation state. With --sheets DIR the sheet
// files are written into DIR (created when missing) and kept there, as the
// program writes them.
// Exit status: 0 done, 1 input refused or failed, 2 bad deck or usage, 3 design
// point not converged or built on a failed step (curves: no point computed).

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "model/enum_tables.h"
#include "model/input_window_model.h"
#include "winding/design_point_hooks.h"
#include "winding/design_session.h"
#include "winding/design_settings_rules.h"
#include "winding/design_sheet.h"
#include "winding/engine_host.h"
#include "winding/load_curves.h"
#include "winding/manual_design.h"
#include "winding/power_point.h"
#include "winding/prepare_input.h"
#include "winding/prompt_host.h"
#include "winding/search.h"

namespace merivant {
namespace {

// Exit statuses named in the header; success is written as a literal 0.
constexpr int kExitRefused = 1;
constexpr int kExitBadDeck = 2;
constexpr int kExitNotConverged = 3;

// The deck section a line belongs to; ParseDeck maps the headers [FrmInData], [FrmYou] and [run]
// onto these.
enum class Section { InputWindow, SettingsWindow, Run };

// One kept deck line. The 1-based line number feeds error messages, and name and value are
// trimmed. hasValue tells "name =" (an empty value) apart from a bare "name".
struct DeckLine {
  int number = 0;
  std::string name;
  std::string value;
  bool hasValue = false;
};

// Lines per section, kept in deck order. A date command is held apart in date, so when several are
// given the last one wins.
struct Deck {
  std::vector<DeckLine> input, settings, run;
  std::optional<std::string> date;
};

// Thrown while parsing and checking; Main prints it as path:line: what and exits with 2, before
// anything is run.
struct DeckError {
  int line;
  std::string what;
};

// Ends the run with a status; what it printed stays printed.
struct Exit {
  // Thrown rather than returned so that helpers nested inside a command can end the run; Run
  // catches it and returns the status.
  int status;
};

// Strips blanks, tabs and carriage returns at both ends, so a CRLF deck reads like an LF one; an
// all-blank line gives an empty view.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A design-data text box is known when its name equals the control name of one of kSettingsBoxes.
bool IsSettingsBox(std::string_view name) {
  for (const auto& box : kSettingsBoxes) {
    if (box.control == name) return true;
  }
  return false;
}

// The option groups of the design-data window.
bool IsSettingsOption(std::string_view name) {
  // A control name that maps to an enumerator of any other enum is not one of these six groups,
  // and the caller then treats it as a text box name.
  auto any = EnumeratorOfOptionControl(name);
  if (!any) return false;
  return std::holds_alternative<WindingType>(*any) ||
         std::holds_alternative<WindingConnection>(*any) ||
         std::holds_alternative<PhaseBelt>(*any) || std::holds_alternative<WireKind>(*any) ||
         std::holds_alternative<LaminationPriceBasis>(*any) ||
         std::holds_alternative<ConductorPriceBasis>(*any);
}

// Checks only the shape: two digits, '-', two digits, '-', four digits. Month and day ranges are
// not checked, so "99-99-9999" passes.
bool IsDate(std::string_view text) {
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != 2 && i != 5 && (text[i] < '0' || text[i] > '9')) return false;
  }
  return true;
}

// Option buttons and check boxes take exactly "0" or "1"; the value is already trimmed, so "1 " is
// accepted.
void CheckOnOff(const DeckLine& line) {
  if (line.value != "0" && line.value != "1") {
    throw DeckError{line.number, line.name + " takes 1 (select) or 0 (clear), not \"" +
                                     line.value + "\""};
  }
}

// Every line is checked before it is stored, so a bad deck fails with its line number and no
// command has run.
void CheckLine(Section section, const DeckLine& line) {
  if (section != Section::Run && !line.hasValue) {
    throw DeckError{line.number, "expected Name = value"};
  }
  switch (section) {
    case Section::InputWindow: {
      const InputControlInfo* info = InputWindowModel::FindControl(line.name);
      // Buttons belong to the window but hold no value a deck line could set.
      if (info == nullptr || info->kind == InputControlKind::Button) {
        throw DeckError{line.number, "unknown control " + line.name + " of FrmInData"};
      }
      if (info->kind == InputControlKind::Option || info->kind == InputControlKind::CheckBox) {
        CheckOnOff(line);
      }
      return;
    }
    case Section::SettingsWindow:
      if (IsSettingsOption(line.name)) {
        CheckOnOff(line);
      } else if (!IsSettingsBox(line.name)) {
        throw DeckError{line.number, "unknown control " + line.name + " of FrmYou"};
      }
      return;
    case Section::Run:
      // design and point need a value, while check and curves must have none; "check = 1", for
      // example, is reported as an unknown command.
      if (line.name == "design" && line.hasValue) return;
      if (line.name == "check" && !line.hasValue) return;
      if (line.name == "point" && line.hasValue) return;
      if (line.name == "curves" && !line.hasValue) return;
      // A bare search uses the prompts' defaults. With a value, only the comma is required here;
      // the two parts are judged by the search's own prompts.
      if (line.name == "search") {
        if (line.hasValue && line.value.find(',') == std::string::npos) {
          throw DeckError{line.number, "search takes <pitch>, <distribution factor>"};
        }
        return;
      }
      if (line.name == "date" && line.hasValue) {
        if (!IsDate(line.value)) throw DeckError{line.number, "date is mm-dd-yyyy"};
        return;
      }
      throw DeckError{line.number, "unknown command " + line.name +
                                       (line.hasValue ? " = " + line.value : std::string())};
  }
}

// Splits the text on '\n', numbering every physical line, including blanks and comments, so error
// line numbers match the file.
Deck ParseDeck(const std::string& text) {
  Deck deck;
  std::optional<Section> section;
  std::size_t start = 0;
  int number = 0;
  // A leading UTF-8 byte-order mark is skipped and does not count as part of the first line.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) start = 3;  // a byte-order mark
  // The loop runs while start <= size, so a last line without '\n' is still read. Text ending in
  // '\n' yields one final empty line, which is skipped.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view raw = Trim(std::string_view(text).substr(start, end - start));
    start = end + 1;
    ++number;
    if (raw.empty() || raw.front() == '#') continue;
    if (raw.front() == '[') {
      // Inner text of the brackets; it is computed before the ']' check, but only used after it
      // has passed.
      const std::string name(Trim(raw.substr(1, raw.size() - (raw.back() == ']' ? 2 : 1))));
      if (raw.back() != ']') throw DeckError{number, "section header without ]"};
      if (name == "FrmInData") {
        section = Section::InputWindow;
      } else if (name == "FrmYou") {
        section = Section::SettingsWindow;
      } else if (name == "run") {
        section = Section::Run;
      } else {
        throw DeckError{number, "unknown section [" + name + "]"};
      }
      continue;
    }
    if (!section) throw DeckError{number, "line outside a section"};
    DeckLine line;
    line.number = number;
    // The first '=' splits name from value, so the value may itself contain '='. With no '=',
    // substr(0, npos) makes the whole line the name.
    const auto equals = raw.find('=');
    line.hasValue = equals != std::string_view::npos;
    line.name = std::string(Trim(raw.substr(0, equals)));
    if (line.hasValue) line.value = std::string(Trim(raw.substr(equals + 1)));
    CheckLine(*section, line);
    switch (*section) {
      case Section::InputWindow: deck.input.push_back(line); break;
      case Section::SettingsWindow: deck.settings.push_back(line); break;
      case Section::Run:
        // The date belongs to the title line, written by the preparation.
        if (line.name == "date") {
          deck.date = line.value;
        } else {
          deck.run.push_back(line);
        }
        break;
    }
  }
  return deck;
}

// A private folder for the sheet files, removed when the run ends.
class TempFolder {
 public:
  // mkdtemp replaces the XXXXXX in place, so pattern becomes the created folder's path. A failure
  // throws runtime_error, which Main reports with status 2.
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "merivant-calc-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = pattern;
  }
  // Removes the folder together with the sheet files in it; errors are ignored so the destructor
  // never throws.
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Not copyable, so exactly one object removes the folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Gives the same fixed answer to every prompt, whatever it asks.
struct AnswerPrompt final : PromptHost {
  std::string answer;
  std::optional<std::string> Ask(std::string_view, std::string_view) override { return answer; }
};

// Reports the refusing box and its message on stderr, then ends the run with status 1.
void Refused(std::string_view box, std::string_view message) {
  std::cerr << "rejected: " << box << ": " << message << '\n';
  throw Exit{kExitRefused};
}

void ApplyInputLine(InputWindowModel& model, const DeckLine& line) {
  // The lookup cannot fail here, because CheckLine accepted this name for FrmInData at parse time.
  const InputControlInfo* info = InputWindowModel::FindControl(line.name);
  switch (info->kind) {
    case InputControlKind::TextBox: model.SetText(line.name, line.value); break;
    case InputControlKind::Option: model.SetOptionValue(line.name, line.value == "1"); break;
    // Every check-box line sets the double-cage box, whatever its name.
    case InputControlKind::CheckBox: model.SetDoubleCage(line.value == "1"); break;
    case InputControlKind::ComboBox:
      // A text outside the list stays as typed; the preparation refuses it.
      if (!model.SetGrade(line.value)) model.Input().grade = line.value;
      break;
    case InputControlKind::Button: break;
  }
}

// Selecting calls the group's choose function. Clearing empties the group only when it holds this
// very value, so "B = 0" while A is selected leaves A selected.
template <class E>
void SelectOrClear(DesignSession& session, std::optional<E>& group, E value, bool select,
                   void (*choose)(DesignSession&, E)) {
  if (select) {
    choose(session, value);
  } else if (group == value) {
    group.reset();
  }
}

void ApplySettingsLine(DesignSession& session, const DeckLine& line) {
  auto any = EnumeratorOfOptionControl(line.name);
  // Names that are not options of the six groups are set as text; CheckLine has already limited
  // them to known boxes.
  if (!any || !IsSettingsOption(line.name)) {
    session.settings.SetText(line.name, line.value);
    return;
  }
  const bool select = line.value == "1";
  DesignSettings& set = session.settings;
  // The visit dispatches on the enumerator's type. Each group has its own stored choice and
  // selection function.
  std::visit(
      [&](auto value) {
        using E = decltype(value);
        if constexpr (std::is_same_v<E, WindingType>) {
          SelectOrClear(session, set.windingType, value, select, &SelectWindingType);
        } else if constexpr (std::is_same_v<E, WindingConnection>) {
          SelectOrClear(session, set.connection, value, select, &SelectConnection);
        } else if constexpr (std::is_same_v<E, PhaseBelt>) {
          SelectOrClear(session, set.phaseBelt, value, select, &SelectPhaseBelt);
        } else if constexpr (std::is_same_v<E, WireKind>) {
          SelectOrClear(session, set.wireKind, value, select, &SelectWireKind);
        } else if constexpr (std::is_same_v<E, LaminationPriceBasis>) {
          SelectOrClear(session, set.laminationPrice, value, select, &SelectLaminationPrice);
        } else if constexpr (std::is_same_v<E, ConductorPriceBasis>) {
          SelectOrClear(session, set.conductorPrice, value, select, &SelectConductorPrice);
        }
      },
      *any);
}

// A design point that gave no design; the window shows the engine's message
// for both endings.
void ReportPointFailure(DesignPointOutcome point) {
  if (point == DesignPointOutcome::NotConverged) {
    std::cerr << "not converged\n";
    throw Exit{kExitNotConverged};
  }
  if (point == DesignPointOutcome::StepFailed) {
    std::cerr << "failed step: " << kNonConvergenceMessage << '\n';
    throw Exit{kExitNotConverged};
  }
}

// Checks in order: a rejection (status 1), then an engine message (status 1), then a failed point
// (status 3). It returns only when none applies.
void ReportCommand(const CommandOutcome& outcome) {
  if (outcome.rejection) Refused(outcome.rejection->box, outcome.rejection->message);
  if (!outcome.message.empty()) {
    std::cerr << "message: " << outcome.message << '\n';
    throw Exit{kExitRefused};
  }
  if (outcome.point) ReportPointFailure(*outcome.point);
}

// The search with the prompts answered from the deck line (or with their
// defaults); the text the report pane shows at its end, or "no design".
std::string RunSearchCommand(DesignSession& session, EngineHost& host, const DeckLine& line) {
  // Deck answers are handed out in order, pitch first and then distribution factor. Any further
  // prompt, or every prompt of a bare search line, gets its default text.
  struct Answers final : PromptHost {
    std::vector<std::string> given;
    std::size_t next = 0;
    std::optional<std::string> Ask(std::string_view, std::string_view defaultText) override {
      return next < given.size() ? given[next++] : std::string(defaultText);
    }
  } prompt;
  if (line.hasValue) {
    const std::string_view value = line.value;
    const auto comma = value.find(',');
    // The comma is known to exist, because CheckLine refused a search value without one.
    prompt.given = {std::string(Trim(value.substr(0, comma))),
                    std::string(Trim(value.substr(comma + 1)))};
  }
  // Holds the last text the search sends to the report pane; an empty optional after the search is
  // reported as unreadable sheet files.
  struct Pane final : SearchHost {
    std::optional<std::string> text;
    void ShowSheet(std::string_view shown) override { text = std::string(shown); }
  } pane;

  const SearchClickOutcome outcome = ClickSearchButton(session, false, prompt, host, pane);
  // Each refusal ends the run with status 1: a rejected box, a refused click, or prompt answers
  // out of range.
  if (outcome.refusal) Refused(outcome.refusal->rejection.box, outcome.refusal->rejection.message);
  if (outcome.click == SearchClick::Refused) {
    std::cerr << "message: " << kInputChangedMessage << '\n';
    throw Exit{kExitRefused};
  }
  if (outcome.search.end == SearchEnd::PromptRefused) {
    std::cerr << "rejected: search: pitch or distribution factor out of range\n";
    throw Exit{kExitRefused};
  }
  if (!pane.text) {
    std::cerr << "error: cannot read the sheet files\n";
    throw Exit{kExitRefused};
  }
  // A search that accepted no candidate prints "no design" in place of the pane's text.
  return outcome.search.accepted ? *pane.text : std::string("no design\n");
}

// ---- the state listing --------------------------------------------------

// Enumerator names in declaration order.
constexpr std::string_view kRotorShapeNames[] = {"Pear",  "ObliqueOpening", "FlatBottom", "TShape",
                                                 "Round", "Knife",          "HalfT"};
constexpr std::string_view kDoubleCageNames[] = {"PearSingleDouble", "PearDouble",
                                                 "RoundSingleDouble", "RoundDouble"};
constexpr std::string_view kConstructionNames[] = {"CastAluminium", "CopperBar"};

// Each name is taken by the enumerator's integer value, so these lookups hold only for declared
// enumerators, which must number 0, 1, 2 and so on in table order.
std::string_view NameOf(RotorSlotShape v) { return kRotorShapeNames[static_cast<int>(v)]; }
std::string_view NameOf(DoubleCageShape v) { return kDoubleCageNames[static_cast<int>(v)]; }
std::string_view NameOf(RotorConstruction v) { return kConstructionNames[static_cast<int>(v)]; }

// Shortest text that reads back to the same stored value.
template <class T>
std::string ValueText(T value) {
  // Bools print as 1 or 0 and enums by name. Numbers use to_chars without a precision, which gives
  // the shortest text that parses back to the same value; for example, 0.1f prints "0.1".
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "1" : "0";
  } else if constexpr (std::is_enum_v<T>) {
    return std::string(NameOf(value));
  } else {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
  }
}

// Called once per field, each on its own line as "Record.field = value". Strings are copied as
// they are; anything with size() and [] is printed as a series; all else goes through ValueText.
struct StatePrinter {
  std::string text;
  template <class T>
  void operator()(const char* record, const char* field, const T& value) {
    text += record;
    text += '.';
    text += field;
    text += " = ";
    if constexpr (std::is_same_v<T, std::string>) {
      text += value;
    } else if constexpr (requires { value.size(); value[0]; }) {
      // A series: its entries on the one line, separated by blanks.
      for (size_t i = 0; i < value.size(); ++i) {
        if (i) text += ' ';
        text += ValueText(value[i]);
      }
    } else {
      text += ValueText(value);
    }
    text += '\n';
  }
};

// Lists every record field by field, in the order of the F calls below.
std::string StateListing(const DesignState& state) {
  StatePrinter out;
// F(x) expands to out(n, "x", r.x), so each block below binds r to one record and n to that
// record's printed name.
#define F(field) out(n, #field, r.field)
  {
    const auto& r = state.rated;
    const char* n = "RatedValues";
    F(MotorType); F(LineVoltage); F(Frequency); F(PoleCount); F(PhaseCount); F(RatedEfficiency);
    F(RatedPowerFactor); F(SteelLossCoefficient); F(MechanicalLoss); F(StrayLoss);
    F(InsulationFactor); F(CoolingFactor); F(LaminationGradeIndex);
  }
  {
    const auto& r = state.main;
    const char* n = "MainDimensions";
    F(StatorDuctCount); F(RotorDuctCount); F(StatorDuctWidth); F(RotorDuctWidth); F(D1); F(Di1);
    F(g); F(D2); F(Di2); F(Q1); F(Q2); F(SK); F(PolePitch); F(StatorSlotPitch); F(RotorSlotPitch);
    F(SlotsPerPolePerPhase); F(EffectiveAirGap);
  }
  {
    const auto& r = state.slots;
    const char* n = "SlotDimensions";
    F(hs0); F(hs1); F(hs2); F(b01); F(bs1); F(rs); F(bs2); F(bs); F(hr0); F(b02); F(r1); F(r2);
    F(hr1); F(hr2); F(hr3); F(br1); F(br2); F(br3); F(br4); F(r0); F(h0); F(h1);
  }
  {
    const auto& r = state.core;
    const char* n = "CoreGeometry";
    F(StatorToothWidth); F(StatorYokeHeight); F(StatorToothHeight); F(StatorYokeLength);
    F(StatorSlotArea); F(StatorSlotNetArea); F(StatorSlotPermeanceUpper);
    F(StatorSlotPermeanceLower); F(RotorToothWidth); F(RotorYokeHeight); F(RotorToothHeight);
    F(RotorYokeLength); F(RotorSlotPermeanceLower); F(RotorToothOuterWidth);
    F(RotorToothOuterHeight); F(RotorToothMiddleWidth); F(RotorToothMiddleHeight);
    F(RotorToothInnerWidth); F(RotorToothInnerHeight);
  }
  {
    const auto& r = state.cage;
    const char* n = "RotorCage";
    F(Dri); F(Dre); F(lr); F(hr); F(EndRingMeanDiameter); F(EndRingArea); F(RotorResistivity);
    F(RotorBarArea); F(UpperCageBarArea); F(OuterCageResistivity); F(PreparedDoubleCage);
    F(PreparedRotorShape); F(PreparedDoubleCageShape); F(PreparedRotorConstruction);
  }
  {
    const auto& r = state.steel;
    const char* n = "SteelLookup";
    F(LookupFluxDensity); F(SpecificIronLoss); F(YokeMmfCoefficient); F(MagnetisingForce);
  }
  {
    const auto& r = state.magnetic;
    const char* n = "MagneticCircuit";
    F(EmfFactor); F(MainFlux); F(SaturationFactor); F(WaveAmplitudeFactor);
    F(StatorToothFluxDensity); F(RotorToothFluxDensity); F(RotorToothOuterFluxDensity);
    F(RotorToothMiddleFluxDensity); F(RotorToothInnerFluxDensity); F(AirGapFluxDensity);
    F(StatorYokeFluxDensity); F(RotorYokeFluxDensity); F(StatorToothMmf); F(RotorToothMmf);
    F(RotorToothOuterMmf); F(RotorToothMiddleMmf); F(RotorToothInnerMmf); F(AirGapMmf);
    F(StatorYokeMmf); F(RotorYokeMmf); F(TotalMmf); F(MagnetisingCurrent);
    F(MagnetisingCurrentPu); F(CalculatedSaturationFactor); F(EmfIterationCount);
    F(SaturationIterationCount);
  }
  {
    const auto& r = state.params;
    const char* n = "CircuitParameters";
    F(CoilEndSin); F(CoilEndCos); F(MeanCoilSpan); F(CoilEndLength); F(CoilEndProjection);
    F(HalfTurnLength); F(ReferralFactor); F(StatorResistance); F(StatorResistancePu);
    F(OuterBarResistance); F(BarResistance); F(BarResistancePu); F(RingResistance);
    F(RingResistancePu); F(RotorResistancePu); F(ReactanceCoefficient); F(StatorSlotPermeanceSum);
    F(StatorSlotLeakageLength); F(StatorSlotReactancePu); F(StatorHarmonicCoefficient);
    F(StatorHarmonicReactancePu); F(StatorEndPermeance); F(StatorEndReactancePu);
    F(StatorLeakageReactancePu); F(RotorSlotPermeanceSum); F(RotorSlotLeakageLength);
    F(RotorSlotReactancePu); F(RotorHarmonicCoefficient); F(RotorHarmonicReactancePu);
    F(RotorEndPermeance); F(RotorEndReactancePu); F(SkewReactancePu); F(RotorLeakageReactancePu);
    F(LeakageReactancePu);
  }
  {
    const auto& r = state.currents;
    const char* n = "OperatingCurrents";
    F(AssumedEfficiency); F(ActiveCurrentPu); F(LeakageReactiveCurrentPu); F(ReactiveCurrentPu);
    F(VoltageDropFactor); F(PhaseCurrentPu); F(RotorCurrentPu); F(BarCurrent); F(RingCurrent);
    F(EfficiencyIterationCount);
  }
  {
    const auto& r = state.losses;
    const char* n = "LossResults";
    F(NoLoadEmfFactor); F(NoLoadToothFluxDensity); F(NoLoadYokeFluxDensity); F(ToothSpecificLoss);
    F(YokeSpecificLoss); F(StatorToothVolume); F(StatorYokeVolume); F(IronLoss); F(IronLossPu);
    F(BasicIronLossPu); F(StatorCopperLoss); F(StatorCopperLossPu); F(RotorCopperLoss);
    F(RotorCopperLossPu); F(MechanicalLossPu); F(StrayLossPu); F(TotalLossPu); F(InputPowerPu);
  }
  {
    const auto& r = state.perf;
    const char* n = "PerformanceResults";
    F(PhaseCurrent); F(StatorCurrentDensity); F(ThermalLoad); F(BarCurrentDensity);
    F(RingCurrentDensity); F(InputPower); F(Efficiency); F(PowerFactor);
    F(ElectromagneticPowerPu); F(Slip); F(Speed); F(MaxTorqueRatio); F(StartingCurrent);
    F(StartingTorqueRatio);
  }
  {
    const auto& r = state.costs;
    const char* n = "WeightsAndCosts";
    F(StatorCoreWeight); F(RotorCoreWeight); F(BlankWeight); F(RotorConductorWeight);
    F(LaminationCost); F(RotorConductorCost); F(WireLength); F(WindingWeight);
    F(WindingConductorCost); F(MaterialCost);
  }
  {
    const auto& r = state.op;
    const char* n = "OperatingPoint";
    F(OutputPower); F(PhaseVoltage); F(CurrentBase); F(RequestedOutput); F(SavedOutputPower);
    F(SavedCurrentBase);
  }
  {
    const auto& r = state.winding;
    const char* n = "WindingDesign";
    F(StackingFactor); F(ParallelPaths); F(WindingResistivity); F(StackLength);
    F(DesignToothFluxDensity); F(DistributionFactor); F(PitchFactor); F(WindingFactor);
    F(CoilPitch); F(PitchRatio); F(UpperLeakageFactor); F(LowerLeakageFactor); F(IronLength);
    F(EffectiveLength); F(TurnsPerSlot); F(TurnsPerPhase); F(WireDiameter);
    F(EquivalentWireDiameter); F(ConductorArea); F(SlotFill);
  }
  {
    const auto& r = state.sections;
    const char* n = "CoreSections";
    F(StatorToothArea); F(RotorToothArea); F(RotorToothOuterArea); F(RotorToothMiddleArea);
    F(RotorToothInnerArea); F(StatorYokeArea); F(RotorYokeArea); F(AirGapArea);
  }
  {
    const auto& r = state.modes;
    const char* n = "RunModes";
    F(CancelRequested); F(OptimisingMode); F(PowerPointMode); F(CurveMode);
  }
  {
    const auto& r = state.best;
    const char* n = "BestCandidate";
    F(BestMaterialCost); F(BestStackLength); F(BestTurnsPerSlot); F(BestWireDiameter);
  }
  {
    const auto& r = state.curves;
    const char* n = "CurveBuffers";
    F(CurvePointIndex); F(CurvePointCount); F(CurveMaxEfficiency); F(CurveMaxPowerFactor);
    F(CurveMaxThermalLoad); F(CurveMaxSpeed); F(CurveMaxPhaseCurrent); F(CurveOutputPower);
    F(CurveEfficiency); F(CurvePowerFactor); F(CurveThermalLoad); F(CurveSpeed);
    F(CurvePhaseCurrent); F(CurvePointFailed);
  }

#undef F
  return out.text;
}

// ---- load points ---------------------------------------------------------

// 性能(X) with the deck's value as the answer. The window ignores an answer
// that is not a positive number of watts; a deck line saying so is refused.
void RunPointCommand(DesignSession& session, EngineHost& host, const DeckLine& line) {
  // A point needs a design already in use, so "point" before any design or search is refused with
  // status 1.
  if (!LoadPointDesignInUse(session)) Refused("point", "no design yet");
  AnswerPrompt prompt;
  prompt.answer = line.value;
  const CommandOutcome outcome = RunPowerPointPerformance(session, prompt, host);
  if (!outcome.message.empty()) {
    std::cerr << "message: " << outcome.message << '\n';
    throw Exit{kExitRefused};
  }
  // No message and no point outcome means the answer was refused, i.e. not a positive number of
  // watts.
  if (!outcome.point) Refused("point", "\"" + line.value + "\" is not a positive output power in W");
  ReportPointFailure(*outcome.point);
}

// 曲线(Q): one line per load point under a header naming the columns; a
// point that did not converge has no values and is marked failed.
std::string RunCurvesCommand(DesignSession& session, EngineHost& host) {
  // Status 1 when there is no design yet. An engine message ends the run with status 3 (no point
  // computed).
  const LoadCurvesRun run = RunLoadCurves(session, host);
  if (!run.ran) Refused("curves", "no design yet");
  if (!run.message.empty()) {
    std::cerr << "message: " << run.message << '\n';
    throw Exit{kExitNotConverged};
  }
  const CurveBuffers& c = session.state.curves;
  std::string table =
      "Point\tOutputPower\tEfficiency\tPowerFactor\tThermalLoad\tSpeed\tPhaseCurrent\tStatus\n";
  // Curve points are 1-based, entries 1 to CurvePointCount. A failed point keeps its number and
  // output power and leaves the five value columns empty.
  for (int i = 1; i <= c.CurvePointCount; ++i) {
    table += ValueText(i) + '\t' + ValueText(c.CurveOutputPower[i]) + '\t';
    if (c.CurvePointFailed[i]) {
      table += "\t\t\t\t\tfailed\n";
      continue;
    }
    table += ValueText(c.CurveEfficiency[i]) + '\t' + ValueText(c.CurvePowerFactor[i]) + '\t' +
             ValueText(c.CurveThermalLoad[i]) + '\t' + ValueText(c.CurveSpeed[i]) + '\t' +
             ValueText(c.CurvePhaseCurrent[i]) + "\tcomputed\n";
  }
  return table;
}

// ---- the run -------------------------------------------------------------

std::string ReadWholeFile(const std::string& path) {
  // "-" reads the deck from standard input.
  if (path == "-") {
    return {std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  }
  std::ifstream in(path, std::ios::binary);
  // The thrown runtime_error reaches Main, which prints it and exits with status 2.
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Run(const Deck& deck, bool listState, const std::optional<std::string>& sheetFolder) {
  // Declared before session, so the session is destroyed first and the folder is removed after it.
  std::optional<TempFolder> temporary;
  DesignSession session;
  if (sheetFolder) {
    std::filesystem::create_directories(*sheetFolder);
    session.sheet.SetFolder(*sheetFolder);
  } else {
    session.sheet.SetFolder(temporary.emplace().Path());
  }
  session.sheet.titleDate = deck.date;
  NullEngineHost host;
  DesignPointHooks hooks;
  // The design commands write the sheet and report output points through these hooks, into the
  // session's sheet folder.
  hooks.writeDesignSheet = [&] { WriteDesignSheet(session, host); };
  hooks.reportOutputPoint = [&] { ReportOutputPoint(session, host); };
  // Both results are reset before each command, so only the deck's last command decides what is
  // printed: a search followed by check prints the sheet.
  std::optional<std::string> searchShown;  // when the deck ends with a search
  std::optional<std::string> curveTable;   // when the deck ends with curves

  try {
    InputWindowModel model(session.input);
    // Input lines are applied in deck order, so a later line for the same control overrides an
    // earlier one.
    for (const auto& line : deck.input) ApplyInputLine(model, line);

    const PrepareOutcome prepared = PrepareDesignInput(session, WriteInputSection);
    // A rejected box ends with status 1 through Exit; a failed preparation prints its message and
    // also returns 1.
    if (prepared.status == PrepareStatus::Rejected) {
      Refused(prepared.rejection.box, prepared.rejection.message);
    }
    if (prepared.status == PrepareStatus::Failed) {
      std::cerr << "error: " << prepared.message << '\n';
      return kExitRefused;
    }

    // The stored settings are loaded first and the deck's lines override them. Tab one is then
    // entered as the window does, and a rejected box refuses the run.
    LoadDesignSettings(session);
    for (const auto& line : deck.settings) ApplySettingsLine(session, line);
    session.settings.currentTab = 1;
    if (auto rejection = RunTabOneEntry(session)) Refused(rejection->box, rejection->message);

    for (const auto& line : deck.run) {
      searchShown.reset();
      curveTable.reset();
      if (line.name == "point") {
        RunPointCommand(session, host, line);
      } else if (line.name == "curves") {
        curveTable = RunCurvesCommand(session, host);
      } else if (line.name == "search") {
        searchShown = RunSearchCommand(session, host, line);
      } else if (line.name == "design") {
        AnswerPrompt prompt;
        prompt.answer = line.value;
        ReportCommand(RunManualDesign(session, prompt, host, hooks));
      } else if (line.name == "check") {
        ReportCommand(RunCheckCalculation(session, host, hooks));
      }
    }
  } catch (const Exit& exit) {
    // Other exceptions are not caught here and reach Main, which reports them with status 2.
    return exit.status;
  }

  // A sheet file that could not be made or written fails the run, whatever
  // it prints.
  bool sheetFailed = false;
  // Reports the sheet failures not yet told once, and marks the run failed; the exit status
  // becomes 1 even when output was already printed.
  auto tellSheetFailures = [&] {
    if (const std::string untold = session.sheet.TakeUntoldFailures(); !untold.empty()) {
      std::cerr << "error: " << untold << '\n';
      sheetFailed = true;
    }
  };
  // Output precedence: the state listing under --state, then a closing search, then closing
  // curves, and otherwise the joined sheet.
  if (listState) {
    const std::string listing = StateListing(session.state);
    std::fwrite(listing.data(), 1, listing.size(), stdout);
    tellSheetFailures();
    return sheetFailed ? kExitRefused : 0;
  }
  if (searchShown) {
    std::fwrite(searchShown->data(), 1, searchShown->size(), stdout);
    tellSheetFailures();
    return sheetFailed ? kExitRefused : 0;
  }
  if (curveTable) {
    std::fwrite(curveTable->data(), 1, curveTable->size(), stdout);
    tellSheetFailures();
    return sheetFailed ? kExitRefused : 0;
  }
  // The sheet files are closed before they are read back.
  session.sheet.CloseAll();
  std::string sheet;
  // The sheet is joined in this order: input, results, then the appended output-point blocks.
  for (SheetPart part : {SheetPart::Input, SheetPart::Results, SheetPart::OutputPoints}) {
    std::string unreadable;
    auto text = ReadSheetFile(session.sheet, part, &unreadable);
    // One unreadable part ends the run with status 1, and nothing is printed to stdout.
    if (!text) {
      std::cerr << "error: " << unreadable << '\n';
      tellSheetFailures();
      return kExitRefused;
    }
    sheet += *text;
  }
  tellSheetFailures();
  // Unlike the other endings, a sheet failure here prints nothing of the sheet.
  if (sheetFailed) return kExitRefused;
  std::fwrite(sheet.data(), 1, sheet.size(), stdout);
  return 0;
}

int Main(int argc, char** argv) {
  bool listState = false;
  std::optional<std::string> deckPath, sheetFolder;
  bool usage = false;
  // --sheets takes the next argument once and only when that argument is non-empty. The first
  // argument that is "-", empty or not starting with '-' is the deck. Anything else, including a
  // second deck, is a usage error with status 2.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--state") {
      listState = true;
    } else if (arg == "--sheets" && i + 1 < argc && !sheetFolder && argv[i + 1][0] != '\0') {
      sheetFolder = argv[++i];
    } else if (!deckPath && (arg == "-" || arg.empty() || arg.front() != '-')) {
      deckPath = std::string(arg);
    } else {
      usage = true;
      break;
    }
  }
  if (usage || !deckPath) {
    std::cerr << "usage: merivant-calc [--state] [--sheets DIR] DECK\n";
    return kExitBadDeck;
  }
  try {
    // The whole deck is parsed and checked before Run starts, so a deck error runs nothing.
    const Deck deck = ParseDeck(ReadWholeFile(*deckPath));
    return Run(deck, listState, sheetFolder);
  } catch (const DeckError& error) {
    std::cerr << *deckPath << ":" << error.line << ": " << error.what << '\n';
    return kExitBadDeck;
  } catch (const std::exception& error) {
    std::cerr << "error: " << error.what() << '\n';
    return kExitBadDeck;
  }
}

}  // namespace
}  // namespace merivant

int main(int argc, char** argv) { return merivant::Main(argc, argv); }
