#include "companion/frame_engine/polynomial.h"

#include <algorithm>
#include <cmath>

namespace companion::frame_engine {
namespace {

// Steps of the safeguarded Newton iteration; it ends long before when the
// bracket is below double precision.
constexpr int STEPS = 100;

// The one root of p on (lo, hi) where p is monotone and changes sign: Newton
// steps from the middle, a bisection whenever a step leaves the bracket.
double monotone_root(const Poly& p, const Poly& dp, double lo, double hi, double p_lo) {
  double t = 0.5 * (lo + hi);
  for (int i = 0; i < STEPS; ++i) {
    const double value = p(t);
    if (value == 0.0) return t;
    if ((value < 0) == (p_lo < 0))
      lo = t;
    else
      hi = t;
    const double slope = dp(t);
    const double newton = slope != 0.0 ? t - value / slope : lo - 1.0;
    const double next = newton > lo && newton < hi ? newton : 0.5 * (lo + hi);
    if (std::abs(next - t) <= 1e-15 * (std::abs(t) + (hi - lo)) || hi - lo <= 1e-15 * std::abs(t))
      return next;
    t = next;
  }
  return t;
}

// c0 + c1 t + c2 t² = 0 in (0, h), by the formula that does not cancel:
// q = −(c1 + sign(c1) √D)/2, roots q/c2 and c0/q.
Roots quadratic_roots(const Poly& p, double h) {
  const double c0 = p.c[0], c1 = p.c[1], c2 = p.c[2];
  const double D = c1 * c1 - 4 * c2 * c0;
  Roots roots;
  if (D < 0) return roots;
  const double q = -0.5 * (c1 + std::copysign(std::sqrt(D), c1));
  double a = q / c2, b = q != 0.0 ? c0 / q : a;
  if (b < a) std::swap(a, b);
  if (a > 0 && a < h) roots.add(a);
  if (b > 0 && b < h && b != a) roots.add(b);
  return roots;
}

}  // namespace

// Estrin's scheme: pairs, then pairs of pairs; a shorter chain of
// dependent multiplications than Horner's for all eight coefficients.
double Poly::operator()(double t) const {
  static_assert(CAPACITY == 8);
  const double t2 = t * t;
  const double low = (c[0] + c[1] * t) + t2 * (c[2] + c[3] * t);
  const double high = (c[4] + c[5] * t) + t2 * (c[6] + c[7] * t);
  return low + (t2 * t2) * high;
}

Poly Poly::derivative() const {
  Poly d;
  for (int k = 1; k < CAPACITY; ++k) d.c[k - 1] = k * c[k];
  return d;
}

Poly Poly::integral() const {
  Poly i;
  for (int k = 0; k + 1 < CAPACITY; ++k) i.c[k + 1] = c[k] / (k + 1);
  return i;
}

int Poly::degree() const {
  for (int k = CAPACITY - 1; k > 0; --k)
    if (c[k] != 0.0) return k;
  return 0;
}

Poly operator+(Poly a, const Poly& b) {
  for (int k = 0; k < Poly::CAPACITY; ++k) a.c[k] += b.c[k];
  return a;
}

Poly operator*(double s, Poly a) {
  for (double& x : a.c) x *= s;
  return a;
}

Roots roots_between(const Poly& p, double h) {
  const int degree = p.degree();
  Roots roots;
  if (degree == 0) return roots;
  if (degree == 1) {
    const double t = -p.c[0] / p.c[1];
    if (t > 0 && t < h) roots.add(t);
    return roots;
  }
  if (degree == 2) return quadratic_roots(p, h);
  const Poly dp = p.derivative();
  const Roots turns = roots_between(dp, h);
  // the monotone stretches [ends[k], ends[k + 1]]: 0, the roots of p′, h
  std::array<double, Poly::CAPACITY + 1> ends{};
  int count = 0;
  ends[count++] = 0.0;
  for (double t : turns) ends[count++] = t;
  ends[count++] = h;
  for (int k = 0; k + 1 < count; ++k) {
    const double lo = ends[k], hi = ends[k + 1];
    const double p_lo = p(lo), p_hi = p(hi);
    if (k > 0 && p_lo == 0.0) roots.add(lo);
    if (p_lo != 0.0 && p_hi != 0.0 && (p_lo < 0) != (p_hi < 0)) roots.add(monotone_root(p, dp, lo, hi, p_lo));
  }
  return roots;
}

}  // namespace companion::frame_engine
