/*
 * Tests the checked arithmetic helpers: any operation whose result would be NaN, infinite or out
 * of range throws StepFailure instead of returning it, valid inputs give exact values, rounding to
 * counts goes half to even with range checks, the integer part is the floor, and values stored as
 * single precision compare as floats.
 */
#include "model/checked.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace merivant {
namespace {

TEST(Checked, FailingOperationsThrowInsteadOfNaNOrInfinity) {
  EXPECT_THROW(CheckedDiv(1, 0), StepFailure);
  EXPECT_THROW(CheckedDiv(0, 0), StepFailure);
  // 1e308 / 1e-308 is 1e616, beyond the double range, so the quotient would be infinity.
  EXPECT_THROW(CheckedDiv(1e308, 1e-308), StepFailure);
  EXPECT_THROW(CheckedSqrt(-1e-12), StepFailure);
  EXPECT_THROW(CheckedLog(0), StepFailure);
  EXPECT_THROW(CheckedLog(-1), StepFailure);
  EXPECT_THROW(CheckedExp(1000), StepFailure);
  EXPECT_THROW(CheckedPow(0, -1), StepFailure);
  // A negative base with a fractional exponent has no real result, so the power would be NaN.
  EXPECT_THROW(CheckedPow(-8, 1.0 / 3), StepFailure);
  EXPECT_THROW(CheckedFinite(NAN), StepFailure);
  EXPECT_THROW(StoreSingle(1e39), StepFailure);
  EXPECT_THROW(StoreSingle(-1e39), StepFailure);
  EXPECT_THROW(StoreSingle(NAN), StepFailure);
}

TEST(Checked, ValidOperationsGiveTheirValue) {
  EXPECT_EQ(CheckedDiv(1, 4), 0.25);
  EXPECT_EQ(CheckedSqrt(0), 0.0);
  EXPECT_EQ(CheckedSqrt(2.25), 1.5);
  EXPECT_DOUBLE_EQ(CheckedLog(std::exp(2.0)), 2.0);
  EXPECT_EQ(CheckedPow(-8, 2), 64.0);
  EXPECT_EQ(StoreSingle(0.1), 0.1f);
  EXPECT_EQ(StoreSingle(static_cast<double>(FLT_MAX)), FLT_MAX);
}

struct RoundCase {
  double value;
  int expected;
};

TEST(Rounding, HalfToEvenForCounts) {
  // A tie goes to the even neighbour (380.5 to 380, 381.5 to 382), and -32768 is still in range.
  const RoundCase cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},    {3.5, 4},    {-2.5, -2},
                             {380.5, 380}, {381.5, 382}, {4.4, 4}, {32767.4, 32767}, {-32768, -32768}};
  for (const auto& c : cases) {
    EXPECT_EQ(RoundToInteger(c.value), c.expected) << c.value;
    EXPECT_EQ(RoundToLong(c.value), c.expected) << c.value;
    EXPECT_EQ(StoreInteger(c.value), c.expected) << c.value;
  }
  EXPECT_THROW(RoundToInteger(32767.5), StepFailure);  // rounds to 32768
  EXPECT_THROW(RoundToInteger(-32768.6), StepFailure);
  EXPECT_THROW(StoreInteger(NAN), StepFailure);
  EXPECT_EQ(RoundToLong(32768), 32768);
  // 2147483647.5 rounds to 2147483648, one past the largest 32-bit signed value.
  EXPECT_THROW(RoundToLong(2147483647.5), StepFailure);
}

TEST(Rounding, IntIsTheFloor) {
  EXPECT_EQ(IntFloor(2.7), 2.0);
  EXPECT_EQ(IntFloor(-2.3), -3.0);
  EXPECT_EQ(IntFloor(-2.0), -2.0);
}

TEST(Precision, SingleBoundsCompareInSinglePrecision) {
  // 99% efficiency typed as "99" is 0.99 after the division; compared in
  // double against 0.99 the stored float would be refused.
  float eff = StoreSingle(99.0 / 100);
  EXPECT_TRUE(eff <= 0.99f);
  EXPECT_FALSE(static_cast<double>(eff) <= 0.99);
  EXPECT_EQ(kPi, 3.14159265359);
}

}  // namespace
}  // namespace merivant
