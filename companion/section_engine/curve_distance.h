// Distances between the curves of a section's edges and whether a point lies
// inside a loop: what the geometry check needs to find crossings, contacts,
// thin walls and holes outside their outline.
#pragma once
#include <vector>

#include "companion/section_engine/curve.h"

namespace companion::section_engine {

struct ClosestPoints {
  double distance = 0.0;
  Point on_a, on_b;
  double ta = 0.0, tb = 0.0;
};

// The closest points of two curves (their whole parameter ranges). Crossing
// curves give distance 0 at a crossing.
ClosestPoints closest_points(const Curve& a, const Curve& b);

// The part of c between parameters ta and tb (in c's direction).
Curve trimmed(const Curve& c, double ta, double tb);

// The parameter of the point of c nearest to q.
double nearest_parameter(const Curve& c, const Point& q);

// Whether q lies inside the loop (crossing number of the ray from q along +y;
// q must not lie on the loop).
bool inside(const std::vector<Curve>& loop, const Point& q);

}  // namespace companion::section_engine
