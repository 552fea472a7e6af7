// Numbers in the companions' CSV and JSON files, with the digits they carry
// and no more: a value read from a report keeps the report's digits (an
// Ew.d field d significant digits, an Fw.d field d decimals), a value of a
// deck its single-precision value, and a computed value at most the digits
// of its least precise input. 4.2571 is written "4.2571", not the
// "4.257099999999999" of the double nearest to a sum of such values.
#pragma once
#include <string>

namespace recio {
class Format;
}

namespace companion {

struct Digits {
  enum class Kind { significant, decimals, single_precision, exact };
  Kind kind = Kind::exact;
  int count = 0;  // significant digits or decimals
};

constexpr Digits significant(int n) { return {Digits::Kind::significant, n}; }
constexpr Digits decimals(int n) { return {Digits::Kind::decimals, n}; }
// A value the solvers hold as a 32-bit real (a deck's coordinate).
constexpr Digits single_precision() { return {Digits::Kind::single_precision, 0}; }
// A value as given (the user's torque): every digit of the double.
constexpr Digits exact() { return {Digits::Kind::exact, 0}; }

// The digits of the `nth` real field (E or F, from 0) of a report format.
// Throws std::logic_error for a format without that field: formats are
// constants of the programs.
Digits field_digits(const recio::Format& format, int nth = 0);

// The significant digits a value carries at its digits: 23.34 at two
// decimals has 4, 0.004 at three has 1 (at least 1, 0 included); a value
// of single precision or as given has 17, significant digits their count.
int significant_count(double v, Digits digits);

// The digits of v times a factor of `factor_digits` significant digits:
// the fewer of the two, counted as significant digits. A factor of exactly
// 1 leaves the digits as they are.
Digits scaled(double unscaled, Digits digits, double factor, int factor_digits);

// v rounded to its digits: the double nearest to that decimal, whose
// shortest text is the decimal itself (the value a JSON number holds).
// -0 becomes 0; a value that is not finite stays as it is.
double kept(double v, Digits digits);

// The shortest text that reads back as kept(v, digits): "4.2571", "-1695",
// "2.0464e-07", "0" (the text a CSV field holds).
std::string number_text(double v, Digits digits);

}  // namespace companion
