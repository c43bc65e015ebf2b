#pragma once
// The one form in which numbers are printed into the design sheet and the
// result pictures: a sign position, the digits, one trailing blank.
//   0.035f -> " .035 ", -1.235 -> "-1.235 ", 0 -> " 0 ", 1.2345678e7f -> " 1.234568E+07 "

#include <cstdint>
#include <string>

namespace merivant {

std::string PrintSingle(float value);     // at most 7 significant digits
std::string PrintDouble(double value);    // at most 15 significant digits
std::string PrintInteger(long long value);

// Truncating value forms of the sheet. Int() is the floor, computed in double;
// all but D3 are then converted to single precision.
float T1(double x);  // Int(x*10)/10
float T2(double x);  // Int(x*100)/100
float T3(double x);  // Int(x*1000)/1000
double D3(double x); // Int(x*1000)/1000, kept in double
float G(double x);   // Int(x*10000*1000)/1000: tesla written in gauss
float P(double x);   // Int(x*100*1000)/1000: fraction written in percent
float R(double x);   // Int(x*250/3)/100: resistance divided by 1.2

}  // namespace merivant
