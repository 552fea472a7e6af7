// The marks of a frame picture, added in drawing order, and the few shapes
// every layer of it draws (arrows), in page points with y downward; the
// colours of the picture's parts.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "companion/canvas/picture.h"

namespace frame_model {

using companion::Align;
using companion::PagePoint;
using companion::Rgba;

class Sketch {
 public:
  explicit Sketch(companion::Picture& picture) : marks_(picture.marks) {}

  void polyline(std::vector<PagePoint> points, Rgba colour, double line_width) {
    marks_.push_back(companion::Lines{{std::move(points)}, colour, line_width});
  }
  void polygon(std::vector<PagePoint> points, Rgba fill, Rgba stroke, double line_width) {
    marks_.push_back(companion::Polygon{std::move(points), fill, stroke, line_width});
  }
  void circle(PagePoint centre, double radius, Rgba fill, Rgba stroke, double line_width) {
    marks_.push_back(companion::Circle{centre, radius, fill, stroke, line_width});
  }
  // Text with its baseline at `at.y`, aligned on `at.x`, kept whole on the page.
  void text(PagePoint at, std::string utf8, double size, Rgba colour, Align align = Align::left,
            bool bold = false) {
    marks_.push_back(companion::Text{at, std::move(utf8), size, colour, align, bold, true});
  }

 private:
  std::vector<companion::Mark>& marks_;
};

// An arrow whose head is at `tip`, pointing along the unit page direction
// `dir`, `length` points long; a double head for a moment.
void arrow(Sketch& sketch, PagePoint tip, PagePoint dir, double length, Rgba colour,
           bool double_head = false);

// A value as the picture writes it (four significant digits).
inline std::string picture_number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

inline constexpr Rgba MEMBER{0.25, 0.25, 0.25}, UNDEFORMED{0.6, 0.6, 0.6}, DEFORMED{0.85, 0.1, 0.1};
inline constexpr Rgba JOINT{0, 0, 0}, MEMBER_LABEL{0.1, 0.3, 0.7}, SUPPORT{0.1, 0.5, 0.2};
inline constexpr Rgba FORCE{0.8, 0.45, 0.0}, MOMENT{0.6, 0.2, 0.7}, WHITE{1, 1, 1}, TEXT{0.1, 0.1, 0.1};
inline constexpr Rgba AXIS_Y{0.0, 0.55, 0.25}, AXIS_Z{0.1, 0.35, 0.85};
inline constexpr Rgba DIAGRAM{0.1, 0.35, 0.75}, DIAGRAM_FILL{0.1, 0.35, 0.75, 0.25};

}  // namespace frame_model
