#include "recio/list_values.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "recio/held_traps.h"

namespace recio {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_digits(std::string_view s) {
  for (const char c : s)
    if (!is_digit(c)) return false;
  return !s.empty();
}

bool starts_quoted(std::string_view s) { return !s.empty() && (s[0] == '\'' || s[0] == '('); }

// Decimal digits to a number, saturating far above any accepted value.
std::uint64_t saturating_decimal(std::string_view digits) {
  std::uint64_t value = 0;
  for (const char c : digits)
    value = std::min<std::uint64_t>(value * 10 + static_cast<unsigned>(c - '0'), 1ull << 40);
  return value;
}

int digit_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return 99;
}

// Removes a leading sign; true when it was a minus.
bool take_sign(std::string_view& s) {
  if (s.empty() || (s[0] != '+' && s[0] != '-')) return false;
  const bool minus = s[0] == '-';
  s.remove_prefix(1);
  return minus;
}

// The parts of a real value's text: mantissa digits with an optional point,
// then an optional exponent (E or D, or a bare sign, and digits).
struct RealParts {
  bool negative = false;
  std::string_view integer_digits;
  std::string_view fraction_digits;
  bool exponent_negative = false;
  std::string_view exponent_digits;
};

bool split_real(std::string_view s, RealParts& parts) {
  parts.negative = take_sign(s);
  std::size_t i = 0;
  while (i < s.size() && is_digit(s[i])) ++i;
  parts.integer_digits = s.substr(0, i);
  if (i < s.size() && s[i] == '.') {
    const std::size_t start = ++i;
    while (i < s.size() && is_digit(s[i])) ++i;
    parts.fraction_digits = s.substr(start, i - start);
  }
  if (parts.integer_digits.empty() && parts.fraction_digits.empty()) return false;
  s.remove_prefix(i);
  if (s.empty()) return true;
  const char marker = s[0];
  if (marker == 'E' || marker == 'e' || marker == 'D' || marker == 'd')
    s.remove_prefix(1);
  else if (marker != '+' && marker != '-')
    return false;
  parts.exponent_negative = take_sign(s);
  parts.exponent_digits = s;
  return all_digits(s);
}

// Decimal exponent of the leading significant digit (0.d x 10^e); the value
// is zero when no significant digit exists.
bool leading_exponent(const RealParts& p, long& exponent) {
  long e = static_cast<long>(saturating_decimal(p.exponent_digits));
  if (p.exponent_negative) e = -e;
  const std::size_t first = p.integer_digits.find_first_not_of('0');
  if (first != std::string_view::npos) {
    exponent = e + static_cast<long>(p.integer_digits.size() - first);
    return true;
  }
  const std::size_t frac = p.fraction_digits.find_first_not_of('0');
  if (frac == std::string_view::npos) return false;
  exponent = e - static_cast<long>(frac);
  return true;
}

// A value of at most 2^53 in its digits m and a power of ten 10^k with
// |k| <= 22 (both exact doubles) is the double m * 10^k or m / 10^k: one
// correctly rounded operation, so the same double as the full conversion
// gives. Its magnitude lies between 10^-22 and 10^38, inside the normal
// float range, so no step can overflow, underflow, divide by zero or be
// invalid: inexact is the only flag it may raise, and the traps need no hold.
constexpr std::uint64_t kExactDigits = std::uint64_t{1} << 53;
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool exact_short_value(const RealParts& p, std::uint64_t exponent, double& d) {
  std::uint64_t m = 0;
  for (const std::string_view digits : {p.integer_digits, p.fraction_digits})
    for (const char c : digits) {
      m = m * 10 + static_cast<unsigned>(c - '0');
      if (m > kExactDigits) return false;
    }
  const long k = (p.exponent_negative ? -static_cast<long>(exponent) : static_cast<long>(exponent)) -
                 static_cast<long>(p.fraction_digits.size());
  if (k < -22 || k > 22) return false;
  const double m_exact = static_cast<double>(m);
  d = k < 0 ? m_exact / kExactPowersOfTen[-k] : m_exact * kExactPowersOfTen[k];
  return true;
}

// The decimal-to-double conversion runs with floating-point traps held, so
// an out-of-range intermediate never stops the run.
ReadStatus parts_to_float(const RealParts& p, float& value) {
  long lead = 0;
  if (!leading_exponent(p, lead)) {
    value = p.negative ? -0.0f : 0.0f;
    return ReadStatus::ok;
  }
  if (lead > 400) return ReadStatus::real_out_of_range;
  if (lead < -400) {
    value = p.negative ? -0.0f : 0.0f;
    return ReadStatus::ok;
  }
  // "integer.fractionE-exponent", on the stack unless the digits are many:
  // the point, the marker, the sign and at most six exponent digits.
  const std::uint64_t exponent = std::min<std::uint64_t>(saturating_decimal(p.exponent_digits), 100000);
  if (double d = 0.0; exact_short_value(p, exponent, d)) {
    const float f = static_cast<float>(d);
    value = p.negative ? -f : f;
    return ReadStatus::ok;
  }
  const std::size_t capacity = p.integer_digits.size() + p.fraction_digits.size() + 9;
  char small[128];
  std::string large;
  if (capacity > sizeof small) large.resize(capacity);
  char* const text = capacity > sizeof small ? large.data() : small;
  char* end = std::copy(p.integer_digits.begin(), p.integer_digits.end(), text);
  *end++ = '.';
  end = std::copy(p.fraction_digits.begin(), p.fraction_digits.end(), end);
  *end++ = 'e';
  if (p.exponent_negative) *end++ = '-';
  end = std::to_chars(end, text + capacity, exponent).ptr;
  bool too_large = false;
  float f = 0.0f;
  {
    HeldSseTraps held;  // the conversion computes in SSE registers alone
    double d = 0.0;
    const auto result = std::from_chars(text, end, d);
    too_large = result.ec == std::errc::result_out_of_range ? lead > 0 : std::fabs(d) > FLT_MAX;
    if (result.ec == std::errc::result_out_of_range && !too_large) d = 0.0;
    f = too_large ? 0.0f : static_cast<float>(d);
    pin_in_hold(f);
  }
  if (too_large) return ReadStatus::real_out_of_range;
  value = p.negative ? -f : f;
  return ReadStatus::ok;
}

}  // namespace

ListValue classify_value(std::string_view text) {
  ListValue v;
  v.body = text;
  if (starts_quoted(text)) {
    v.status = ReadStatus::quoted_value;
    return v;
  }
  const std::size_t star = text.find('*');
  if (star == std::string_view::npos || !all_digits(text.substr(0, star))) return v;
  v.count = saturating_decimal(text.substr(0, star));
  v.body = text.substr(star + 1);
  v.null = v.body.empty();
  if (v.count == 0)
    v.status = ReadStatus::zero_repeat;
  else if (v.count > 1 && v.body.find('*') != std::string_view::npos)
    v.status = ReadStatus::second_star;
  else if (starts_quoted(v.body))
    v.status = ReadStatus::quoted_value;
  return v;
}

// Sign and decimal digits, or b#digits with a base from 2 to 36 (16 when
// left out). Invalid characters are reported before the magnitude.
ReadStatus convert_integer(std::string_view s, std::int64_t& value) {
  const bool negative = take_sign(s);
  int base = 10;
  const std::size_t hash = s.find('#');
  if (hash != std::string_view::npos) {
    const std::string_view base_text = s.substr(0, hash);
    if (!base_text.empty() && !all_digits(base_text)) return ReadStatus::invalid_integer;
    const std::uint64_t b = base_text.empty() ? 16 : saturating_decimal(base_text);
    if (b < 2 || b > 36) return ReadStatus::invalid_integer;
    base = static_cast<int>(b);
    s.remove_prefix(hash + 1);
  }
  if (s.empty()) return ReadStatus::invalid_integer;
  std::uint64_t magnitude = 0;
  bool overflow = false;
  for (const char c : s) {
    const int d = digit_value(c);
    if (d >= base) return ReadStatus::invalid_integer;
    magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    overflow = overflow || magnitude > 2147483647u;
    if (overflow) magnitude = 0;
  }
  if (overflow) return ReadStatus::integer_overflow;
  value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  return ReadStatus::ok;
}

ReadStatus convert_real(std::string_view text, float& value) {
  RealParts parts;
  if (!split_real(text, parts)) return ReadStatus::invalid_real;
  return parts_to_float(parts, value);
}

ReadStatus store_value(std::string_view body, const Var& var) {
  if (var.kind() == Var::Kind::r32) {
    float f = 0;
    const ReadStatus st = convert_real(body, f);
    if (st == ReadStatus::ok) *static_cast<float*>(var.target()) = f;
    return st;
  }
  std::int64_t v = 0;
  const ReadStatus st = convert_integer(body, v);
  if (st != ReadStatus::ok) return st;
  if (var.kind() == Var::Kind::i16) {
    if (v < -32768 || v > 32767) return ReadStatus::integer_overflow;
    *static_cast<std::int16_t*>(var.target()) = static_cast<std::int16_t>(v);
  } else {
    *static_cast<std::int32_t*>(var.target()) = static_cast<std::int32_t>(v);
  }
  return ReadStatus::ok;
}

}  // namespace recio
