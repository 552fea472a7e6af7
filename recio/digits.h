// The significant decimal digits of a 32-bit real, shared by the F and E
// field writers.
#pragma once

namespace recio {

// The magnitude is 0.D x 10^exponent, D = digits[0..count). Positions of the
// field beyond count are written as 0.
struct Digits {
  char digits[17];
  int count;
  int exponent;
  bool negative;
  bool finite;
};

// The value widened exactly to double and correctly rounded to 16 significant
// digits, trailing zeros dropped. Zero gives D = "0", exponent 0, never
// negative. Infinities and NaNs give finite = false. With wanted < 16 only
// the first wanted digits of those 16 are kept, as if the rest were zeros:
// enough for round_digits to wanted - 1 digits, which looks at one digit
// past the last one it keeps.
Digits significant_digits(float value, int wanted = 16);

// Rounds D to n significant digits (0 <= n), half away from zero. A carry out
// of the first digit makes D = "1" and increases the exponent. Rounding to
// zero digits keeps no digit unless the first digit is 5 or more.
void round_digits(Digits& d, int n);

}  // namespace recio
