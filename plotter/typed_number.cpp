#include "plotter/typed_number.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace plotter {

namespace {

bool is_digit(std::string_view t, std::size_t i) {
  return i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]));
}

std::size_t skip_digits(std::string_view t, std::size_t i) {
  while (is_digit(t, i)) ++i;
  return i;
}

bool is_sign(std::string_view t, std::size_t i) {
  return i < t.size() && (t[i] == '+' || t[i] == '-');
}

// Length of the decimal number starting at `start`, 0 when there is none.
std::size_t decimal_length(std::string_view t, std::size_t start) {
  std::size_t i = start;
  if (is_sign(t, i)) ++i;
  const std::size_t int_end = skip_digits(t, i);
  bool any_digit = int_end > i;
  i = int_end;
  if (i < t.size() && t[i] == '.') {
    const std::size_t frac_end = skip_digits(t, i + 1);
    any_digit = any_digit || frac_end > i + 1;
    i = frac_end;
  }
  if (!any_digit) return 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t e = i + 1;
    if (is_sign(t, e)) ++e;
    if (is_digit(t, e)) i = skip_digits(t, e);
  }
  return i - start;
}

}  // namespace

bool read_typed_float(std::string_view text, float& value) {
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  const std::size_t length = decimal_length(text, start);
  if (length == 0) return false;
  // Converted as the C input routines convert: a number below the float
  // range comes out as zero or the nearest subnormal, one above it infinite.
  const std::string number(text.substr(start, length));
  const float v = std::strtof(number.c_str(), nullptr);
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

}  // namespace plotter
