/*
 * Measures the decimal number at a position in one left-to-right pass. The helpers test the index
 * against the text's length before reading, so scanning may stop exactly at the end.
 */
#include "plotter/decimal_text.h"

namespace plotter {

namespace {

bool is_digit(std::string_view t, std::size_t i) { return i < t.size() && t[i] >= '0' && t[i] <= '9'; }

std::size_t skip_digits(std::string_view t, std::size_t i) {
  while (is_digit(t, i)) ++i;
  return i;
}

bool is_sign(std::string_view t, std::size_t i) { return i < t.size() && (t[i] == '+' || t[i] == '-'); }

}  // namespace

std::size_t decimal_length(std::string_view t, std::size_t start) {
  std::size_t i = start;
  if (is_sign(t, i)) ++i;
  const std::size_t int_end = skip_digits(t, i);
  // A digit on either side of the point will do: "5." gives 2, ".5" gives 2, "+." gives 0.
  bool any_digit = int_end > i;
  i = int_end;
  if (i < t.size() && t[i] == '.') {
    const std::size_t frac_end = skip_digits(t, i + 1);
    any_digit = any_digit || frac_end > i + 1;
    i = frac_end;
  }
  if (!any_digit) return 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    // A separate index looks ahead, so "2e+" gives 1 and "2e+5" gives 4.
    std::size_t e = i + 1;
    if (is_sign(t, e)) ++e;
    if (is_digit(t, e)) i = skip_digits(t, e);
  }
  return i - start;
}

}  // namespace plotter
