#include "companion/section_engine/normal_stress.h"

#include <cmath>
#include <numbers>

namespace companion::section_engine {
namespace {

constexpr double kNmm = 1000.0;  // N mm per N m

// The parameters in the curve's range where the plane's value is stationary:
// along p(t) = centre + A cos t u + B sin t v it changes as
// g . p'(t) = -A sin t (g . u) + B cos t (g . v), g = (a, b), which vanishes
// at t* = atan2(B g.v, A g.u) and t* + pi.
std::vector<double> turning_parameters(const NormalStressPlane& plane, const Curve& c) {
  if (c.is_line()) return {};
  const Point v{-c.u.z, c.u.y};
  const double gu = plane.a * c.u.y + plane.b * c.u.z, gv = plane.a * v.y + plane.b * v.z;
  if (gu == 0.0 && gv == 0.0) return {};
  const double lo = std::min(c.t0, c.t1), hi = std::max(c.t0, c.t1);
  std::vector<double> out;
  const double star = std::atan2(c.b * gv, c.a * gu);
  for (int k = -3; k <= 3; ++k) {
    const double t = star + k * std::numbers::pi;
    if (t > lo && t < hi) out.push_back(t);
  }
  return out;
}

}  // namespace

NormalStressPlane normal_stress_plane(const TransformedProperties& t, const Actions& actions) {
  const double My = kNmm * actions.My, Mz = kNmm * actions.Mz;
  const double D = t.Iy * t.Iz - t.Iyz * t.Iyz;
  NormalStressPlane p;
  p.centroid = t.centroid;
  p.s0 = actions.N / t.area;
  p.a = -(Mz * t.Iy + My * t.Iyz) / D;
  p.b = (My * t.Iz + Mz * t.Iyz) / D;
  return p;
}

PlaneExtremes plane_extremes(const NormalStressPlane& plane, const std::vector<Curve>& boundary) {
  PlaneExtremes e{INFINITY, -INFINITY, {}, {}};
  auto take = [&](const Point& p) {
    const double v = plane.at(p);
    if (v < e.min) {
      e.min = v;
      e.at_min = p;
    }
    if (v > e.max) {
      e.max = v;
      e.at_max = p;
    }
  };
  for (const Curve& c : boundary) {
    take(c.start);
    for (double t : turning_parameters(plane, c)) take(c.at(t));
  }
  return e;
}

NeutralAxis neutral_axis(const NormalStressPlane& plane, const PlaneExtremes& over) {
  NeutralAxis axis;
  const double g = std::hypot(plane.a, plane.b);
  if (g == 0.0 || over.min > 0.0 || over.max < 0.0) return axis;
  axis.exists = true;
  // The nearest point c - s0 (a, b)/g^2; the direction (b, -a)/g has the
  // gradient (a, b) on its left.
  axis.point = {plane.centroid.y - plane.s0 * plane.a / (g * g),
                plane.centroid.z - plane.s0 * plane.b / (g * g)};
  axis.direction = {plane.b / g, -plane.a / g};
  return axis;
}

}  // namespace companion::section_engine
