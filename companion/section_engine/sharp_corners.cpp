/*
 * Finds the corners where a loop turns away from the material by more than a given angle, and
 * proposes a fillet radius from the section's overall size.
 */
#include "companion/section_engine/sharp_corners.h"

#include "companion/section_engine/section_properties.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace companion::section_engine {
namespace {

std::string number(double v) {
  std::ostringstream s;
  s.precision(6);
  s << v;
  return s.str();
}

}  // namespace

std::vector<ReentrantCorner> sharp_polygon_corners(const Section& section, double min_turn_deg) {
  std::vector<ReentrantCorner> out;
  for (const LoopId id : all_loops(section)) {
    const std::vector<Edge>& e = loop_of(section, id).edges;
    const int n = static_cast<int>(e.size());
    for (int k = 0; k < n; ++k) {
      // The vertex before b; adding n wraps k = 0 round to the last edge.
      const Point& a = e[(k + n - 1) % n].from;
      const Point& b = e[k].from;
      const Point& c = e[(k + 1) % n].from;
      const double uy = b.y - a.y, uz = b.z - a.z, wy = c.y - b.y, wz = c.z - b.z;
      // The turn from u to w, positive to the left (towards the material).
      const double turn = std::atan2(uy * wz - uz * wy, uy * wy + uz * wz) * 180.0 / std::numbers::pi;
      // A right turn is negative: -90 passes a limit of 30 and is stored as an angle of 270
      // degrees.
      if (-turn <= min_turn_deg) continue;
      out.push_back({id, k, b, 180.0 - turn,
                     "corner " + std::to_string(k + 1) + " of " + loop_name(section, id) + " at (" + number(b.y) +
                         ", " + number(b.z) + ")"});
    }
  }
  return out;
}

double advised_fillet_radius(const Section& section) {
  const Box box = bounding_box(section);
  // A box 40 wide and 80 high gives 5 mm.
  return std::max(box.width(), box.height()) / 16;
}

}  // namespace companion::section_engine
