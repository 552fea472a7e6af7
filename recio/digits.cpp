#include "recio/digits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace recio {

// snprintf's %.15e conversion is exact and correctly rounded: its 16 digits
// are those of the value widened to double.
Digits significant_digits(float value) {
  Digits d{};
  if (!std::isfinite(value)) return d;
  d.finite = true;
  if (value == 0.0f) {
    d.digits[0] = '0';
    d.count = 1;
    return d;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.15e", static_cast<double>(value));
  const char* p = text;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  d.digits[0] = *p++;
  ++p;  // the point
  for (int i = 1; i < 16; ++i) d.digits[i] = *p++;
  d.exponent = std::atoi(p + 1) + 1;  // p is at 'e'
  d.count = 16;
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

void round_digits(Digits& d, int n) {
  if (n >= d.count) return;
  const bool up = d.digits[n] >= '5';
  d.count = n;
  if (!up) return;
  for (int i = n - 1; i >= 0; --i) {
    if (d.digits[i] != '9') {
      ++d.digits[i];
      return;
    }
    d.digits[i] = '0';
  }
  d.digits[0] = '1';
  d.count = 1;
  ++d.exponent;
}

}  // namespace recio
