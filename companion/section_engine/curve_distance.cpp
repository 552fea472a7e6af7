#include "companion/section_engine/curve_distance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace companion::section_engine {
namespace {

constexpr double kPi = std::numbers::pi;

Point minus(const Point& p, const Point& q) { return {p.y - q.y, p.z - q.z}; }
double dot(const Point& p, const Point& q) { return p.y * q.y + p.z * q.z; }
double distance(const Point& p, const Point& q) { return std::hypot(p.y - q.y, p.z - q.z); }

double lo_of(const Curve& c) { return std::min(c.t0, c.t1); }
double hi_of(const Curve& c) { return std::max(c.t0, c.t1); }

// Closest points of segments P0-P1 and Q0-Q1 as fractions (s, r) in [0, 1]:
// the unconstrained minimum of |P0 + s d1 - Q0 - r d2|^2 when it lies inside,
// else the best of the four edges of the square, each a clamped projection.
struct SegmentPair {
  double s = 0.0, r = 0.0, distance = 0.0;
};

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

SegmentPair segment_closest(const Point& p0, const Point& p1, const Point& q0, const Point& q1) {
  const Point d1 = minus(p1, p0), d2 = minus(q1, q0), w = minus(p0, q0);
  const double a = dot(d1, d1), b = dot(d1, d2), c = dot(d2, d2), d = dot(d1, w), e = dot(d2, w);
  auto at = [&](double s, double r) {
    return SegmentPair{s, r, std::hypot(w.y + s * d1.y - r * d2.y, w.z + s * d1.z - r * d2.z)};
  };
  const double det = a * c - b * b;
  if (det > 1e-14 * a * c) {
    const double s = (b * e - c * d) / det, r = (a * e - b * d) / det;
    if (s >= 0 && s <= 1 && r >= 0 && r <= 1) return at(s, r);
  }
  SegmentPair best = at(0, clamp01(c > 0 ? e / c : 0));
  for (const SegmentPair& p : {at(1, clamp01(c > 0 ? (e + b) / c : 0)), at(clamp01(a > 0 ? -d / a : 0), 0),
                               at(clamp01(a > 0 ? (b - d) / a : 0), 1)})
    if (p.distance < best.distance) best = p;
  return best;
}

// Parameters of the chords that stand in for a curve: one for a line, one per
// 1/16 of a half turn for an arc.
std::vector<double> chord_parameters(const Curve& c) {
  const int n =
      c.is_line() ? 1 : std::max(4, static_cast<int>(std::ceil(16.0 * std::abs(c.t1 - c.t0) / kPi)));
  std::vector<double> t(n + 1);
  for (int k = 0; k <= n; ++k) t[k] = c.t0 + (c.t1 - c.t0) * k / n;
  return t;
}

// How far a chord over parameter step dt strays from its arc at most:
// |p''| dt^2 / 8 with |p''| <= max(a, b).
double sagitta(const Curve& c, double dt) { return c.is_line() ? 0.0 : std::max(c.a, c.b) * dt * dt / 8.0; }

double nearest_on_ellipse(const Curve& c, const Point& q) {
  const double lo = lo_of(c), hi = hi_of(c);
  auto f = [&](double t) { return distance(c.at(t), q); };
  constexpr int kSamples = 32;
  double best = lo;
  for (int k = 0; k <= kSamples; ++k) {
    const double t = lo + (hi - lo) * k / kSamples;
    if (f(t) < f(best)) best = t;
  }
  // Golden-section search in the bracket around the best sample.
  double a = std::max(lo, best - (hi - lo) / kSamples), b = std::min(hi, best + (hi - lo) / kSamples);
  const double g = 0.5 * (std::sqrt(5.0) - 1.0);
  double x1 = b - g * (b - a), x2 = a + g * (b - a);
  for (int iteration = 0; iteration < 100 && b - a > 1e-16 * (1.0 + std::abs(a)); ++iteration) {
    if (f(x1) < f(x2)) {
      b = x2;
      x2 = x1;
      x1 = b - g * (b - a);
    } else {
      a = x1;
      x1 = x2;
      x2 = a + g * (b - a);
    }
  }
  return 0.5 * (a + b);
}

// Newton's method on p(s) - q(t) = 0 from (s, t): the crossing of the two
// curves near there, if they cross inside both ranges.
bool crossing_near(const Curve& a, const Curve& b, double& s, double& t) {
  for (int iteration = 0; iteration < 40; ++iteration) {
    const Point f = minus(a.at(s), b.at(t));
    const Point da = a.derivative(s), db = b.derivative(t);
    // [da -db] [ds dt]' = -f
    const double det = -da.y * db.z + db.y * da.z;
    if (det == 0.0) return false;
    const double ds = (f.y * db.z - db.y * f.z) / det;
    const double dt = (da.y * f.z - f.y * da.z) / det;
    s -= ds;
    t -= dt;
    if (s < lo_of(a) - 1e-12 || s > hi_of(a) + 1e-12 || t < lo_of(b) - 1e-12 || t > hi_of(b) + 1e-12)
      return false;
    if (std::abs(ds) + std::abs(dt) < 1e-15 * (1.0 + std::abs(s) + std::abs(t))) break;
  }
  s = std::clamp(s, lo_of(a), hi_of(a));
  t = std::clamp(t, lo_of(b), hi_of(b));
  const double scale = std::max({std::abs(a.at(s).y), std::abs(a.at(s).z), length(a), length(b)});
  return distance(a.at(s), b.at(t)) <= 1e-12 * scale;
}

ClosestPoints polish(const Curve& a, const Curve& b, double s, double t) {
  double cs = s, ct = t;
  if (crossing_near(a, b, cs, ct)) return {0.0, a.at(cs), b.at(ct), cs, ct};
  // Alternating projections: each step shortens the distance.
  for (int iteration = 0; iteration < 200; ++iteration) {
    const double s_new = nearest_parameter(a, b.at(t));
    const double t_new = nearest_parameter(b, a.at(s_new));
    const bool settled = s_new == s && t_new == t;
    s = s_new;
    t = t_new;
    if (settled) break;
  }
  return {distance(a.at(s), b.at(t)), a.at(s), b.at(t), s, t};
}

}  // namespace

Curve trimmed(const Curve& c, double ta, double tb) {
  Curve out = c;
  if (c.is_line()) {
    out.start = c.at(ta);
    out.end = c.at(tb);
    return out;
  }
  out.start = c.at(ta);
  out.end = c.at(tb);
  out.t0 = ta;
  out.t1 = tb;
  return out;
}

double nearest_parameter(const Curve& c, const Point& q) {
  if (c.is_line()) {
    const Point d = minus(c.end, c.start);
    return clamp01(dot(minus(q, c.start), d) / dot(d, d));
  }
  if (c.kind == Edge::Kind::ellipse_arc) return nearest_on_ellipse(c, q);
  if (q == c.centre) return c.t0;
  const double mid = 0.5 * (c.t0 + c.t1);
  double theta = std::atan2(q.z - c.centre.z, q.y - c.centre.y);
  theta = mid + std::remainder(theta - mid, 2.0 * kPi);
  return std::clamp(theta, lo_of(c), hi_of(c));
}

ClosestPoints closest_points(const Curve& a, const Curve& b) {
  if (a.is_line() && b.is_line()) {
    const SegmentPair p = segment_closest(a.start, a.end, b.start, b.end);
    return {p.distance, a.at(p.s), b.at(p.r), p.s, p.r};
  }
  const std::vector<double> ta = chord_parameters(a), tb = chord_parameters(b);
  struct Candidate {
    double chord_distance, s, t;
  };
  std::vector<Candidate> candidates;
  double best_chord = INFINITY;
  for (std::size_t i = 0; i + 1 < ta.size(); ++i)
    for (std::size_t j = 0; j + 1 < tb.size(); ++j) {
      const SegmentPair p = segment_closest(a.at(ta[i]), a.at(ta[i + 1]), b.at(tb[j]), b.at(tb[j + 1]));
      candidates.push_back(
          {p.distance, ta[i] + p.s * (ta[i + 1] - ta[i]), tb[j] + p.r * (tb[j + 1] - tb[j])});
      best_chord = std::min(best_chord, p.distance);
    }
  // The true closest pair lies near a chord pair no farther than the best
  // chord distance plus both chords' sagittas.
  const double slack =
      sagitta(a, (ta.size() > 1 ? ta[1] - ta[0] : 0.0)) + sagitta(b, (tb.size() > 1 ? tb[1] - tb[0] : 0.0));
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& x, const Candidate& y) { return x.chord_distance < y.chord_distance; });
  ClosestPoints best;
  best.distance = INFINITY;
  for (std::size_t k = 0; k < candidates.size() && k < 8; ++k) {
    if (candidates[k].chord_distance > best_chord + 2.0 * slack + 1e-300) break;
    const ClosestPoints p = polish(a, b, candidates[k].s, candidates[k].t);
    if (p.distance < best.distance) best = p;
  }
  return best;
}

bool inside(const std::vector<Curve>& loop, const Point& q) {
  int crossings = 0;
  for (const Curve& c : loop) {
    const std::vector<double> cuts = monotone_pieces(c, 1);
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
      const double za = c.at(cuts[k]).z, zb = c.at(cuts[k + 1]).z;
      if ((za > q.z) == (zb > q.z)) continue;
      const double t = parameter_at_level(c, 1, q.z, cuts[k], cuts[k + 1]);
      if (c.at(t).y > q.y) ++crossings;
    }
  }
  return crossings % 2 == 1;
}

}  // namespace companion::section_engine
