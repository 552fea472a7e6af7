// Second-order analysis against the closed forms of beam-columns, EI = 2e4,
// L = 10, Pe = π²EI/L², k = sqrt(P/EI), compression P:
//  - a cantilever along Z with P and a sideways H at its top:
//    EI v″ = H (L − x) + P (δ − v) gives the top's deflection
//    δ = H (tan kL − kL) / (P k) and the foot's moment M = H tan(kL) / k,
//    which is tan(kL)/(kL) times the first order's H L;
//  - a beam simply supported along X under q across and P along:
//    EI v″ + P v = −q x (L − x)/2 gives, with u = kL/2, the midspan moment
//    M = q (sec u − 1)/k², 2 (sec u − 1)/u² times qL²/8, and deflection
//    δ = (5qL⁴/384EI) · 12 (2 sec u − 2 − u²)/(5u⁴).
// The textbook amplification 1/(1 − P/Pe) is the first term of the latter's
// series in P/Pe: 2 (sec u − 1)/u² = 1 + 1.028 P/Pe + ..., so at P = Pe/2 it
// falls 1.5 % short of the exact 2.0299.
#include <cmath>
#include <numbers>

#include "companion/frame_engine/second_order.h"
#include "companion/frame_engine/structure_error.h"
#include "tests/frame_engine/modal_fixture.h"

namespace {

using namespace engine_test;

constexpr double L = 10.0, EI = E * I, PI = std::numbers::pi, Pe = PI * PI * EI / (L * L);

fe::Solution second_order(const fe::Structure& s) {
  fe::SolveOptions options;
  options.second_order = true;
  return fe::solve(s, options);
}

fe::Structure cantilever(int members, double P, double H) {
  fe::Structure s = cut_line({0, 0, 0}, {0, 0, L}, members);
  s.supports = {fixed(0)};
  only_case(s).joint_loads.push_back({members, {H, 0, -P}, {}});
  return s;
}

fe::Structure beam_column(int members, double P, double q) {
  fe::Structure s = cut_line({0, 0, 0}, {L, 0, 0}, members);
  s.supports = {holding(0, {true, true, true, true, false, false}),
                holding(members, {false, true, true, false, false, false})};
  only_case(s).joint_loads.push_back({members, {-P, 0, 0}, {}});
  for (int e = 0; e < members; ++e) {
    fe::DistributedLoad w;
    w.member = e;
    w.w = {0, 0, -q};
    only_case(s).member_loads.push_back(w);
  }
  return s;
}

double largest_moment(const fe::MemberResult& m) {
  double largest = 0;
  for (int q : {fe::My, fe::Mz})
    largest = std::max({largest, std::abs(m.least[q].value), std::abs(m.greatest[q].value)});
  return largest;
}

// With 4 members over the length, within 1e-3.
TEST(SecondOrder, cantilever_sways_as_the_beam_column) {
  const double P = Pe / 8, H = 1, k = std::sqrt(P / EI);
  const fe::LoadSetResult r = second_order(cantilever(4, P, H)).cases[0];
  const double top = H * (std::tan(k * L) - k * L) / (P * k), foot = H * std::tan(k * L) / k;
  EXPECT_NEAR(r.joint_u[4][fe::ux], top, 1e-3 * top);
  EXPECT_NEAR(std::abs(r.members[0].ends.start[fe::My]) + std::abs(r.members[0].ends.start[fe::Mz]), foot,
              1e-3 * foot);
  ASSERT_TRUE(r.second_order);
  EXPECT_NEAR(r.second_order->moment_amplification[0], std::tan(k * L) / (k * L), 1e-3);
  EXPECT_LT(r.second_order->change, fe::SECOND_ORDER_TOLERANCE);
  // The axial force is the load's whatever the sway: the second solution
  // repeats the first.
  EXPECT_EQ(r.second_order->iterations, 2);
}

TEST(SecondOrder, beam_column_amplifies_the_midspan_moment) {
  const double P = Pe / 2, q = 1, k = std::sqrt(P / EI), u = k * L / 2;
  const fe::LoadSetResult r = second_order(beam_column(4, P, q)).cases[0];
  const double M = q * (1 / std::cos(u) - 1) / (k * k);
  const double sag =
      5 * q * std::pow(L, 4) / (384 * EI) * 12 * (2 / std::cos(u) - 2 - u * u) / (5 * std::pow(u, 4));
  EXPECT_NEAR(-r.joint_u[2][fe::uz], sag, 1e-3 * sag);
  EXPECT_NEAR(largest_moment(r.members[1]), M, 1e-3 * M);
  const double amplification = r.second_order->moment_amplification[1];
  EXPECT_NEAR(amplification, 2 * (1 / std::cos(u) - 1) / (u * u), 1e-3);
  EXPECT_NEAR(amplification, 1 / (1 - P / Pe), 0.015 * 2);
}

// The midspan deflection's error with 2, 4 and 8 members falls by 2⁴ per
// halving, as the critical loads' (buckling_test.cpp).
TEST(SecondOrder, converges_as_the_fourth_power_of_the_member_length) {
  const double P = Pe / 2, q = 1, k = std::sqrt(P / EI), u = k * L / 2;
  const double sag =
      5 * q * std::pow(L, 4) / (384 * EI) * 12 * (2 / std::cos(u) - 2 - u * u) / (5 * std::pow(u, 4));
  double previous = 0;
  for (int members : {2, 4, 8}) {
    const double error = sag + second_order(beam_column(members, P, q)).cases[0].joint_u[members / 2][fe::uz];
    if (previous != 0) {
      EXPECT_NEAR(std::log2(previous / error), 4.0, 0.15) << members;
    }
    previous = error;
  }
}

// Two cases, H alone and P alone, and their sum: each case alone has no
// second-order effect (no axial force under H; no bending under P: no
// first-order moment, so no amplification), the combination has the beam
// column's. Second-order results do not superpose.
TEST(SecondOrder, each_combination_on_its_own) {
  const double P = Pe / 8, H = 1, k = std::sqrt(P / EI);
  fe::Structure s = cantilever(4, P, H);
  s.cases = {{"sideways", {{4, {H, 0, 0}, {}}}, {}, {}, {}, {}},
             {"down", {{4, {0, 0, -P}, {}}}, {}, {}, {}, {}}};
  s.combinations = {{"both", {{0, 1.0}, {1, 1.0}}}};
  const fe::Solution solution = second_order(s);
  EXPECT_NEAR(solution.cases[0].second_order->moment_amplification[0], 1.0, 1e-12);
  EXPECT_TRUE(std::isnan(solution.cases[1].second_order->moment_amplification[0]));
  EXPECT_NEAR(solution.combinations[0].second_order->moment_amplification[0], std::tan(k * L) / (k * L),
              1e-3);
  const double top = H * (std::tan(k * L) - k * L) / (P * k);
  EXPECT_NEAR(solution.combinations[0].joint_u[4][fe::ux], top, 1e-3 * top);
}

// A pinned column whose top support is moved sideways by Δ under P: it
// turns rigidly by Δ/L, and compressed along its turned axis it pushes its
// top outwards (+X) by PΔ/L and its foot inwards: the top's support holds
// −PΔ/L, the foot's +PΔ/L (none in first order). It does not bend.
TEST(SecondOrder, a_settled_support_turns_the_axial_force) {
  const double P = 100, delta = 0.02;
  fe::Structure s = cut_line({0, 0, 0}, {0, 0, L}, 4);
  s.supports = {holding(0, {true, true, true, false, false, true}),
                holding(4, {true, true, false, false, false, false})};
  only_case(s).joint_loads.push_back({4, {0, 0, -P}, {}});
  only_case(s).settlements.push_back({4, fe::ux, delta});
  const fe::LoadSetResult r = second_order(s).cases[0];
  EXPECT_NEAR(r.reactions[0].value[fe::ux], P * delta / L, 1e-9);
  EXPECT_NEAR(r.reactions[1].value[fe::ux], -P * delta / L, 1e-9);
  EXPECT_NEAR(r.joint_u[2][fe::ux], delta / 2, 1e-12);
  for (const fe::MemberResult& m : r.members) EXPECT_LT(largest_moment(m), 1e-9);
}

// About the displaced joints the loads and reactions balance up to the
// terms the linearised theory leaves out: the axial strain (P/EA = 1.2e-4)
// times the sway's share, and the squares of the turns (θ ≈ δ/L = 3e-3).
TEST(SecondOrder, equilibrium_about_the_displaced_joints) {
  const fe::LoadSetResult r = second_order(cantilever(4, Pe / 8, 1)).cases[0];
  EXPECT_LT(std::hypot(r.equilibrium.force[0], r.equilibrium.force[1], r.equilibrium.force[2]), 1e-10);
  EXPECT_LT(r.equilibrium.relative, 1e-5);
}

TEST(SecondOrder, refuses_loads_beyond_the_critical_load) {
  try {
    second_order(cantilever(4, 1.5 * Pe / 4, 1));
    FAIL() << "not refused";
  } catch (const fe::StructureError& e) {
    EXPECT_STREQ(
        e.what(),
        "case \"default\": the second-order analysis finds no equilibrium: with its axial forces the "
        "structure has no stiffness left (the loads reach its elastic critical load)");
  }
}

}  // namespace
