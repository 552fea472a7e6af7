// A member's geometric stiffness and consistent mass against the integrals
// that define them, evaluated here by Gauss-Legendre quadrature on the shape
// functions written out again below; and what a hinge does to them, against
// the matrices of the hinged member's own shape functions worked out by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "companion/frame_engine/member_matrices.h"

namespace {

namespace fe = companion::frame_engine;

// Iy ≠ Iz, so that a mix-up of the planes or of Ip shows.
const fe::BeamConstants C{200.0, 80.0, 12.0, 5.0, 100.0, 150.0, 3.0};
constexpr double N = -7.0, RHO = 0.5;
constexpr double Ip = 250.0;  // Iy + Iz

// The displacements along the member of its twelve end values (member axes):
//   u = (1 − s) u1 + s u2, θx likewise,
//   v = H1 v1 + H2 θz1 + H3 v2 + H4 θz2,  w = H1 w1 − H2 θy1 + H3 w2 − H4 θy2 (θy = −w′),
// with H1 = 1 − 3s² + 2s³, H2 = L(s − 2s² + s³), H3 = 3s² − 2s³, H4 = L(s³ − s²), s = x/L;
// `slope` gives d/dx of each instead.
struct Field {
  double u, v, w, twist;
};

Field field(const fe::Vec12& q, double x, bool slope) {
  const double L = C.L, s = x / L;
  std::array<double, 4> H = {1 - 3 * s * s + 2 * s * s * s, L * (s - 2 * s * s + s * s * s),
                             3 * s * s - 2 * s * s * s, L * (s * s * s - s * s)};
  std::array<double, 2> lin = {1 - s, s};
  if (slope) {
    H = {(-6 * s + 6 * s * s) / L, 1 - 4 * s + 3 * s * s, (6 * s - 6 * s * s) / L, 3 * s * s - 2 * s};
    lin = {-1 / L, 1 / L};
  }
  return {lin[0] * q(0) + lin[1] * q(6), H[0] * q(1) + H[1] * q(5) + H[2] * q(7) + H[3] * q(11),
          H[0] * q(2) - H[1] * q(4) + H[2] * q(8) - H[3] * q(10), lin[0] * q(3) + lin[1] * q(9)};
}

// ∫₀ᴸ f by five-point Gauss-Legendre (exact up to degree 9).
template <typename F>
double integral(F f) {
  constexpr double t[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                           0.9061798459386640};
  constexpr double w[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                           0.2369268850561891};
  double sum = 0;
  for (int i = 0; i < 5; ++i) sum += w[i] * f(C.L * (1 + t[i]) / 2);
  return sum * C.L / 2;
}

fe::Vec12 motion(int k) {
  fe::Vec12 q;
  for (int a = 0; a < 12; ++a) q(a) = std::sin(1.3 * a + 0.7 * k) + 0.1 * k;
  return q;
}

class MemberMotion : public ::testing::TestWithParam<int> {};

// qᵀ kg q = ∫ N (v′² + w′²) + N (Ip/A) θx′² dx
TEST_P(MemberMotion, geometric_stiffness_is_the_second_order_work_of_the_axial_force) {
  const fe::Vec12 q = motion(GetParam());
  const double work = integral([&](double x) {
    const Field d = field(q, x, true);
    return N * (d.v * d.v + d.w * d.w) + N * Ip / C.A * d.twist * d.twist;
  });
  const double form = q.dot(fe::local_geometric_stiffness(C, N) * q);
  EXPECT_NEAR(form, work, 1e-12 * std::abs(work));
}

// qᵀ m q = ∫ ρA (u² + v² + w²) + ρ Ip θx² dx
TEST_P(MemberMotion, consistent_mass_is_the_kinetic_energy_of_the_shape_functions) {
  const fe::Vec12 q = motion(GetParam());
  const double energy = integral([&](double x) {
    const Field d = field(q, x, false);
    return RHO * C.A * (d.u * d.u + d.v * d.v + d.w * d.w) + RHO * Ip * d.twist * d.twist;
  });
  const double form = q.dot(fe::local_mass(C, RHO) * q);
  EXPECT_NEAR(form, energy, 1e-12 * std::abs(energy));
}

INSTANTIATE_TEST_SUITE_P(Motions, MemberMotion, ::testing::Range(0, 4));

// A rigid turn ψ about z′ (v = ψx: v2 = ψL, θz1 = θz2 = ψ) under N: the end
// forces kg q are the couple of N turned, ∓Nψ across the member, and no
// moments; a rigid translation has no geometric stiffness and the whole mass.
TEST(MemberMatrices, a_rigid_turn_under_axial_force_gets_the_sway_couple) {
  const double psi = 0.01;
  fe::Vec12 turn = fe::Vec12::Zero();
  turn(7) = psi * C.L, turn(5) = turn(11) = psi;
  fe::Vec12 expected = fe::Vec12::Zero();
  expected(1) = -N * psi, expected(7) = N * psi;
  EXPECT_LT((fe::local_geometric_stiffness(C, N) * turn - expected).norm(), 1e-14);

  fe::Vec12 shift = fe::Vec12::Zero();
  shift(2) = shift(8) = 1.0;  // along z′
  EXPECT_LT((fe::local_geometric_stiffness(C, N) * shift).norm(), 1e-14);
  const fe::Vec12 inertia = fe::local_mass(C, RHO) * shift;
  EXPECT_NEAR(inertia(2) + inertia(8), RHO * C.A * C.L, 1e-12);
}

// The hinged member's shapes. Hinged at the end, v″(L) = 0 gives
// θz2 = −θz1/2 − 3(v1 − v2)/2L, and the three remaining shapes integrate to
//   kg = N/L [6/5, L/5, −6/5; L/5, L²/5, −L/5; −6/5, −L/5, 6/5],
//   m = ρAL [17/35, 3L/35, 39/280; 3L/35, 2L²/105, 11L/280; 39/280, 11L/280, 33/140]
// on (v1, θz1, v2), and nothing on θz2. Hinged at both ends the shapes are
// linear: kg = N/L [1 −1; −1 1], m = ρAL/6 [2 1; 1 2] on (v1, v2).
TEST(MemberMatrices, a_hinge_leaves_the_matrices_of_the_hinged_shapes) {
  fe::PreparedMember m;
  m.constants = C;
  const double L = C.L, s = N / L, mass = RHO * C.A * L;
  m.released = fe::released_positions(fe::Release::end);
  const fe::Mat12 kg = fe::member_geometric_stiffness(m, N), mm = fe::member_mass(m, RHO);
  const int at[3] = {1, 5, 7};
  const double kg_end[3][3] = {{1.2, L / 5, -1.2}, {L / 5, L * L / 5, -L / 5}, {-1.2, -L / 5, 1.2}};
  const double m_end[3][3] = {{17.0 / 35, 3 * L / 35, 39.0 / 280},
                              {3 * L / 35, 2 * L * L / 105, 11 * L / 280},
                              {39.0 / 280, 11 * L / 280, 33.0 / 140}};
  for (int a = 0; a < 3; ++a) {
    for (int b = 0; b < 3; ++b) {
      EXPECT_NEAR(kg(at[a], at[b]), s * kg_end[a][b], 1e-12) << a << b;
      EXPECT_NEAR(mm(at[a], at[b]), mass * m_end[a][b], 1e-12) << a << b;
    }
    EXPECT_EQ(kg(11, at[a]), 0.0);
    EXPECT_EQ(mm(11, at[a]), 0.0);
  }
  m.released = fe::released_positions(fe::Release::both);
  const fe::Mat12 kg2 = fe::member_geometric_stiffness(m, N), m2 = fe::member_mass(m, RHO);
  EXPECT_NEAR(kg2(2, 2), s, 1e-12);
  EXPECT_NEAR(kg2(2, 8), -s, 1e-12);
  EXPECT_NEAR(m2(1, 1), mass / 3, 1e-12);
  EXPECT_NEAR(m2(1, 7), mass / 6, 1e-12);
  for (int r : {3, 4, 5, 9, 10, 11}) {
    EXPECT_EQ(kg2.row(r).norm(), 0.0) << r;
    EXPECT_EQ(m2.row(r).norm(), 0.0) << r;
  }
}

// Hᵀ k H is the statically condensed stiffness of beam_element's own
// elimination, for every kind of release.
TEST(MemberMatrices, the_hinge_map_condenses_the_stiffness_as_the_elimination_does) {
  for (fe::Release release : {fe::Release::none, fe::Release::start, fe::Release::end, fe::Release::both}) {
    const fe::Mat12 k = fe::local_stiffness(C);
    const std::vector<int> released = fe::released_positions(release);
    fe::Mat12 condensed = k;
    fe::condense(condensed, released);
    const fe::Mat12 H = fe::hinge_map(k, released);
    EXPECT_LT((H.transpose() * k * H - condensed).norm(), 1e-9 * k.norm()) << static_cast<int>(release);
  }
}

}  // namespace
