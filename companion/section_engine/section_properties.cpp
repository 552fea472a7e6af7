#include "companion/section_engine/section_properties.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "companion/section_engine/curve.h"
#include "companion/section_engine/gauss_legendre.h"

namespace companion::section_engine {
namespace {

// A line's integrands are polynomials of degree 3 at most in t: 4 points are
// exact. An arc's are trigonometric polynomials of degree 4 at most over
// less than pi: the 24-point rule's error is below rounding.
int points_for(const Curve& c) { return c.is_line() ? 4 : 24; }

// A curve with the sign it counts with: +1 when it runs so that the material
// lies on its left.
struct SignedCurve {
  Curve curve;
  double sign = 1.0;
};

std::vector<SignedCurve> boundary_of(const Section& section) {
  std::vector<SignedCurve> out;
  for (const LoopId id : all_loops(section)) {
    const Loop& loop = loop_of(section, id);
    const double area = loop_area(loop);
    const double sign = (id.hole < 0) == (area > 0) ? 1.0 : -1.0;
    for (const Curve& c : loop_curves(loop)) out.push_back({c, sign});
  }
  return out;
}

// sign * int F(p(t)) d(x_axis)(t) over [ta, tb].
template <class F>
double piece_integral(const SignedCurve& s, int axis, double ta, double tb, F&& f) {
  return s.sign *
         integrate_1d([&](double t) { return f(s.curve.at(t)) * coordinate(s.curve.derivative(t), axis); },
                      ta, tb, points_for(s.curve));
}

// loop-integral F dz over the whole boundary.
template <class F>
double boundary_integral_dz(const std::vector<SignedCurve>& boundary, F&& f) {
  double sum = 0.0;
  for (const SignedCurve& s : boundary) sum += piece_integral(s, 1, s.curve.t0, s.curve.t1, f);
  return sum;
}

// int G(x_axis) dA as a boundary integral: for axis z, int G(z) dA =
// loop-integral y G(z) dz; for axis y, int G(y) dA = -loop-integral z G(y) dy
// (Green's theorem with the fields (y G(z), 0) and (0, z G(y))). The edges are
// cut where x_axis = level, so that a G with a kink there (a step, an
// absolute value) is smooth on every piece. `other` is the origin of the
// other coordinate, taken off for accuracy.
template <class G>
double area_integral_cut_at(const std::vector<SignedCurve>& boundary, int axis, double level, double other,
                            G&& g) {
  const int other_axis = 1 - axis;
  const double sense = axis == 1 ? 1.0 : -1.0;
  auto integrand = [&](const Point& p) {
    return (coordinate(p, other_axis) - other) * g(coordinate(p, axis));
  };
  double sum = 0.0;
  for (const SignedCurve& s : boundary) {
    const std::vector<double> cuts = monotone_pieces(s.curve, axis);
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
      const double ta = cuts[k], tb = cuts[k + 1];
      const double xa = coordinate(s.curve.at(ta), axis), xb = coordinate(s.curve.at(tb), axis);
      if ((xa - level) * (xb - level) < 0.0) {
        const double tm = parameter_at_level(s.curve, axis, level, ta, tb);
        sum += piece_integral(s, axis, ta, tm, integrand) + piece_integral(s, axis, tm, tb, integrand);
      } else {
        sum += piece_integral(s, axis, ta, tb, integrand);
      }
    }
  }
  return sense * sum;
}

Box box_of(const std::vector<Curve>& curves) {
  Box box{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  auto take = [&](const Point& p) {
    box.ymin = std::min(box.ymin, p.y);
    box.ymax = std::max(box.ymax, p.y);
    box.zmin = std::min(box.zmin, p.z);
    box.zmax = std::max(box.zmax, p.z);
  };
  for (const Curve& c : curves) {
    take(c.start);
    for (int axis = 0; axis < 2; ++axis)
      for (double t : stationary_parameters(c, axis)) take(c.at(t));
  }
  return box;
}

// The level where area_below reaches half the area, by bisection (the area
// below grows with the level).
double equal_area_level(const std::vector<SignedCurve>& boundary, int axis, double lo, double hi,
                        double other, double half_area) {
  for (int iteration = 0; iteration < 200; ++iteration) {
    const double mid = 0.5 * (lo + hi);
    if (mid == lo || mid == hi) break;
    const double below =
        area_integral_cut_at(boundary, axis, mid, other, [mid](double x) { return x < mid ? 1.0 : 0.0; });
    (below < half_area ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// First pass about the box's centre o: A = loop y dz, A yc = loop y^2/2 dz,
// A zc = loop y z dz. Second pass about the centroid: Iy = loop y z^2 dz,
// Iz = loop y^3/3 dz, Iyz = loop y^2 z/2 dz.
AreaMoments area_moments_of(const std::vector<SignedCurve>& boundary, const Box& box) {
  AreaMoments g;
  const Point o{0.5 * (box.ymin + box.ymax), 0.5 * (box.zmin + box.zmax)};
  g.area = boundary_integral_dz(boundary, [&](const Point& p) { return p.y - o.y; });
  const double sy =
      boundary_integral_dz(boundary, [&](const Point& p) { return 0.5 * (p.y - o.y) * (p.y - o.y); });
  const double sz = boundary_integral_dz(boundary, [&](const Point& p) { return (p.y - o.y) * (p.z - o.z); });
  g.centroid = {o.y + sy / g.area, o.z + sz / g.area};
  const Point c = g.centroid;
  g.Iy =
      boundary_integral_dz(boundary, [&](const Point& p) { return (p.y - c.y) * (p.z - c.z) * (p.z - c.z); });
  g.Iz = boundary_integral_dz(boundary, [&](const Point& p) { return std::pow(p.y - c.y, 3) / 3.0; });
  g.Iyz = boundary_integral_dz(boundary,
                               [&](const Point& p) { return 0.5 * (p.y - c.y) * (p.y - c.y) * (p.z - c.z); });
  return g;
}

}  // namespace

double loop_area(const Loop& loop) {
  // A = loop-integral y dz, y taken from the first point for accuracy.
  const double y0 = loop.edges.empty() ? 0.0 : loop.edges.front().from.y;
  double area = 0.0;
  for (const Curve& c : loop_curves(loop))
    area += integrate_1d([&](double t) { return (c.at(t).y - y0) * c.derivative(t).z; }, c.t0, c.t1,
                         points_for(c));
  return area;
}

Box bounding_box(const Loop& loop) { return box_of(loop_curves(loop)); }

Box bounding_box(const Section& section) {
  std::vector<Curve> curves;
  for (const Region& r : section.regions)
    for (const Curve& c : loop_curves(r.outer)) curves.push_back(c);
  return box_of(curves);
}

AreaMoments area_moments(const Section& section) {
  return area_moments_of(boundary_of(section), bounding_box(section));
}

GeometricProperties geometric_properties(const Section& section) {
  const std::vector<SignedCurve> boundary = boundary_of(section);
  const Box box = bounding_box(section);
  const AreaMoments moments = area_moments_of(boundary, box);
  GeometricProperties g;
  g.ymin = box.ymin;
  g.ymax = box.ymax;
  g.zmin = box.zmin;
  g.zmax = box.zmax;
  g.area = moments.area;
  g.centroid = moments.centroid;
  g.Iy = moments.Iy;
  g.Iz = moments.Iz;
  g.Iyz = moments.Iyz;
  const Point c = g.centroid;
  const Point o{0.5 * (box.ymin + box.ymax), 0.5 * (box.zmin + box.zmax)};
  const double mean = 0.5 * (g.Iy + g.Iz), half_difference = 0.5 * (g.Iy - g.Iz);
  const double radius = std::hypot(half_difference, g.Iyz);
  g.principal_angle = 0.5 * std::atan2(-2.0 * g.Iyz, g.Iy - g.Iz);
  g.I1 = mean + radius;
  g.I2 = mean - radius;
  g.iy = std::sqrt(g.Iy / g.area);
  g.iz = std::sqrt(g.Iz / g.area);
  g.i1 = std::sqrt(g.I1 / g.area);
  g.i2 = std::sqrt(std::max(g.I2, 0.0) / g.area);
  g.Wel = {g.Iy / (g.zmax - c.z), g.Iy / (c.z - g.zmin), g.Iz / (g.ymax - c.y), g.Iz / (c.y - g.ymin)};
  // Plastic moduli: the equal-area levels, then int |x - level| dA.
  g.plastic_axis_z = equal_area_level(boundary, 1, g.zmin, g.zmax, o.y, 0.5 * g.area);
  g.plastic_axis_y = equal_area_level(boundary, 0, g.ymin, g.ymax, o.z, 0.5 * g.area);
  const double zp = g.plastic_axis_z, yp = g.plastic_axis_y;
  g.Wpl_y = area_integral_cut_at(boundary, 1, zp, o.y, [zp](double z) { return std::abs(z - zp); });
  g.Wpl_z = area_integral_cut_at(boundary, 0, yp, o.z, [yp](double y) { return std::abs(y - yp); });
  return g;
}

}  // namespace companion::section_engine
