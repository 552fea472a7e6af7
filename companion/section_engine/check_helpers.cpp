/*
 * Formats numbers and places for messages, and measures how curves and boxes lie to each other.
 * The curve functions work through the curve's parameter: box_of adds the points at its stationary
 * parameters, and faces_both compares travel tangents at the closest points.
 */
#include "companion/section_engine/check_helpers.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace companion::section_engine {

std::string number(double v) {
  std::ostringstream s;
  s.precision(6);
  s << v;
  return s.str();
}

std::string of_the_size(const Limits& l) {
  return number(kThinnestFraction) + " of the section's size (" + number(l.size) + " mm)";
}

std::string at_text(const Point& p) { return "(" + number(p.y) + ", " + number(p.z) + ")"; }

double box_distance(const Box& a, const Box& b) {
  // At most one difference is positive, and none when the ranges overlap. For 0..2 and 5..6 the
  // gap is 5 - 2 = 3.
  const double dy = std::max({a.ymin - b.ymax, b.ymin - a.ymax, 0.0});
  const double dz = std::max({a.zmin - b.zmax, b.zmin - a.zmax, 0.0});
  return std::hypot(dy, dz);
}

Box box_of(const Curve& c) {
  Box b{std::min(c.start.y, c.end.y), std::min(c.start.z, c.end.z), std::max(c.start.y, c.end.y),
        std::max(c.start.z, c.end.z)};
  // An arc can bulge past its ends, and its extremes then lie at stationary points between them.
  for (int axis = 0; axis < 2; ++axis)
    for (double t : stationary_parameters(c, axis)) {
      const Point p = c.at(t);
      b = {std::min(b.ymin, p.y), std::min(b.zmin, p.z), std::max(b.ymax, p.y), std::max(b.zmax, p.z)};
    }
  return b;
}

Point travel_tangent(const Curve& c, double t) {
  const Point d = c.derivative(t);
  // The derivative points towards growing t, so it is turned round on an arc whose t falls from
  // start to end.
  const double sense = c.t1 >= c.t0 ? 1.0 : -1.0;
  const double l = std::hypot(d.y, d.z);
  return {sense * d.y / l, sense * d.z / l};
}

bool faces_both(const ClosestPoints& p, const Curve& a, const Curve& b) {
  const double dy = p.on_b.y - p.on_a.y, dz = p.on_b.z - p.on_a.z, l = std::hypot(dy, dz);
  auto facing = [&](const Curve& c, double t) {
    const Point u = travel_tangent(c, t);
    // The cross product with a unit tangent is l times the sine of the angle. Touching points (l =
    // 0) pass.
    return std::abs(u.y * dz - u.z * dy) >= 0.5 * l;  // |sin| >= sin 30
  };
  return facing(a, p.ta) && facing(b, p.tb);
}

}  // namespace companion::section_engine
