// Sections the engine's tests share, built from corners and arcs.
#pragma once
#include <cmath>
#include <vector>

#include "companion/section_engine/geometry.h"
#include "companion/section_engine/loop_builders.h"

namespace companion::section_engine {

inline Section single(Loop outer) { return Section{{Region{std::move(outer), {}, {}}}}; }
inline Section with_holes(Loop outer, std::vector<Loop> holes) {
  return Section{{Region{std::move(outer), std::move(holes), {}}}};
}

inline Loop rectangle_loop(double b, double h) {
  return polygon_loop({{-b / 2, -h / 2}, {b / 2, -h / 2}, {b / 2, h / 2}, {-b / 2, h / 2}});
}

// An I of height h, flange width b, web tw, flanges tf, root radius r,
// centred on the origin.
inline Section i_section(double h, double b, double tw, double tf, double r) {
  const double y = b / 2, w = tw / 2, z = h / 2, zi = h / 2 - tf;
  return single(rounded_polygon_loop({{{-y, -z}},
                                      {{y, -z}},
                                      {{y, -zi}},
                                      {{w, -zi}, r},
                                      {{w, zi}, r},
                                      {{y, zi}},
                                      {{y, z}},
                                      {{-y, z}},
                                      {{-y, zi}},
                                      {{-w, zi}, r},
                                      {{-w, -zi}, r},
                                      {{-y, -zi}}}));
}

// A channel with its web's back on y = 0 and flanges to +y.
inline Section channel(double h, double b, double tw, double tf) {
  const double z = h / 2, zi = h / 2 - tf;
  return single(polygon_loop({{0, -z}, {b, -z}, {b, -zi}, {tw, -zi}, {tw, zi}, {b, zi}, {b, z}, {0, z}}));
}

// p -> R(theta) p + t
struct Motion {
  double theta = 0.0;
  Point t;
  Point operator()(const Point& p) const {
    const double c = std::cos(theta), s = std::sin(theta);
    return {c * p.y - s * p.z + t.y, s * p.y + c * p.z + t.z};
  }
};

inline Section moved(Section section, const Motion& m) {
  for (Region& r : section.regions) {
    std::vector<Loop*> loops{&r.outer};
    for (Loop& h : r.holes) loops.push_back(&h);
    for (Loop* loop : loops)
      for (Edge& e : loop->edges) {
        e.from = m(e.from);
        e.centre = m(e.centre);
        e.major = m(e.major);
      }
  }
  return section;
}

// An angle 80 x 50 x 6 with a root radius of 8 and a round hole: no symmetry.
inline Section holed_angle() {
  return with_holes(rounded_polygon_loop({{{0, 0}}, {{50, 0}}, {{50, 6}}, {{6, 6}, 8}, {{6, 80}}, {{0, 80}}}),
                    {circle_loop({25, 3}, 1.5)});
}

}  // namespace companion::section_engine
