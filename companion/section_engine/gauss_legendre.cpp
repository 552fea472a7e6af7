#include "companion/section_engine/gauss_legendre.h"

#include <array>
#include <cmath>
#include <mutex>
#include <numbers>
#include <stdexcept>

namespace companion::section_engine {
namespace {

// The nodes are the roots of the Legendre polynomial P_n, found by Newton's
// method from x = cos(pi (i - 1/4) / (n + 1/2)); P_n and P_n' by the
// recurrence k P_k = (2k - 1) x P_{k-1} - (k - 1) P_{k-2} and
// P_n' = n (x P_n - P_{n-1}) / (x^2 - 1). The weights are
// w_i = 2 / ((1 - x_i^2) P_n'(x_i)^2).
GaussRule compute(int n) {
  GaussRule rule;
  rule.x.resize(n);
  rule.w.resize(n);
  for (int i = 0; i < (n + 1) / 2; ++i) {
    double x = std::cos(std::numbers::pi * (i + 0.75) / (n + 0.5));
    double dp = 0.0;
    for (int iteration = 0; iteration < 100; ++iteration) {
      double p0 = 1.0, p1 = x;
      for (int k = 2; k <= n; ++k) {
        const double pk = ((2.0 * k - 1.0) * x * p1 - (k - 1.0) * p0) / k;
        p0 = p1;
        p1 = pk;
      }
      dp = n * (x * p1 - p0) / (x * x - 1.0);
      const double step = p1 / dp;
      x -= step;
      if (std::abs(step) < 1e-17) break;
    }
    const double w = 2.0 / ((1.0 - x * x) * dp * dp);
    rule.x[i] = -x;
    rule.x[n - 1 - i] = x;
    rule.w[i] = rule.w[n - 1 - i] = w;
  }
  if (n % 2 == 1) rule.x[n / 2] = 0.0;
  return rule;
}

}  // namespace

const GaussRule& gauss_legendre(int n) {
  if (n < 1 || n > 64) throw std::invalid_argument("Gauss-Legendre rules have 1 to 64 points");
  static std::array<GaussRule, 65> rules;
  static std::array<std::once_flag, 65> made;
  std::call_once(made[n], [n] { rules[n] = compute(n); });
  return rules[n];
}

}  // namespace companion::section_engine
