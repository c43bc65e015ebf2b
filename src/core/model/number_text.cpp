#include "model/number_text.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "model/checked.h"

namespace merivant {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the numeric prefix of `s` starting at `pos` (sign, digits with at
// most one point, optional exponent); 0 when there is no digit at all.
size_t NumericPrefix(std::string_view s, size_t pos, bool& hasDigits) {
  size_t i = pos;
  hasDigits = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool seenPoint = false;
  while (i < s.size()) {
    if (IsDigit(s[i])) {
      hasDigits = true;
      ++i;
    } else if (s[i] == '.' && !seenPoint) {
      seenPoint = true;
      ++i;
    } else {
      break;
    }
  }
  if (!hasDigits) return 0;
  // An exponent counts only when digits follow it.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && IsDigit(s[j])) {
      while (j < s.size() && IsDigit(s[j])) ++j;
      i = j;
    }
  }
  return i - pos;
}

// Converts a well-formed prefix; from_chars rejects a leading '+' and a bare
// leading '.', so the text is normalised first.
bool ConvertPrefix(std::string_view prefix, double& out) {
  std::string t;
  t.reserve(prefix.size() + 1);
  size_t i = 0;
  bool negative = false;
  if (i < prefix.size() && (prefix[i] == '+' || prefix[i] == '-')) {
    negative = prefix[i] == '-';
    ++i;
  }
  if (i < prefix.size() && prefix[i] == '.') t.push_back('0');
  t.append(prefix.substr(i));
  if (!t.empty() && t.back() == '.') t.pop_back();
  double v = 0;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as 0; overflow is a failure.
    bool tiny = false;
    auto e = t.find_first_of("eE");
    if (e != std::string::npos && e + 1 < t.size() && t[e + 1] == '-') tiny = true;
    if (tiny) {
      out = 0.0;
      return true;
    }
    return false;
  }
  if (ec != std::errc() || ptr != t.data() + t.size()) return false;
  out = negative ? -v : v;
  if (out == 0.0) out = 0.0;  // no negative zero
  return std::isfinite(out);
}

}  // namespace

double ReadLeadingNumber(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  bool hasDigits = false;
  size_t len = NumericPrefix(text, pos, hasDigits);
  if (len == 0) return 0.0;
  double v = 0.0;
  if (!ConvertPrefix(text.substr(pos, len), v)) throw StepFailure("number too large");
  return v;
}

std::optional<double> ReadStrictNumber(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  bool hasDigits = false;
  size_t len = NumericPrefix(text, pos, hasDigits);
  if (len == 0) return std::nullopt;
  size_t end = pos + len;
  while (end < text.size() && IsBlank(text[end])) ++end;
  if (end != text.size()) return std::nullopt;
  double v = 0.0;
  if (!ConvertPrefix(text.substr(pos, len), v)) return std::nullopt;
  return v;
}

std::string WriteBackSingle(float value) {
  if (value == 0.0f || !std::isfinite(value)) return "0";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string WriteBackDouble(double value) {
  if (value == 0.0 || !std::isfinite(value)) return "0";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  std::string shortest(buf, r.ptr);
  // Count significant digits of the shortest form; beyond 15 fall back to 15.
  int digits = 0;
  bool leading = true;
  for (char c : shortest) {
    if (c == 'e' || c == 'E') break;
    if (!IsDigit(c)) continue;
    if (leading && c == '0') continue;
    leading = false;
    ++digits;
  }
  if (digits <= 15) return shortest;
  r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  std::string g(buf, r.ptr);
  // general with a precision keeps trailing zeros only in scientific mantissas.
  auto e = g.find('e');
  std::string mant = e == std::string::npos ? g : g.substr(0, e);
  std::string exp = e == std::string::npos ? "" : g.substr(e);
  if (mant.find('.') != std::string::npos) {
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
    if (!mant.empty() && mant.back() == '.') mant.pop_back();
  }
  return mant + exp;
}

std::string WriteBackInteger(long long value) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

}  // namespace merivant
