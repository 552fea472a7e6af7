#include "companion/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "recio/format_elements.h"

namespace companion {
namespace {

constexpr int kDoubleDigits = 17;  // enough to tell any two doubles apart

// The decimal text of v at its digits, as printf writes it.
double rounded_by_printf(double v, const char* format, int count) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, count, v);
  return std::strtod(buf, nullptr);
}

}  // namespace

Digits field_digits(const recio::Format& format, int nth) {
  for (const recio::Format::Element& e : format.elements()) {
    if (e.op != recio::Op::exp_field && e.op != recio::Op::fixed_field) continue;
    if (nth-- > 0) continue;
    return e.op == recio::Op::exp_field ? significant(e.digits) : decimals(e.digits);
  }
  throw std::logic_error("the format has no such real field");
}

// A value with d decimals and its first digit at 10^e has e + 1 + d
// significant digits.
int significant_count(double v, Digits digits) {
  switch (digits.kind) {
    case Digits::Kind::significant: return digits.count;
    case Digits::Kind::decimals: {
      const double r = kept(v, digits);
      if (r == 0) return 1;
      const int e = static_cast<int>(std::floor(std::log10(std::abs(r))));
      return std::max(1, e + 1 + digits.count);
    }
    case Digits::Kind::single_precision:
    case Digits::Kind::exact: break;
  }
  return kDoubleDigits;
}

Digits scaled(double unscaled, Digits digits, double factor, int factor_digits) {
  if (factor == 1) return digits;
  return significant(std::min(significant_count(unscaled, digits), factor_digits));
}

double kept(double v, Digits digits) {
  if (!std::isfinite(v)) return v;
  double r = v;
  switch (digits.kind) {
    case Digits::Kind::significant:
      r = rounded_by_printf(v, "%.*e", std::clamp(digits.count, 1, kDoubleDigits) - 1);
      break;
    case Digits::Kind::decimals: r = rounded_by_printf(v, "%.*f", digits.count); break;
    case Digits::Kind::single_precision: {
      // The shortest text of the 32-bit value, read back as a double.
      char buf[32];
      *std::to_chars(buf, buf + sizeof buf - 1, static_cast<float>(v)).ptr = '\0';
      r = std::strtod(buf, nullptr);
      break;
    }
    case Digits::Kind::exact: break;
  }
  return r == 0 ? 0.0 : r;
}

std::string number_text(double v, Digits digits) {
  const double r = kept(v, digits);
  char buf[64];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, r).ptr);
}

}  // namespace companion
