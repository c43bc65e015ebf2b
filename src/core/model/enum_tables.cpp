/*
 * Maps an option control name to its enumerator by trying each enumeration's table in turn, and
 * maps any enumerator back to its control name.
 */
#include "model/enum_tables.h"

namespace merivant {

namespace {

// Writes `found` only on a match; the bool lets the chain below stop at the first group that knows
// the name.
template <class E>
bool FindIn(std::string_view control, std::optional<AnyEnumerator>& found) {
  if (auto value = FromOptionControl<E>(control)) {
    found = *value;
    return true;
  }
  return false;
}

}  // namespace

std::optional<AnyEnumerator> EnumeratorOfOptionControl(std::string_view control) {
  std::optional<AnyEnumerator> found;
  FindIn<InsulationClass>(control, found) || FindIn<CoolingMode>(control, found) ||
      FindIn<DuctLayout>(control, found) || FindIn<RotorConstruction>(control, found) ||
      FindIn<StatorSlotShape>(control, found) || FindIn<RotorSlotShape>(control, found) ||
      FindIn<DoubleCageShape>(control, found) || FindIn<WindingType>(control, found) ||
      FindIn<WindingConnection>(control, found) || FindIn<PhaseBelt>(control, found) ||
      FindIn<WireKind>(control, found) || FindIn<LaminationPriceBasis>(control, found) ||
      FindIn<ConductorPriceBasis>(control, found);
  return found;
}

std::string_view OptionControlOf(const AnyEnumerator& value) {
  // `e` is a plain enumerator, so the template overload is an exact match and wins over this
  // function, which would need a conversion; there is no recursion.
  return std::visit([](auto e) { return OptionControlOf(e); }, value);
}

}  // namespace merivant
