/*
 * Each checked operation rejects a bad operand by name before the library call. CheckedFinite then
 * turns any NaN or infinity the call still yields into StepFailure. The store and rounding helpers
 * add the target type's range.
 */
#include "model/checked.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace merivant {

double CheckedFinite(double value) {
  if (!std::isfinite(value)) throw StepFailure("result out of range");
  return value;
}

double CheckedDiv(double numerator, double denominator) {
  if (denominator == 0.0) throw StepFailure("division by zero");
  return CheckedFinite(numerator / denominator);
}

double CheckedSqrt(double value) {
  // NaN is tested separately because NaN < 0 is false and would pass the sign test.
  if (std::isnan(value) || value < 0.0) throw StepFailure("square root of a negative number");
  return CheckedFinite(std::sqrt(value));
}

double CheckedLog(double value) {
  if (std::isnan(value) || value <= 0.0) throw StepFailure("logarithm of a non-positive number");
  return CheckedFinite(std::log(value));
}

// The argument is checked too, since exp of negative infinity is a finite 0. exp(710) overflows to
// infinity and throws.
double CheckedExp(double value) { return CheckedFinite(std::exp(CheckedFinite(value))); }

double CheckedPow(double base, double exponent) {
  if (base == 0.0 && exponent < 0.0) throw StepFailure("division by zero");
  // pow(-8, 1/3.0) is refused, having no real result, while pow(-8, 3) gives -512.
  if (base < 0.0 && exponent != std::floor(exponent)) throw StepFailure("power of a negative number");
  return CheckedFinite(std::pow(base, exponent));
}

float StoreSingle(double value) {
  CheckedFinite(value);
  // Beyond FLT_MAX plus half its ulp the value rounds to infinity.
  constexpr double kLimit = static_cast<double>(FLT_MAX) + 0x1p103;
  // Near FLT_MAX floats are 2^104 apart. The exact midpoint ties to the even neighbour, which is
  // infinity because FLT_MAX's significand is odd; hence >= rather than >.
  if (std::fabs(value) >= kLimit) throw StepFailure("overflow of a single-precision value");
  return static_cast<float>(value);
}

namespace {
template <typename T>
T RoundChecked(double value) {
  if (!std::isfinite(value)) throw StepFailure("overflow");
  double r = std::nearbyint(value);  // the default mode rounds halves to even
  // The range test is on the rounded value: for int16_t, 32767.5 rounds to 32768 and throws, while
  // -32768.5 rounds to -32768 and passes.
  if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
      r > static_cast<double>(std::numeric_limits<T>::max())) {
    throw StepFailure("overflow");
  }
  return static_cast<T>(r);
}
}  // namespace

int16_t StoreInteger(double value) { return RoundChecked<int16_t>(value); }
int32_t StoreLong(double value) { return RoundChecked<int32_t>(value); }
int16_t RoundToInteger(double value) { return RoundChecked<int16_t>(value); }
int32_t RoundToLong(double value) { return RoundChecked<int32_t>(value); }

// Int(-2.5) is -3 here, where truncation would give -2.
double IntFloor(double value) { return std::floor(value); }

}  // namespace merivant
