// Reading a number from a line typed on the graphics screen.
#pragma once
#include <string_view>

namespace plotter {

// Reads the decimal number at the start of `text` (leading blanks skipped;
// sign, digits, point, exponent; whatever follows is ignored). False when the
// text does not begin with a number or the number is not finite as a float.
bool read_typed_float(std::string_view text, float& value);

}  // namespace plotter
