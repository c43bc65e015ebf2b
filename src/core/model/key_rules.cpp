#include "model/key_rules.h"

#include <algorithm>

#include "model/checked.h"
#include "model/number_text.h"

namespace merivant {

namespace {

bool IsDigit(int key) { return key >= '0' && key <= '9'; }

// Leading number of a box; a pasted number beyond range is no number to move
// on from.
double LeadingOrZero(std::string_view boxText) {
  try {
    return ReadLeadingNumber(boxText);
  } catch (const StepFailure&) {
    return 0.0;
  }
}

bool MovesOn(std::string_view boxText, int key) {
  return key == kKeyEnter && LeadingOrZero(boxText) > 0;
}

}  // namespace

KeyDecision DecideIntegerKey(std::string_view boxText, int key) {
  KeyDecision d;
  d.moveOn = MovesOn(boxText, key);
  d.key = key;
  d.accept = IsDigit(key) || key == kKeyBackspace;
  return d;
}

KeyDecision DecideDecimalKey(std::string_view boxText, int key) {
  KeyDecision d;
  d.moveOn = MovesOn(boxText, key);
  d.key = key;
  // A second point is refused even when the selection it would replace holds the first.
  if (key == kKeyDecimalPoint && std::count(boxText.begin(), boxText.end(), '.') >= 1) d.key = 0;
  d.accept = IsDigit(d.key) || d.key == kKeyBackspace || d.key == kKeyDecimalPoint;
  return d;
}

KeyDecision DecideKey(KeyRule keys, std::string_view text, int key) {
  const bool enter = key == kKeyEnter;
  KeyDecision d;
  d.key = key;
  switch (keys) {
    case KeyRule::Integer: return DecideIntegerKey(text, key);
    case KeyRule::Decimal: return DecideDecimalKey(text, key);
    case KeyRule::DecimalTurnPage:
    case KeyRule::FractionTurnPage: {
      d = DecideDecimalKey(text, key);
      const double value = enter ? LeadingOrZero(text) : 0.0;
      // A power factor of 1 or more moves on without turning the page.
      d.turnsPage = d.moveOn && (keys == KeyRule::DecimalTurnPage || value < 1.0);
      return d;
    }
    case KeyRule::AnyMoveOn:
      d.accept = !enter;
      d.moveOn = enter;
      return d;
    case KeyRule::Grade:
      d.accept = !enter;
      d.moveOn = enter && !text.empty();
      return d;
    case KeyRule::None:
    case KeyRule::Free:
      break;
  }
  d.accept = true;
  return d;
}

}  // namespace merivant
