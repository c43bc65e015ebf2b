/*
 * Runs the checks in table order and stops at the first refusal, before any shape or text reaches
 * the design input. Only after every applicable check passes does it select the stator shape, then
 * either the double-cage shape or the single-cage rotor shape, and finally copy every listed box's
 * text.
 */
#include "tools/lamination_handover.h"

#include <array>
#include <string>

#include "model/enum_tables.h"

namespace merivant {

namespace {

// Says when a check applies: Enabled needs a white box, SingleCage needs the double cage unticked,
// and SingleCageEnabled needs both.
enum class When { Always, Enabled, SingleCage, SingleCageEnabled };

struct HandOverCheck {
  std::string_view box;
  When when;
  // With 0.0 for the slot openings, an opening of 0 passes while a negative one is refused.
  double minimum;  // refused below this
};

// Single-cage rotor boxes are checked only while the double cage is unticked, because the ticked
// cage page overrides that page.
constexpr std::array<HandOverCheck, 15> kChecks{{
    {"Txths0", When::Always, 0.05},
    {"Txths1", When::Always, 0.05},
    {"Txths2", When::Always, 0.05},
    {"Txtb01", When::Always, 0.0},  // 0 is a closed slot
    {"Txtbs1", When::Always, 0.05},
    {"Txtrs", When::Enabled, 0.05},
    {"Txtbs2", When::Enabled, 0.05},
    {"Txthr0", When::SingleCage, 0.05},
    {"Txtb02", When::SingleCage, 0.0},
    {"Txthr1", When::SingleCageEnabled, 0.05},
    {"Txthr2", When::SingleCageEnabled, 0.05},
    {"Txtr1", When::SingleCageEnabled, 0.05},
    {"Txtr2", When::SingleCageEnabled, 0.05},
    {"Txtbr1", When::SingleCageEnabled, 0.05},
    {"Txtbr2", When::SingleCageEnabled, 0.05},
}};

// Copied whichever shapes are chosen, including grey boxes and those of the unused cage page.
constexpr std::array<std::string_view, 33> kCopied{
    "TxtD1",  "TxtDi1", "Txtg",   "TxtDi2", "Txtp",    "TxtS1",  "TxtS2",  "Txths0", "Txths1",
    "Txths2", "Txtb01", "Txtbs1", "Txtrs",  "Txtbs2",  "Txthr0", "Txthr1", "Txthr2", "Txtb02",
    "Txtr1",  "Txtr2",  "Txtbr1", "Txtbr2", "Txtbs",   "Txtbr3", "Txtbr4", "Txthr3", "Txtb02s",
    "Txtr0s", "Txtr1s", "Txtr2s", "Txth0s", "Txth1s",  "Txthr2s"};

bool Applies(const LaminationWindowModel& lamination, const HandOverCheck& check) {
  switch (check.when) {
    case When::Always: return true;
    case When::Enabled: return lamination.IsEnabled(check.box);
    case When::SingleCage: return !lamination.DoubleCage();
    case When::SingleCageEnabled: return !lamination.DoubleCage() && lamination.IsEnabled(check.box);
  }
  // Reached only by a When value outside the four named cases.
  return true;
}

}  // namespace

std::optional<ToolMessage> ApplyLaminationToInput(const LaminationWindowModel& lamination,
                                                  InputWindowModel& input) {
  for (const HandOverCheck& check : kChecks) {
    if (!Applies(lamination, check)) continue;
    if (auto refusal = RefuseHandOver(lamination, check.box, check.minimum)) return refusal;
  }
  input.Select(lamination.StatorShape());
  if (lamination.DoubleCage()) {
    input.SetDoubleCage(true);
    input.Select(lamination.CageShape());
  } else {
    input.SetDoubleCage(false);
    // The lamination's one T-family option is the T shape, the first of the family.
    input.Select(lamination.RotorShape());
  }
  for (auto box : kCopied) input.SetText(box, lamination.Text(box));
  return std::nullopt;
}

}  // namespace merivant
