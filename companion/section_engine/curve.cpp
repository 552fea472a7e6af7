/*
 * Turns the edges of a loop into parametrised curves and answers questions about them: points,
 * derivatives, extremes, level crossings, lengths and radii. make_curve refuses unusable edges
 * with CurveError and, for arcs, derives the semi-axes and the range t0 to t1 that the other
 * functions rely on. An arc's t is measured in the ellipse's own parameter, not as a plain angle
 * unless a = b, and t1 < t0 means clockwise travel.
 */
#include "companion/section_engine/curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>

#include "companion/section_engine/gauss_legendre.h"

namespace companion::section_engine {
namespace {

constexpr double kPi = std::numbers::pi;

std::string mm(double v) {
  std::ostringstream s;
  s.precision(6);
  s << v << " mm";
  return s.str();
}

// The turn from angle a to angle b, in (-pi, pi].
double turn(double a, double b) {
  // remainder gives [-pi, pi], and the lower end is lifted to +pi. From 3 to -3 the turn is -6 + 2
  // pi = 0.283, straight across the jump of atan2.
  double d = std::remainder(b - a, 2.0 * kPi);
  if (d <= -kPi) d += 2.0 * kPi;
  return d;
}

Point minus(const Point& p, const Point& q) { return {p.y - q.y, p.z - q.z}; }
double dot(const Point& p, const Point& q) { return p.y * q.y + p.z * q.z; }
Point perpendicular(const Point& u) { return {-u.z, u.y}; }

// Takes the arc the shorter way round. t1 is t0 plus the turn, so it may pass pi and the range has
// no jump. Near half a turn both ways are equally short, and rounding would pick the direction.
void set_turn(Curve& c, double t_from, double t_to) {
  const double d = turn(t_from, t_to);
  if (d == 0.0) throw CurveError("its ends coincide (an arc of zero length)");
  if (std::abs(d) >= kPi * (1.0 - 1e-9))
    throw CurveError("it turns half a turn or more about its centre; split it into shorter arcs");
  c.t0 = t_from;
  c.t1 = t_from + d;
}

void make_circle_arc(Curve& c) {
  const double r0 = std::hypot(c.start.y - c.centre.y, c.start.z - c.centre.z);
  const double r1 = std::hypot(c.end.y - c.centre.y, c.end.z - c.centre.z);
  if (r0 == 0.0 || r1 == 0.0) throw CurveError("its radius is zero (an end lies on the centre)");
  if (std::abs(r0 - r1) > 1e-7 * std::max(r0, r1))
    throw CurveError("its ends lie at different distances from the centre (" + mm(r0) + " and " + mm(r1) +
                     ")");
  // The radii may differ within the tolerance above, so their mean serves for both semi-axes.
  c.a = c.b = 0.5 * (r0 + r1);
  set_turn(c, std::atan2(c.start.z - c.centre.z, c.start.y - c.centre.y),
           std::atan2(c.end.z - c.centre.z, c.end.y - c.centre.y));
}

// With x along u and w along v, both ends satisfy x^2 P + w^2 Q = 1 with
// P = 1/a^2, Q = 1/b^2: two linear equations for P and Q.
void make_ellipse_arc(Curve& c, const Point& major) {
  const Point axis = minus(major, c.centre);
  const double axis_length = std::hypot(axis.y, axis.z);
  if (axis_length == 0.0) throw CurveError("its major-axis point lies on the centre");
  c.u = {axis.y / axis_length, axis.z / axis_length};
  const Point v = perpendicular(c.u);
  const Point s = minus(c.start, c.centre), e = minus(c.end, c.centre);
  const double x1 = dot(s, c.u), w1 = dot(s, v), x2 = dot(e, c.u), w2 = dot(e, v);
  const double scale = std::max(dot(s, s), dot(e, e));
  if (scale == 0.0) throw CurveError("its radius is zero (an end lies on the centre)");
  // The determinant of the two equations grows with the fourth power of length, so its tolerance
  // is taken relative to scale squared.
  const double det = x1 * x1 * w2 * w2 - x2 * x2 * w1 * w1;
  if (std::abs(det) <= 1e-12 * scale * scale)
    throw CurveError(
        "its ends lie symmetrically about an axis of the ellipse, which leaves the semi-axes "
        "open; split the arc");
  // Cramer's rule. Ends at (x, w) = (2, 0) and (0, 1) give det = 4, p = 1/4 and q = 1, so a = 2
  // and b = 1.
  const double p = (w2 * w2 - w1 * w1) / det, q = (x1 * x1 - x2 * x2) / det;
  // Written as negated comparisons so that NaN is refused too.
  if (!(p > 0.0) || !(q > 0.0))
    throw CurveError("its ends lie on no ellipse about its centre with that major axis");
  c.a = 1.0 / std::sqrt(p);
  c.b = 1.0 / std::sqrt(q);
  // Dividing by the semi-axes maps the ellipse to the unit circle, where the angle is the
  // parameter t.
  set_turn(c, std::atan2(w1 / c.b, x1 / c.a), std::atan2(w2 / c.b, x2 / c.a));
}

}  // namespace

Point Curve::at(double t) const {
  // The stored ends are returned unchanged, so neighbouring curves meet in exactly the same point
  // despite rounding in a, b and t.
  if (t == t0) return start;
  if (t == t1) return end;
  if (is_line()) return {start.y + t * (end.y - start.y), start.z + t * (end.z - start.z)};
  const double ca = a * std::cos(t), sb = b * std::sin(t);
  return {centre.y + ca * u.y - sb * u.z, centre.z + ca * u.z + sb * u.y};
}

Point Curve::derivative(double t) const {
  if (is_line()) return minus(end, start);
  const double sa = -a * std::sin(t), cb = b * std::cos(t);
  return {sa * u.y - cb * u.z, sa * u.z + cb * u.y};
}

Curve make_curve(const Edge& e, const Point& to) {
  // The end point is not tested here: loop_curves passes the next edge's start, which is tested
  // when that edge is made.
  if (!std::isfinite(e.from.y) || !std::isfinite(e.from.z) || !std::isfinite(e.centre.y) ||
      !std::isfinite(e.centre.z) || !std::isfinite(e.major.y) || !std::isfinite(e.major.z))
    throw CurveError("a coordinate is not a finite number");
  Curve c;
  c.kind = e.kind;
  c.start = e.from;
  c.end = to;
  c.centre = e.centre;
  switch (e.kind) {
    case Edge::Kind::line:
      if (e.from == to) throw CurveError("it has zero length (its ends coincide)");
      break;
    case Edge::Kind::circle_arc: make_circle_arc(c); break;
    case Edge::Kind::ellipse_arc: make_ellipse_arc(c, e.major); break;
  }
  return c;
}

std::vector<Curve> loop_curves(const Loop& loop) {
  std::vector<Curve> curves;
  const std::size_t n = loop.edges.size();
  // The index wraps round, so the last edge ends where the first one starts.
  for (std::size_t i = 0; i < n; ++i)
    curves.push_back(make_curve(loop.edges[i], loop.edges[(i + 1) % n].from));
  return curves;
}

// Coordinate k of an arc, a cos t u_k + b sin t v_k, is stationary where
// -a sin t u_k + b cos t v_k = 0: t = atan2(b v_k, a u_k) + m pi.
std::vector<double> stationary_parameters(const Curve& c, int axis) {
  std::vector<double> out;
  if (c.is_line()) return out;
  const Point v = perpendicular(c.u);
  const double base = std::atan2(c.b * coordinate(v, axis), c.a * coordinate(c.u, axis));
  const double lo = std::min(c.t0, c.t1), hi = std::max(c.t0, c.t1);
  // Starts at the last stationary value not above lo and steps by pi, keeping those strictly
  // inside. With base 0.5 and range 3 to 5 it skips 0.5, keeps 3.64 and stops at 6.78.
  for (double t = base + kPi * std::floor((lo - base) / kPi); t < hi; t += kPi)
    if (t > lo) out.push_back(t);
  // Callers get the values in the direction of travel.
  if (c.t1 < c.t0) std::reverse(out.begin(), out.end());
  return out;
}

// Returns the range's ends with the stationary values between them, in travel order; the
// coordinate is monotone between neighbouring values, as parameter_at_level needs.
std::vector<double> monotone_pieces(const Curve& c, int axis) {
  std::vector<double> cuts{c.t0};
  for (double t : stationary_parameters(c, axis)) cuts.push_back(t);
  cuts.push_back(c.t1);
  return cuts;
}

// Bisection: the coordinate must cross the level once between ta and tb, which may come in either
// order. Without a crossing the result runs to tb.
double parameter_at_level(const Curve& c, int axis, double level, double ta, double tb) {
  const bool rising_at_a = coordinate(c.at(ta), axis) < level;
  for (int iteration = 0; iteration < 200; ++iteration) {
    const double mid = 0.5 * (ta + tb);
    // No double lies between the two any more, so further halving changes nothing.
    if (mid == ta || mid == tb) break;
    if ((coordinate(c.at(mid), axis) < level) == rising_at_a)
      ta = mid;
    else
      tb = mid;
  }
  return 0.5 * (ta + tb);
}

double length(const Curve& c) {
  if (c.is_line()) return std::hypot(c.end.y - c.start.y, c.end.z - c.start.z);
  if (c.kind == Edge::Kind::circle_arc) return c.a * std::abs(c.t1 - c.t0);
  // An ellipse's arc length has no elementary formula, so the speed is integrated; the integral is
  // negative when t1 < t0.
  return std::abs(integrate_1d(
      [&](double t) {
        const Point d = c.derivative(t);
        return std::hypot(d.y, d.z);
      },
      c.t0, c.t1, 32));
}

double smallest_curvature_radius(const Curve& c) {
  if (c.is_line()) return std::numeric_limits<double>::infinity();
  const double big = std::max(c.a, c.b), small = std::min(c.a, c.b);
  // The radius at the ends of the major axis, for the whole ellipse even if the arc stops short of
  // them: semi-axes 2 and 1 give 0.5, and a circle gives its own radius.
  return small * small / big;
}

}  // namespace companion::section_engine
