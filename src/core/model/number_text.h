#pragma once
// Numbers held as text in the input boxes and written back into them.
// Locale-free: a desktop under a European locale must still read "1.5" as 1.5.

#include <optional>
#include <string>
#include <string_view>

namespace merivant {

// Leading numeric part of a box's text: blanks skipped, optional sign, digits
// with at most one ".", optional exponent. Empty or non-numeric text gives 0.
// "1.2.3" -> 1.2, "12abc" -> 12, "." -> 0. A value beyond the range of a
// double throws StepFailure (the box's number overflows).
double ReadLeadingNumber(std::string_view text);

// The same forms, but the whole text must be one number (surrounding blanks
// allowed); empty or anything else gives nullopt.
std::optional<double> ReadStrictNumber(std::string_view text);

// Shortest decimal text that reads back to the same Single / Double, no
// leading blank, never "-0". A Double keeps at most 15 significant digits.
std::string WriteBackSingle(float value);
std::string WriteBackDouble(double value);
std::string WriteBackInteger(long long value);

}  // namespace merivant
