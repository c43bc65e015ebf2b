#pragma once
// What the keyboard filters of the numeric boxes decide for one key press,
// from the box's present text and the character code of the key.

#include <string_view>

namespace merivant {

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyDecimalPoint = 46;

struct KeyDecision {
  bool accept = false;     // the key goes into the box
  bool moveOn = false;     // Enter that moves the focus to the next control of the order
  bool turnsPage = false;  // the move first shows the page the box turns to
  int key = 0;             // the key after the filter; 0 when the filter cleared it
};

// How a control of any window handles a typed key.
enum class KeyRule {
  None,             // options, ticks, buttons: the key is the control's own
  Integer,          // digits and Backspace; Enter moves on above 0
  Decimal,          // digits, Backspace, one "."; Enter moves on above 0
  DecimalTurnPage,  // Decimal, but Enter above 0 first turns to another page
  FractionTurnPage, // Decimal, but Enter strictly between 0 and 1 turns to another page
  AnyMoveOn,        // every key passes; Enter always moves on
  Grade,            // list keys pass; Enter moves on when a grade is chosen
  Free,             // every key passes, Enter included; never moves on
};

// Whether the kind judges typed characters (the numeric boxes); the others
// take text as typed, through an input method too.
constexpr bool FiltersCharacters(KeyRule keys) {
  return keys == KeyRule::Integer || keys == KeyRule::Decimal ||
         keys == KeyRule::DecimalTurnPage || keys == KeyRule::FractionTurnPage;
}

// What a key does in a control of any kind, from the control's present text
// (the chosen entry of a list). Keys the kind does not judge pass unchanged.
KeyDecision DecideKey(KeyRule keys, std::string_view text, int key);

// Whole-number boxes: digits and Backspace.
KeyDecision DecideIntegerKey(std::string_view boxText, int key);
// Decimal boxes: digits, Backspace and a first decimal point.
KeyDecision DecideDecimalKey(std::string_view boxText, int key);

}  // namespace merivant
