// Gauss-Legendre rules on [-1, 1]: the n-point rule integrates polynomials of
// degree 2n - 1 exactly.
#pragma once
#include <vector>

namespace companion::section_engine {

struct GaussRule {
  std::vector<double> x;  // nodes in (-1, 1), ascending
  std::vector<double> w;  // weights, summing to 2
};

// The rule of n points (1 <= n <= 64), computed once and kept.
const GaussRule& gauss_legendre(int n);

// The integral of f over [a, b] by the n-point rule (b < a gives the negative).
template <class F>
double integrate_1d(F&& f, double a, double b, int n) {
  const GaussRule& rule = gauss_legendre(n);
  const double half = 0.5 * (b - a), mid = 0.5 * (a + b);
  double sum = 0.0;
  for (std::size_t i = 0; i < rule.x.size(); ++i) sum += rule.w[i] * f(mid + half * rule.x[i]);
  return half * sum;
}

}  // namespace companion::section_engine
