// The real roots of a low-degree polynomial on (0, h), from factors chosen so
// that the roots are known.
#include <gtest/gtest.h>

#include "companion/frame_engine/polynomial.h"

namespace {

namespace fe = companion::frame_engine;

fe::Poly from(std::initializer_list<double> c) {
  fe::Poly p;
  std::copy(c.begin(), c.end(), p.c.begin());
  return p;
}

struct RootCase {
  const char* name;
  fe::Poly p;
  double h;
  std::vector<double> roots;
};

std::ostream& operator<<(std::ostream& out, const RootCase& c) { return out << c.name; }

const RootCase CASES[] = {
    // (t − 1)(t − 2)(t − 3) = t³ − 6t² + 11t − 6
    {"three_simple_roots", from({-6, 11, -6, 1}), 4.0, {1, 2, 3}},
    {"roots_beyond_h_left_out", from({-6, 11, -6, 1}), 2.5, {1, 2}},
    // (t − 1)² t: a double root at 1 (where p′ vanishes too), the root 0 is an end
    {"double_root", from({0, 1, -2, 1}), 2.0, {1}},
    // t⁵ − 5t⁴ + 5t³ + 5t² − 6t = t(t − 1)(t + 1)(t − 2)(t − 3)
    {"quintic", from({0, -6, 5, 5, -5, 1}), 3.5, {1, 2, 3}},
    // 1 + t²: none
    {"no_real_root", from({1, 0, 1}), 5.0, {}},
    // 1e-3 (t − 0.5)(t − 0.50001): close roots of a small quadratic
    {"close_roots", from({1e-3 * 0.5 * 0.50001, -1e-3 * 1.00001, 1e-3}), 1.0, {0.5, 0.50001}},
    {"linear", from({-3, 2}), 2.0, {1.5}},
    {"constant", from({4}), 2.0, {}},
};

class Roots : public testing::TestWithParam<RootCase> {};

TEST_P(Roots, are_found_in_order) {
  const fe::Roots roots = fe::roots_between(GetParam().p, GetParam().h);
  ASSERT_EQ(roots.count, static_cast<int>(GetParam().roots.size()));
  for (int k = 0; k < roots.count; ++k) EXPECT_NEAR(roots.t[k], GetParam().roots[k], 1e-9) << k;
}

INSTANTIATE_TEST_SUITE_P(Polynomials, Roots, testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// ∫ and d/dt undo each other, and the value of 1 + 2t + 3t² at 2 is 17.
TEST(Poly, integral_derivative_and_value) {
  const fe::Poly p = from({1, 2, 3});
  EXPECT_EQ(p(2.0), 17.0);
  const fe::Poly back = p.integral().derivative();
  for (int k = 0; k < fe::Poly::CAPACITY; ++k) EXPECT_DOUBLE_EQ(back.c[k], p.c[k]);
  EXPECT_EQ(p.integral()(0.0), 0.0);
}

}  // namespace
