// Fixed-end forces of one member, L = 6, against the textbook reactions R
// and end moments M of a beam built in at both ends. They are the forces the
// supports apply to the member, in member axes: a load q in +y′ is held by
// Vy = −R at both ends, and by Mz = −M_A at the start and +M_B at the end
// (the support moments turn against the sagging); in x′z′ the moments turn
// sign (θy = −w′): My = +M_A, −M_B.
#include <gtest/gtest.h>

#include <cmath>

#include "companion/frame_engine/fixed_end.h"

namespace {

namespace fe = companion::frame_engine;

constexpr double L = 6.0;

struct FixedEndCase {
  const char* name;
  fe::MemberLoads loads;
  fe::Vec12 expected;
};

std::ostream& operator<<(std::ostream& out, const FixedEndCase& c) { return out << c.name; }

fe::Vec12 ends(std::initializer_list<double> values) {
  fe::Vec12 v;
  int k = 0;
  for (double x : values) v(k++) = x;
  return v;
}

fe::MemberLoads stretch(double a, double b, Eigen::Vector3d qa, Eigen::Vector3d qb) {
  fe::MemberLoads m;
  m.stretches.push_back({a, b, qa, qb});
  return m;
}

fe::MemberLoads point(double d, Eigen::Vector3d F, Eigen::Vector3d M) {
  fe::MemberLoads m;
  m.points.push_back({d, F, M});
  return m;
}

const double q = 2.0, P = 5.0, M0 = 7.0, a = 1.5, b = L - a;

const FixedEndCase CASES[] = {
    // q over L in y′: R = qL/2 = 6, M = qL²/12 = 6
    {"uniform_y", stretch(0, L, {0, q, 0}, {0, q, 0}), ends({0, -6, 0, 0, 0, -6, 0, -6, 0, 0, 0, 6})},
    // the same in z′: the moments about y′ turn sign
    {"uniform_z", stretch(0, L, {0, 0, q}, {0, 0, q}), ends({0, 0, -6, 0, 6, 0, 0, 0, -6, 0, -6, 0})},
    // q over the first half: M_A = 11qL²/192, M_B = 5qL²/192, R_A = 13qL/32, R_B = 3qL/32
    {"first_half_y", stretch(0, L / 2, {0, q, 0}, {0, q, 0}),
     ends({0, -13 * q* L / 32, 0, 0, 0, -11 * q* L* L / 192, 0, -3 * q* L / 32, 0, 0, 0, 5 * q* L* L / 192})},
    // a triangle from 0 at A to q at B: M_A = qL²/30, M_B = qL²/20, R_A = 3qL/20, R_B = 7qL/20
    {"triangle_y", stretch(0, L, {0, 0, 0}, {0, q, 0}),
     ends({0, -3 * q* L / 20, 0, 0, 0, -q* L* L / 30, 0, -7 * q* L / 20, 0, 0, 0, q* L* L / 20})},
    // a trapezoid q1 = 1 to q2 = 3 in z′: M_A = L²(3q1 + 2q2)/60, M_B = L²(2q1 + 3q2)/60,
    // R_A = L(2q1 + q2)/6... from the uniform 1 (R = 3 each) and the triangle 2 (3qL/20, 7qL/20)
    {"trapezoid_z", stretch(0, L, {0, 0, 1}, {0, 0, 3}),
     ends({0, 0, -(3 + 1.8), 0, L* L * 9 / 60, 0, 0, 0, -(3 + 4.2), 0, -L* L * 11 / 60, 0})},
    // P at a, b = L − a: M_A = Pab²/L², M_B = Pa²b/L², R_A = Pb²(3a + b)/L³, R_B = Pa²(a + 3b)/L³
    {"point_force_y", point(a, {0, P, 0}, {0, 0, 0}),
     ends({0, -P* b* b*(3 * a + b) / (L * L * L), 0, 0, 0, -P* a* b* b / (L * L), 0,
           -P* a* a*(a + 3 * b) / (L * L * L), 0, 0, 0, P* a* a* b / (L * L)})},
    // a couple M0 about z′ at a: end moments M0 b(2a − b)/L² and M0 a(2b − a)/L², both
    // with the couple's sense; end shears ±6 M0 ab/L³, which with them balance M0
    {"point_moment_z", point(a, {0, 0, 0}, {0, 0, M0}),
     ends({0, 6 * M0* a* b / (L * L * L), 0, 0, 0, M0* b*(2 * a - b) / (L * L), 0,
           -6 * M0* a* b / (L * L * L), 0, 0, 0, M0* a*(2 * b - a) / (L * L)})},
    // an axial force and a torque at a share by the far length: N_A = −P b/L, N_B = −P a/L
    {"point_axial_and_torque", point(a, {P, 0, 0}, {M0, 0, 0}),
     ends({-P * b / L, 0, 0, -M0* b / L, 0, 0, -P* a / L, 0, 0, -M0* a / L, 0, 0})},
};

class FixedEnd : public testing::TestWithParam<FixedEndCase> {};

TEST_P(FixedEnd, forces_are_the_textbook_built_in_beam) {
  const fe::Vec12 f = fe::fixed_end_forces(GetParam().loads, L);
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(f(k), GetParam().expected(k), 1e-12) << "position " << k;
}

INSTANTIATE_TEST_SUITE_P(Loads, FixedEnd, testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A uniform q over a member hinged at its end: condensation leaves the propped
// span, M_A = qL²/8, R_A = 5qL/8, R_B = 3qL/8, and no moment at the hinge.
TEST(FixedEndHinged, condensation_gives_the_propped_span) {
  fe::BeamConstants c{200, 80, 1e4, 100, 100, 100, L};
  fe::Mat12 k = fe::local_stiffness(c);
  fe::Vec12 f = fe::fixed_end_forces(stretch(0, L, {0, q, 0}, {0, q, 0}), L);
  fe::condense(k, f, fe::released_positions(fe::Release::end));
  EXPECT_NEAR(f(1), -5 * q * L / 8, 1e-12);
  EXPECT_NEAR(f(5), -q * L * L / 8, 1e-12);
  EXPECT_NEAR(f(7), -3 * q * L / 8, 1e-12);
  EXPECT_NEAR(f(11), 0, 1e-12);
  // the condensed stiffness of the tip against a sideways motion: 3EI/L³
  EXPECT_NEAR(k(7, 7), 3 * 200 * 100 / (L * L * L), 1e-10);
}

}  // namespace
