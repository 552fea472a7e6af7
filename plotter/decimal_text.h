// The decimal number notation of the plotter's inputs, the plot file's reals
// and the numbers typed on the graphics screen: one scanner for both.
#pragma once
#include <cstddef>
#include <string_view>

namespace plotter {

// Length of the decimal number that starts at text[start], 0 when none does:
// [+-] (digits [. [digits]] | . digits) [(E|e) [+-] digits]. An exponent
// letter without digits after it is not part of the number.
std::size_t decimal_length(std::string_view text, std::size_t start = 0);

}  // namespace plotter
