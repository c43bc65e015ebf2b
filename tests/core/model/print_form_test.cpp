/*
 * Checks the printed text of numbers: a blank or a minus sign before the digits, no zero before
 * the decimal point, and one trailing blank. Plain digits are used up to seven significant digits
 * for Single and fifteen for Double, and exponent form with a signed two-digit exponent beyond
 * that. The value forms named by letters are checked against fixed results, and PrintSingle is
 * checked on their results.
 */
#include "model/print_form.h"

#include <gtest/gtest.h>

namespace merivant {
namespace {

struct SingleCase {
  float value;
  const char* printed;
};

TEST(PrintSingle, SignPositionDigitsAndTrailingBlank) {
  // 12345678 has eight significant digits, one more than seven, so it prints as 1.234568E+07, with
  // the last kept digit rounded from 7 to 8. 1234567 has seven digits and stays plain.
  const SingleCase cases[] = {
      {0.035f, " .035 "},          {12.5f, " 12.5 "},        {-0.5f, "-.5 "},
      {0.0f, " 0 "},               {-0.0f, " 0 "},           {1.0f, " 1 "},
      {1234567.0f, " 1234567 "},   {12345678.0f, " 1.234568E+07 "},
      {1e7f, " 1E+07 "},           {0.0001f, " .0001 "},     {0.00001234f, " 1.234E-05 "},
      {10.4f, " 10.4 "},           {0.1f, " .1 "},           {-1.235f, "-1.235 "},
      {100.0f, " 100 "},           {3.4028235e38f, " 3.402823E+38 "},
      {9999999.5f, " 1E+07 "},     {0.33333334f, " .3333333 "},
  };
  // The value is streamed on failure because it alone tells the rows apart.
  for (const auto& c : cases) EXPECT_EQ(PrintSingle(c.value), c.printed) << c.value;
}

TEST(PrintDouble, FifteenSignificantDigits) {
  EXPECT_EQ(PrintDouble(-1.235), "-1.235 ");
  EXPECT_EQ(PrintDouble(0.1 + 0.2), " .3 ");
  EXPECT_EQ(PrintDouble(1.0 / 3), " .333333333333333 ");
  EXPECT_EQ(PrintDouble(5500), " 5500 ");
  // 1e15 needs sixteen digits, so it switches to exponent form; 123456789012345 has fifteen and
  // stays plain.
  EXPECT_EQ(PrintDouble(1e15), " 1E+15 ");
  EXPECT_EQ(PrintDouble(123456789012345.0), " 123456789012345 ");
  EXPECT_EQ(PrintDouble(1.5e-5), " 1.5E-05 ");
  // A Single value printed as Double shows its binary digits.
  EXPECT_EQ(PrintDouble(static_cast<double>(0.1f)), " .100000001490116 ");
}

TEST(PrintInteger, PlainDigits) {
  EXPECT_EQ(PrintInteger(3), " 3 ");
  EXPECT_EQ(PrintInteger(-3), "-3 ");
  // Zero gets the leading blank like any non-negative value.
  EXPECT_EQ(PrintInteger(0), " 0 ");
  EXPECT_EQ(PrintInteger(32767), " 32767 ");
}

TEST(ValueForms, TruncateTowardMinusInfinity) {
  EXPECT_EQ(T1(2.19), 2.1f);
  EXPECT_EQ(T2(2.199), 2.19f);
  EXPECT_EQ(T3(0.12345), 0.123f);
  EXPECT_EQ(T3(-0.0001), -0.001f);  // floor, not toward zero
  EXPECT_EQ(D3(1.23456), 1.234);
  EXPECT_EQ(G(0.71234567), 7123.456f);  // tesla in gauss
  EXPECT_EQ(P(0.8765432), 87.654f);     // fraction in percent
  EXPECT_EQ(R(1.2), 1.0f);              // divided by 1.2, two decimals
  EXPECT_EQ(R(0.6), 0.5f);
  EXPECT_EQ(PrintSingle(T3(0.0359)), " .035 ");
  EXPECT_EQ(PrintSingle(T2(-1.2351)), "-1.24 ");
}

}  // namespace
}  // namespace merivant
