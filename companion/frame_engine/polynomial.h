// A polynomial of low degree in t, c0 + c1 t + ... , for the diagrams along
// a member: forces are at most cubic on a stretch between loads, deflections
// at most quintic.
#pragma once
#include <array>

namespace companion::frame_engine {

struct Poly {
  static constexpr int CAPACITY = 8;
  std::array<double, CAPACITY> c{};

  double operator()(double t) const;  // Horner
  Poly derivative() const;
  Poly integral() const;  // the antiderivative that is 0 at t = 0
  int degree() const;     // 0 for the zero polynomial
};

// At most CAPACITY − 1 real roots, kept without the heap.
struct Roots {
  std::array<double, Poly::CAPACITY> t{};
  int count = 0;
  void add(double x) { t[count++] = x; }
  const double* begin() const { return t.data(); }
  const double* end() const { return t.data() + count; }
};

Poly operator+(Poly a, const Poly& b);
Poly operator*(double s, Poly a);

// The real roots of p in (0, h), ascending. Between two neighbouring roots
// of p′ (or the ends) p is monotone, so it has at most one root there, which
// Newton's method kept inside the bracket finds; the roots of p′ come the
// same way from p″, down to a quadratic, solved by its formula.
Roots roots_between(const Poly& p, double h);

}  // namespace companion::frame_engine
