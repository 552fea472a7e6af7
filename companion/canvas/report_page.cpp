/*
 * Turns an option's text into a page size and a page size into a page in points. The parser reads
 * both halves, then tests the limits. report_page tests nothing, so the limits hold only for sizes
 * that came through the parser.
 */
#include "companion/canvas/report_page.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "companion/error.h"

namespace companion {
namespace {

constexpr double kSmallestMm = 50, kLargestMm = 1000;

// A whole decimal number of millimetres, without sign or exponent.
bool read_length(const std::string& text, double& mm) {
  // strtod alone would also take signs, exponents, hexadecimal, inf and leading blanks.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
  if (text.find('.') != text.rfind('.') || text == ".") return false;
  char* end = nullptr;
  mm = std::strtod(text.c_str(), &end);
  // A run of digits too large for a double becomes infinity and is refused here.
  return *end == '\0' && std::isfinite(mm);
}

}  // namespace

PageSize parse_page_size(const std::string& text, const std::string& option) {
  // Only the first x splits: 170x120x5 leaves 120x5, which read_length refuses.
  const std::size_t cross = text.find_first_of("xX");
  PageSize size;
  const bool read = cross != std::string::npos && read_length(text.substr(0, cross), size.width_mm) &&
                    read_length(text.substr(cross + 1), size.height_mm);
  if (!read)
    throw Refusal(option + " \"" + text + "\": expected WIDTHxHEIGHT in millimetres, as in 170x120");
  for (double mm : {size.width_mm, size.height_mm})
    if (!(mm >= kSmallestMm && mm <= kLargestMm)) {
      char limits[80];
      std::snprintf(limits, sizeof limits, "each side from %g to %g mm", kSmallestMm, kLargestMm);
      throw Refusal(option + " \"" + text + "\": " + limits);
    }
  return size;
}

Page report_page(const PageSize& size) {
  Page page;
  page.width = size.width_mm * kPointsPerMm;
  page.height = size.height_mm * kPointsPerMm;
  // 200 / 72 is about 2.78 pixels per point, so 170 mm (481.9 points) spans about 1339 pixels.
  page.png_pixels_per_point = kReportPngDpi / 72.0;
  return page;
}

std::string page_size_help() {
  return "Page size WIDTHxHEIGHT in mm (default 170x120: texts print at their point size at a report's "
         "text width); PNG at 200 pixels per inch";
}

}  // namespace companion
