// The summary's line forms, shared by its parts.
#pragma once
#include <string>

namespace section_props {

std::string printf_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A label padded to 36 columns of the terminal (its UTF-8 bytes counted as
// the characters they make), then the value.
std::string line(const std::string& label, const std::string& value);

// Rounding leaves values like 1e-16 mm where the exact one is 0: a value
// below 1e-9 of its scale is printed as 0.
double clean(double v, double scale);

// "a, b unit" with six significant digits.
std::string pair(double a, double b, const char* unit);

}  // namespace section_props
