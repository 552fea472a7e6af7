// The page of a picture meant for a calculation report: about 170 x 120 mm
// by default, so that a figure printed at a report's text width shows its
// texts at their true point size. Sizes are asked for in millimetres
// ("170x120"); the PNG rendering is at a stated resolution.
#pragma once
#include <string>

#include "companion/canvas/picture.h"

namespace companion {

inline constexpr double kPointsPerMm = 72.0 / 25.4;
inline constexpr double kReportPngDpi = 200;

struct PageSize {
  double width_mm = 170, height_mm = 120;
};

// "WxH" in millimetres, each from 50 to 1000 ("170x120", "120X90.5").
// Refuses (Refusal) anything else, naming the option.
PageSize parse_page_size(const std::string& text, const std::string& option = "--size");

// A white page of that size, PNG at kReportPngDpi pixels per inch.
Page report_page(const PageSize& size);

// The help text of a --size option.
std::string page_size_help();

}  // namespace companion
