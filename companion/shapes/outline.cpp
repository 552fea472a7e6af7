#include "companion/shapes/outline.h"

#include <cmath>
#include <numbers>

namespace companion {
namespace {

// Angle from a to b in (-pi, pi].
double turn(double a, double b) {
  double d = b - a;
  while (d <= -std::numbers::pi) d += 2 * std::numbers::pi;
  while (d > std::numbers::pi) d -= 2 * std::numbers::pi;
  return d;
}

// Points of one edge, its start included and its end left out, with
// per_half_turn points for an arc of pi.
void append_edge(const OutlineEdge& e, const Point& to, int per_half_turn, std::vector<Point>& out) {
  out.push_back(e.from);
  if (e.kind == OutlineEdge::Kind::line) return;
  const Point c = e.centre;
  if (e.kind == OutlineEdge::Kind::circle_arc) {
    const double r = std::hypot(e.from.y - c.y, e.from.z - c.z);
    const double a0 = std::atan2(e.from.z - c.z, e.from.y - c.y);
    const double da = turn(a0, std::atan2(to.z - c.z, to.y - c.y));
    const int n = std::max(1, static_cast<int>(std::ceil(std::abs(da) / std::numbers::pi * per_half_turn)));
    for (int k = 1; k < n; ++k) {
      const double a = a0 + da * k / n;
      out.push_back({c.y + r * std::cos(a), c.z + r * std::sin(a)});
    }
    return;
  }
  // Axis-aligned ellipse arc: semi-axes from the two end points on the axes.
  const double a = std::max(std::abs(e.from.y - c.y), std::abs(to.y - c.y));
  const double b = std::max(std::abs(e.from.z - c.z), std::abs(to.z - c.z));
  const double t0 = std::atan2((e.from.z - c.z) / b, (e.from.y - c.y) / a);
  const double dt = turn(t0, std::atan2((to.z - c.z) / b, (to.y - c.y) / a));
  const int n = std::max(1, static_cast<int>(std::ceil(std::abs(dt) / std::numbers::pi * per_half_turn)));
  for (int k = 1; k < n; ++k) {
    const double t = t0 + dt * k / n;
    out.push_back({c.y + a * std::cos(t), c.z + b * std::sin(t)});
  }
}

std::vector<Point> polygon_of(const Outline& outline, int per_half_turn) {
  std::vector<Point> points;
  const std::size_t n = outline.edges.size();
  for (std::size_t i = 0; i < n; ++i)
    append_edge(outline.edges[i], outline.edges[(i + 1) % n].from, per_half_turn, points);
  return points;
}

}  // namespace

double polygon_area(const std::vector<Point>& p) {
  double twice = 0.0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point& a = p[i];
    const Point& b = p[(i + 1) % p.size()];
    twice += a.y * b.z - b.y * a.z;
  }
  return 0.5 * twice;
}

// 4096 chords per half turn: the area of a circle comes out within 1e-7.
double outline_area(const Outline& outline) { return polygon_area(polygon_of(outline, 4096)); }

std::vector<Point> outline_polygon(const Outline& outline) { return polygon_of(outline, 24); }

}  // namespace companion
