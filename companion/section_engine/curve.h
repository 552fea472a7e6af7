// An edge as a parametric curve p(t), t from t0 to t1:
//   line:  p(t) = start + t (end - start),            t in [0, 1]
//   arcs:  p(t) = centre + a cos t u + b sin t v,      v = u turned +90 degrees
// (a circle has a = b = r and u = (1, 0)); t1 - t0 lies in (-pi, pi), so an
// arc that runs clockwise has t1 < t0.
#pragma once
#include <stdexcept>
#include <vector>

#include "companion/section_engine/geometry.h"

namespace companion::section_engine {

struct Curve {
  Edge::Kind kind = Edge::Kind::line;
  Point start, end;
  Point centre;
  Point u{1.0, 0.0};  // unit vector along the semi-axis a
  double a = 0.0, b = 0.0;
  double t0 = 0.0, t1 = 1.0;

  // The point at t; at t0 and t1 exactly start and end.
  Point at(double t) const;
  Point derivative(double t) const;
  bool is_line() const { return kind == Edge::Kind::line; }
};

// Why an edge is not a curve: the message says what is wrong, the caller
// says where.
class CurveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The curve of edge e, which ends at `to`. Throws CurveError for a zero
// radius, arc ends at different distances from a circle's centre (beyond
// 1e-7 of the radius), an ellipse that no two ends fix, or an arc of a half
// turn or more.
Curve make_curve(const Edge& e, const Point& to);

// The curves of a loop's edges, in order.
std::vector<Curve> loop_curves(const Loop& loop);

// Parameters strictly between t0 and t1 where coordinate `axis` (0: y, 1: z)
// is stationary, in the order the curve meets them. Between them the
// coordinate is monotone.
std::vector<double> stationary_parameters(const Curve& c, int axis);

// The curve's parameters cut at its stationary points of `axis`: t0, the
// stationary parameters, t1.
std::vector<double> monotone_pieces(const Curve& c, int axis);

// The parameter in [ta, tb] where coordinate `axis` equals level, on a piece
// where that coordinate is monotone and takes the level (bisection to the
// last bit).
double parameter_at_level(const Curve& c, int axis, double level, double ta, double tb);

double length(const Curve& c);
// The smallest radius of curvature anywhere on the curve's circle or ellipse
// (b^2/a for a >= b); infinite for a line.
double smallest_curvature_radius(const Curve& c);

inline double coordinate(const Point& p, int axis) { return axis == 0 ? p.y : p.z; }

}  // namespace companion::section_engine
