#include "companion/section_engine/loop_builders.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace companion::section_engine {
namespace {

Point unit(const Point& from, const Point& to) {
  const double l = std::hypot(to.y - from.y, to.z - from.z);
  return {(to.y - from.y) / l, (to.z - from.z) / l};
}

}  // namespace

Loop circle_loop(const Point& c, double r) {
  Loop loop;
  for (const Point p : {Point{r, 0}, Point{0, r}, Point{-r, 0}, Point{0, -r}})
    loop.edges.push_back({{c.y + p.y, c.z + p.z}, Edge::Kind::circle_arc, c, {}});
  return loop;
}

Loop ellipse_loop(const Point& c, double a, double b, double phi) {
  const double cs = std::cos(phi), sn = std::sin(phi);
  // The ends of the semi-axes: a (cos phi, sin phi), b (-sin phi, cos phi).
  const Point ends[4] = {{a * cs, a * sn}, {-b * sn, b * cs}, {-a * cs, -a * sn}, {b * sn, -b * cs}};
  const Point major = a >= b ? ends[0] : ends[1];
  Loop loop;
  for (const Point& p : ends)
    loop.edges.push_back(
        {{c.y + p.y, c.z + p.z}, Edge::Kind::ellipse_arc, c, {c.y + major.y, c.z + major.z}});
  return loop;
}

// At corner P between sides along u (arriving) and w (leaving), the turn is
// acos(u . w); the tangent points are P - u s and P + w s with
// s = r tan(turn/2), and the centre lies r to the inner side of the first.
Loop rounded_polygon_loop(const std::vector<Corner>& corners) {
  Loop loop;
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Corner& c = corners[i];
    if (c.radius <= 0.0) {
      loop.edges.push_back({c.at, Edge::Kind::line, {}, {}});
      continue;
    }
    const Point u = unit(corners[(i + n - 1) % n].at, c.at), w = unit(c.at, corners[(i + 1) % n].at);
    const double turn = std::acos(std::clamp(u.y * w.y + u.z * w.z, -1.0, 1.0));
    const double s = c.radius * std::tan(turn / 2.0);
    const double side = u.y * w.z - u.z * w.y < 0 ? -1.0 : 1.0;
    const Point t1{c.at.y - u.y * s, c.at.z - u.z * s}, t2{c.at.y + w.y * s, c.at.z + w.z * s};
    const Point centre{t1.y - side * u.z * c.radius, t1.z + side * u.y * c.radius};
    loop.edges.push_back({t1, Edge::Kind::circle_arc, centre, {}});
    loop.edges.push_back({t2, Edge::Kind::line, {}, {}});
  }
  std::vector<Edge> kept;
  for (std::size_t i = 0; i < loop.edges.size(); ++i) {
    const Edge& e = loop.edges[i];
    const Point& to = loop.edges[(i + 1) % loop.edges.size()].from;
    if (e.kind == Edge::Kind::line &&
        std::hypot(to.y - e.from.y, to.z - e.from.z) <= 1e-12 * (1.0 + std::hypot(to.y, to.z)))
      continue;
    kept.push_back(e);
  }
  loop.edges = kept;
  return loop;
}

}  // namespace companion::section_engine
