/*
 * Prints numbers in the sheet's form: PrintSingle and PrintDouble ask to_chars for the magnitude
 * in scientific form with 7 or 15 significant digits, FormatMagnitude rewrites those digits in
 * plain or E notation, and Signed puts a minus or a blank in front and one blank behind. Zero and
 * NaN print as " 0 ". The T, D, G, P and R forms cut a double down with IntFloor before it is
 * printed.
 */
#include "model/print_form.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "model/checked.h"

namespace merivant {
namespace {

// Formats |value| rounded to `digits` significant digits. `sci` is the text
// of to_chars in scientific form with digits-1 decimals.
std::string FormatMagnitude(const char* begin, const char* end, int digits) {
  std::string sci(begin, end);
  auto e = sci.find('e');
  std::string mant = sci.substr(0, e);
  int exponent = std::atoi(sci.c_str() + e + 1);
  std::string d;
  for (char c : mant) {
    if (c != '.') d.push_back(c);
  }
  while (d.size() > 1 && d.back() == '0') d.pop_back();

  const int upper = digits;  // 7 for a Single, 15 for a Double
  // Plain notation holds only exponents from -4 to upper-1; 1.2345678e7f gives the digits
  // "1234568" and exponent 7, so it prints as "1.234568E+07".
  if (exponent >= upper || exponent < -4) {
    std::string out(1, d[0]);
    if (d.size() > 1) out += "." + d.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    int ax = std::abs(exponent);
    if (ax < 10) out.push_back('0');
    out += std::to_string(ax);
    return out;
  }
  if (exponent >= 0) {
    std::string ip, fp;
    // An integer part longer than the digits is padded with zeros: 1200 gives "12" and exponent 3,
    // hence "1200".
    if (static_cast<int>(d.size()) <= exponent + 1) {
      ip = d + std::string(exponent + 1 - d.size(), '0');
    } else {
      ip = d.substr(0, exponent + 1);
      fp = d.substr(exponent + 1);
    }
    return fp.empty() ? ip : ip + "." + fp;
  }
  // Below 1 there is no leading zero: 0.035f gives "35" and exponent -2, hence ".035".
  return "." + std::string(-exponent - 1, '0') + d;
}

std::string Signed(bool negative, const std::string& magnitude) {
  // A positive value takes a blank where the minus would stand, so the digits line up.
  return (negative ? "-" : " ") + magnitude + " ";
}

}  // namespace

std::string PrintSingle(float value) {
  if (value == 0.0f || std::isnan(value)) return " 0 ";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 6);
  return Signed(value < 0, FormatMagnitude(buf, r.ptr, 7));
}

std::string PrintDouble(double value) {
  if (value == 0.0 || std::isnan(value)) return " 0 ";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
  return Signed(value < 0, FormatMagnitude(buf, r.ptr, 15));
}

std::string PrintInteger(long long value) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value < 0 ? -value : value);
  return Signed(value < 0, std::string(buf, r.ptr));
}

// The expressions keep the left-to-right order of the sheet's formulas, so the
// double intermediate is bit for bit the same.
float T1(double x) { return StoreSingle(IntFloor(x * 10) / 10); }
float T2(double x) { return StoreSingle(IntFloor(x * 100) / 100); }
float T3(double x) { return StoreSingle(IntFloor(x * 1000) / 1000); }
double D3(double x) { return IntFloor(x * 1000) / 1000; }
float G(double x) { return StoreSingle(IntFloor(x * 10000 * 1000) / 1000); }
float P(double x) { return StoreSingle(IntFloor(x * 100 * 1000) / 1000); }
float R(double x) { return StoreSingle(IntFloor(x * 250 / 3) / 100); }

}  // namespace merivant
