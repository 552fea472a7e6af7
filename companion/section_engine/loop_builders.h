// Loops of common forms, for shapes and tests: a circle and an ellipse as
// four quarter arcs, and a polygon whose corners may be rounded.
#pragma once
#include <vector>

#include "companion/section_engine/geometry.h"

namespace companion::section_engine {

// Counter-clockwise, starting at the point on +y (turned by phi for the
// ellipse, whose semi-axis a lies along angle phi).
Loop circle_loop(const Point& centre, double r);
Loop ellipse_loop(const Point& centre, double a, double b, double phi);

// A corner of a straight-sided loop and the radius that rounds it (0: sharp).
struct Corner {
  Point at;
  double radius = 0.0;
};

// The polygon through the corners, each rounded corner replaced by the circle
// arc tangent to its two sides (set back from the corner by r tan(turn/2)).
// A side used up by the set-backs at both its ends leaves no line.
Loop rounded_polygon_loop(const std::vector<Corner>& corners);

}  // namespace companion::section_engine
