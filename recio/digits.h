// The significant decimal digits of a 32-bit real, shared by the F and E
// field writers.
#pragma once
#include <cstdint>

namespace recio {

// The value widened exactly to double and correctly rounded to 16 significant
// digits, ties to the even digit as the C library rounds:
// |v| = significand x 10^(exponent - 16), 10^15 <= significand < 10^16.
// Zero has significand 0 and exponent 0 and is never negative. Infinities
// and NaNs give finite = false.
struct Decimal {
  std::uint64_t significand;
  int exponent;
  bool negative;
  bool finite;
};

Decimal decimal_value(float value);

// The significand rounded to n <= 7 digits, half away from zero, given as
// those n digits followed by 8 - n zeros (a multiple of 10^(8-n) below 10^8;
// 0 for zero). A carry out of the first digit increases the exponent.
std::uint32_t leading_digits(Decimal& d, int n);

// The eight decimal digits of v < 10^8, leading zeros included.
void put_eight_digits(char* out, std::uint32_t v);

// The magnitude is 0.D x 10^exponent, D = digits[0..count). Positions of the
// field beyond count are written as 0.
struct Digits {
  char digits[17];
  int count;
  int exponent;
  bool negative;
  bool finite;
};

// The 16 digits of decimal_value as text, trailing zeros dropped. Zero gives
// D = "0", exponent 0.
Digits significant_digits(float value);

// Rounds D to n significant digits (0 <= n), half away from zero. A carry out
// of the first digit makes D = "1" and increases the exponent. Rounding to
// zero digits keeps no digit unless the first digit is 5 or more.
void round_digits(Digits& d, int n);

}  // namespace recio
