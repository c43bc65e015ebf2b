/*
 * Tests how box text is read as a number and how stored values are written back as text.
 * ReadLeadingNumber reads the numeric part at the start of the text after any leading blanks,
 * gives 0 when there is none, and throws StepFailure on overflow. ReadStrictNumber gives a value
 * only when the whole text, blanks aside, is one number. The write-back functions give the
 * shortest text that reads back to the stored value, and neither side follows the process locale.
 */
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "model/checked.h"

namespace merivant {
namespace {

struct ReadCase {
  const char* text;
  double leading;
};

// Worked rows: "1e+" and "1ex" read 1 because an exponent without digits is left out, "1,5" reads
// 1 because the comma ends the number, and "1e-400" underflows to 0 instead of failing.
TEST(ReadLeadingNumber, ReadsTheLeadingNumericPart) {
  const ReadCase cases[] = {
      {"", 0},         {"abc", 0},      {".", 0},          {"-", 0},       {"+", 0},
      {"12", 12},      {" 12", 12},     {"\t 12", 12},     {"12abc", 12},  {"1.2.3", 1.2},
      {"-3", -3},      {"+4.5", 4.5},   {"1e3", 1000},     {"1E3", 1000},  {"2.5e-1", 0.25},
      {"1e", 1},       {"1e+", 1},      {"1ex", 1},        {".5", 0.5},    {"-.5", -0.5},
      {"5.", 5},       {"1,5", 1},      {"380.5", 380.5},  {"0.15", 0.15}, {"1e-400", 0},
      {"- 3", 0},      {"12 34", 12},   {"007", 7},        {"-0", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadLeadingNumber(c.text), c.leading) << '"' << c.text << '"';
  }
  // EXPECT_EQ treats -0 and 0 as equal, so the sign bit is checked on its own: the result is a
  // positive zero.
  EXPECT_FALSE(std::signbit(ReadLeadingNumber("-0")));
}

TEST(ReadLeadingNumber, OverflowIsAFailureNotInfinity) {
  // 1e400 is beyond the range of double; unlike the underflow of 1e-400, this is refused by an
  // exception.
  EXPECT_THROW(ReadLeadingNumber("1e400"), StepFailure);
}

TEST(ReadStrictNumber, AcceptsOnlyAWholeNumber) {
  EXPECT_EQ(ReadStrictNumber("12"), 12.0);
  EXPECT_EQ(ReadStrictNumber(" 1.5 "), 1.5);
  EXPECT_EQ(ReadStrictNumber("-2e2"), -200.0);
  EXPECT_EQ(ReadStrictNumber(".5"), 0.5);
  // "1e" and "12abc" are refused here although ReadLeadingNumber reads 1 and 12 from them: the
  // whole text must be the number.
  for (const char* bad : {"", " ", "abc", "12abc", "1.2.3", ".", "1,5", "1e400", "1e"}) {
    EXPECT_FALSE(ReadStrictNumber(bad).has_value()) << '"' << bad << '"';
  }
}

TEST(WriteBack, ShortestTextOfTheStoredValue) {
  EXPECT_EQ(WriteBackSingle(10.4f), "10.4");
  EXPECT_EQ(WriteBackSingle(0.15f), "0.15");
  EXPECT_EQ(WriteBackSingle(-0.0f), "0");
  EXPECT_EQ(WriteBackSingle(380.0f), "380");
  EXPECT_EQ(WriteBackDouble(5500.0), "5500");
  EXPECT_EQ(WriteBackDouble(-0.0), "0");
  EXPECT_EQ(WriteBackDouble(0.1 + 0.2), "0.3");  // 17 digits needed; 15 kept
  EXPECT_EQ(WriteBackDouble(2.45), "2.45");
  EXPECT_EQ(WriteBackInteger(-12), "-12");
  // What is written reads back to the same stored value.
  for (float f : {10.4f, 1e-7f, 3.4e38f, 0.035f, 123456.7f}) {
    // The read value is cast back to float because WriteBackSingle writes the shortest text for
    // the float, not for its wider double value.
    EXPECT_EQ(static_cast<float>(ReadLeadingNumber(WriteBackSingle(f))), f) << f;
  }
}

TEST(NumberText, IgnoresADecimalCommaLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  std::string saved = old ? old : "C";
  // Either locale is enough. The checks run even when neither is installed, and the old locale is
  // restored before the skip so later tests keep it.
  bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
  EXPECT_EQ(ReadLeadingNumber("1.5"), 1.5);
  EXPECT_EQ(ReadLeadingNumber("1,5"), 1.0);
  EXPECT_EQ(WriteBackSingle(1.5f), "1.5");
  EXPECT_EQ(WriteBackDouble(2.25), "2.25");
  std::setlocale(LC_ALL, saved.c_str());
  if (!switched) GTEST_SKIP() << "no decimal-comma locale installed";
}

}  // namespace
}  // namespace merivant
