#pragma once
// Checked arithmetic of the calculation. C++ does not trap a division by zero,
// the root of a negative number or an overflow; every such operation of the
// calculation goes through these helpers, which throw StepFailure, so that a
// failing step is skipped and no NaN or infinity reaches a record.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace merivant {

// The program's value of pi, used in every formula.
inline constexpr double kPi = 3.14159265359;

class StepFailure : public std::runtime_error {
 public:
  explicit StepFailure(const std::string& what) : std::runtime_error(what) {}
};

double CheckedDiv(double numerator, double denominator);
double CheckedSqrt(double value);
double CheckedLog(double value);   // natural logarithm, value > 0
double CheckedExp(double value);
double CheckedPow(double base, double exponent);
double CheckedFinite(double value);  // throws for NaN or infinity

// Rounds a double result to its field's type when stored.
float StoreSingle(double value);      // overflow of a Single or NaN throws
int16_t StoreInteger(double value);   // half to even, range checked
int32_t StoreLong(double value);      // half to even, range checked

// Rounding of a count read from a box: half to even with a range check.
int16_t RoundToInteger(double value);
int32_t RoundToLong(double value);

// Int(): the floor, not truncation toward zero.
double IntFloor(double value);

}  // namespace merivant
