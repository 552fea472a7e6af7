// Small pieces the geometry checks share: how a number and a place are
// written in a refusal, and the geometry of curves and boxes they compare.
#pragma once
#include <string>

#include "companion/section_engine/curve.h"
#include "companion/section_engine/curve_distance.h"
#include "companion/section_engine/section_check.h"
#include "companion/section_engine/section_properties.h"

namespace companion::section_engine {

// The distances the checks compare with, from the section's size.
struct Limits {
  double size = 0.0;
  double touch = 0.0;  // mm: boundaries closer than this touch
  double thin = 0.0;   // mm: the thinnest wall, gap or edge allowed
  double reach = 0.0;  // mm: walls thicker than this do not count as the thinnest
};
// "1e-4 of the section's size (200 mm)"
std::string of_the_size(const Limits& l);

// Six significant digits: "12.5", "5.45455".
std::string number(double v);
// "(12.5, 40)"
std::string at_text(const Point& p);

// The gap between two boxes (0 when they overlap).
double box_distance(const Box& a, const Box& b);
// The smallest box around a curve.
Box box_of(const Curve& c);

// The unit direction of travel along c at parameter t.
Point travel_tangent(const Curve& c, double t);

// Whether the segment between the closest points faces both curves: it
// makes 30 degrees or more with each one's direction there. Across a wall or
// a gap it stands square to both faces; between edges that follow each other
// along a curve drawn as a polyline it runs almost along them.
bool faces_both(const ClosestPoints& p, const Curve& a, const Curve& b);

}  // namespace companion::section_engine
