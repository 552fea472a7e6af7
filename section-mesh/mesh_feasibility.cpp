/*
 * Estimates from a plan's area, reach and thinnest part whether a mesh is worth attempting, and
 * throws SectionError with the figures when it is not.
 */
#include "section-mesh/mesh_feasibility.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace section_mesh {
namespace {

std::string number(double v) {
  std::ostringstream s;
  s.precision(6);
  s << v;
  return s.str();
}

}  // namespace

double reach_of(const Outline& outline) {
  double reach = 0.0;
  // Measured from the origin, not across the section, so moving a section away from the origin
  // raises its reach.
  for (const Point& p : outline_polygon(outline)) reach = std::max({reach, std::abs(p.y), std::abs(p.z)});
  return reach;
}

double triangles_at_thinnest(const MeshPlan& plan) {
  // Area over that of one equilateral triangle: 100 mm2 with a 2 mm thinnest part gives 100 /
  // 1.732, about 58.
  return plan.area / (std::sqrt(3.0) / 4.0 * plan.thinnest * plan.thinnest);
}

bool uniform_mesh_can_fit(const MeshPlan& plan, const Capacity& capacity) {
  return triangles_at_thinnest(plan) <= 2.0 * capacity.triangles;
}

void require_meshable(const MeshPlan& plan, const Capacity& capacity) {
  const double slenderness = plan.reach / plan.thinnest;
  // Applies to structured plans as well. For a reach of 50000 mm, ilogb gives 15, so the spacing
  // reported is 2^-8 = 0.00390625 mm.
  if (slenderness > kMaxSlenderness) {
    // The spacing of 32-bit reals at the reach: 2^(e - 23) for 2^e <= reach.
    const double spacing = std::ldexp(1.0, std::ilogb(plan.reach) - 23);
    throw SectionError("the section reaches " + number(plan.reach) + " mm from the origin and its thinnest part is " +
                       number(plan.thinnest) + " mm, " + number(slenderness) + " times as far as thin; at most " +
                       number(kMaxSlenderness) + ", since the solver's 32-bit reals hold a coordinate of " +
                       number(plan.reach) + " mm only to " + number(spacing) + " mm");
  }
  // Structured plans skip this test, as the estimate assumes uniform elements.
  if (!plan.structured && !uniform_mesh_can_fit(plan, capacity))
    throw SectionError("the section needs about " + std::to_string(std::lround(triangles_at_thinnest(plan))) +
                       " triangles with elements no larger than its thinnest part (" + number(plan.thinnest) +
                       " mm); the solver holds at most " + std::to_string(capacity.triangles));
}

}  // namespace section_mesh
