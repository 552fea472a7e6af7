/*
 * Builds the text pieces of the summary: pair formats its numbers through printf_text, and line
 * puts a label and a finished value on one row.
 */
#include "section-props/summary_lines.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace section_props {

std::string printf_text(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  // At most 511 bytes are kept, then the closing zero.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

std::string line(const std::string& label, const std::string& value) {
  std::size_t columns = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so a two-byte Greek letter counts as
  // one column.
  for (unsigned char c : label) columns += (c & 0xC0) != 0x80;
  // A label of 36 columns or more still gets one space before its value.
  return "  " + label + std::string(columns < 36 ? 36 - columns : 1, ' ') + value + "\n";
}

double clean(double v, double scale) { return std::abs(v) < 1e-9 * scale ? 0.0 : v; }

std::string pair(double a, double b, const char* unit) { return printf_text("%.6g, %.6g %s", a, b, unit); }

}  // namespace section_props
