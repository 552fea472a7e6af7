#include "plotter/typed_number.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "plotter/decimal_text.h"

namespace plotter {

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
