#include "companion/frame_engine/polynomial.h"

#include <cmath>

namespace companion::frame_engine {
namespace {

// Bisection steps: 2⁻⁶⁰ of the stretch is below double precision.
constexpr int BISECTIONS = 60;

// The one root of p on (lo, hi) where p is monotone and changes sign.
double bisect(const Poly& p, double lo, double hi, double p_lo) {
  for (int i = 0; i < BISECTIONS; ++i) {
    const double mid = 0.5 * (lo + hi);
    const double p_mid = p(mid);
    if (p_mid == 0.0) return mid;
    if ((p_mid < 0) == (p_lo < 0)) {
      lo = mid;
      p_lo = p_mid;
    } else {
      hi = mid;
    }
  }
  return 0.5 * (lo + hi);
}

}  // namespace

double Poly::operator()(double t) const {
  double value = 0;
  for (int k = CAPACITY - 1; k >= 0; --k) value = value * t + c[k];
  return value;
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

std::vector<double> roots_between(const Poly& p, double h) {
  const int degree = p.degree();
  if (degree == 0) return {};
  if (degree == 1) {
    const double t = -p.c[0] / p.c[1];
    return t > 0 && t < h ? std::vector<double>{t} : std::vector<double>{};
  }
  std::vector<double> ends = roots_between(p.derivative(), h);
  ends.insert(ends.begin(), 0.0);
  ends.push_back(h);
  std::vector<double> roots;
  for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
    const double lo = ends[k], hi = ends[k + 1];
    const double p_lo = p(lo), p_hi = p(hi);
    if (k > 0 && p_lo == 0.0) roots.push_back(lo);
    if (p_lo != 0.0 && p_hi != 0.0 && (p_lo < 0) != (p_hi < 0)) roots.push_back(bisect(p, lo, hi, p_lo));
  }
  return roots;
}

}  // namespace companion::frame_engine
