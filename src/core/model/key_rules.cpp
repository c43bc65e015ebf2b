#include "model/key_rules.h"

#include <algorithm>

#include "model/checked.h"
#include "model/number_text.h"

namespace merivant {

namespace {

bool IsDigit(int key) { return key >= '0' && key <= '9'; }

bool MovesOn(std::string_view boxText, int key) {
  if (key != kKeyEnter) return false;
  try {
    return ReadLeadingNumber(boxText) > 0;
  } catch (const StepFailure&) {
    return false;  // a pasted number beyond range is no number to move on from
  }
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

}  // namespace merivant
