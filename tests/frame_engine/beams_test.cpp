// Beams of several members along X, EI = 2e4, span L = 8 (joints every 2 or at
// the ends), loaded in −Y (member y′ = Y), against the textbook spans.
#include <cmath>

#include "tests/frame_engine/fixture.h"

namespace {

using namespace engine_test;

constexpr double L = 8.0, EI = E * I, q = 3.0;

// Translations held at A, and the twist; only uy (and uz, ux) at the other end.
fe::Support hinge_with_twist(int joint) { return holding(joint, {true, true, true, true, false, false}); }
fe::Support roller(int joint) { return holding(joint, {false, true, true, false, false, false}); }

fe::DistributedLoad load_y(int member, double from, double to, double w, std::optional<double> w_end = {}) {
  fe::DistributedLoad d;
  d.member = member;
  d.w = {0, w, 0};
  d.from = from;
  d.to = to;
  if (w_end) d.w_end = fe::Vec3{0, *w_end, 0};
  return d;
}

// Propped cantilever, built in at A, roller at B, q downwards over L (four
// members): M_A = qL²/8, R_A = 5qL/8, R_B = 3qL/8; the sagging moment is
// largest at 5L/8 from A, 9qL²/128 (member 3 holds x = 5 as its 1.0).
TEST(Beam, propped_cantilever_under_a_uniform_load) {
  fe::Structure s = line({0, 2, 4, 6, 8});
  s.supports = {fixed(0), roller(4)};
  for (int m = 0; m < 4; ++m) only_case(s).member_loads.push_back(load_y(m, 0, 2, -q));
  const fe::Solution solution = solved(s);
  const fe::LoadSetResult& r = solution.cases[0];
  // the load turns the beam clockwise about Z at A (X × −Y = −Z): the support holds +qL²/8
  EXPECT_NEAR(r.reactions[0].value[fe::rz], q * L * L / 8, 1e-9);
  EXPECT_NEAR(r.reactions[0].value[fe::uy], 5 * q * L / 8, 1e-10);
  EXPECT_NEAR(r.reactions[1].value[fe::uy], 3 * q * L / 8, 1e-10);
  const fe::MemberResult& third = r.members[2];
  // sagging (v″ > 0 under a −y′ load) is Mz = EI v″ > 0: the greatest Mz
  EXPECT_NEAR(third.greatest[fe::Mz].value, 9 * q * L * L / 128, 1e-9);
  EXPECT_NEAR(third.greatest[fe::Mz].x, 1.0, 1e-9);
}

// Built in at both ends, q over the first half only (two members): M_A =
// 11qL²/192, M_B = 5qL²/192, R_A = 13qL/32, R_B = 3qL/32; at midspan the
// deflection is half of the fully loaded span's qL⁴/384EI.
TEST(Beam, fixed_beam_with_a_partial_load) {
  fe::Structure s = line({0, 4, 8});
  s.supports = {fixed(0), fixed(2)};
  only_case(s).member_loads.push_back(load_y(0, 0, 4, -q));
  const fe::Solution solution = solved(s);
  const fe::LoadSetResult& r = solution.cases[0];
  EXPECT_NEAR(r.reactions[0].value[fe::uy], 13 * q * L / 32, 1e-10);
  EXPECT_NEAR(r.reactions[1].value[fe::uy], 3 * q * L / 32, 1e-10);
  // the support moments turn against the hogging: +M_A at A, −M_B at B (about Z)
  EXPECT_NEAR(r.reactions[0].value[fe::rz], 11 * q * L * L / 192, 1e-9);
  EXPECT_NEAR(r.reactions[1].value[fe::rz], -5 * q * L * L / 192, 1e-9);
  EXPECT_NEAR(r.joint_u[1][fe::uy], -q * std::pow(L, 4) / (768 * EI), 1e-12);
}

// Simply supported, a triangle from 0 at A to q at B (one member):
//   M(x) = q x (L² − x²)/(6L), largest qL²/(9√3) at x = L/√3;
//   v(x) = −q x (7L⁴ − 10L²x² + 3x⁴)/(360 L EI), largest where
//   7L⁴ − 30L²x² + 15x⁴ = 0, x = L √(1 − √(8/15)).
TEST(Beam, simple_span_under_a_triangle_has_its_extremes_where_the_closed_form_puts_them) {
  fe::Structure s = line({0, L});
  s.supports = {hinge_with_twist(0), roller(1)};
  only_case(s).member_loads.push_back(load_y(0, 0, L, 0, -q));
  const fe::Solution solution = solved(s);
  const fe::MemberResult& m = solution.cases[0].members[0];
  const double x_moment = L / std::sqrt(3.0);
  EXPECT_NEAR(m.greatest[fe::Mz].value, q * L * L / (9 * std::sqrt(3.0)), 1e-10);
  EXPECT_NEAR(m.greatest[fe::Mz].x, x_moment, 1e-9);
  const double x = L * std::sqrt(1 - std::sqrt(8.0 / 15));
  const double v = -q * x * (7 * std::pow(L, 4) - 10 * L * L * x * x + 3 * std::pow(x, 4)) / (360 * L * EI);
  EXPECT_NEAR(m.least[fe::dy].value, v, 1e-13);
  EXPECT_NEAR(m.least[fe::dy].x, x, 1e-7);
  EXPECT_NEAR(m.chord_deflection.value, -v, 1e-13);
  EXPECT_NEAR(m.chord_deflection.x, x, 1e-7);
  for (const fe::Station& st : m.stations) {
    const double expected =
        -q * st.x * (7 * std::pow(L, 4) - 10 * L * L * st.x * st.x + 3 * std::pow(st.x, 4)) / (360 * L * EI);
    EXPECT_NEAR(st.value[fe::dy], expected, 1e-13) << st.x;
  }
}

// A propped cantilever under a triangle rising from 0 at the built-in end to q
// at the prop: M_A = qL²/30 + (qL²/20)/2 = 7qL²/120 (the prop releases the far
// fixed-end moment, half of it carried over), R_B = (qL²/3 − M_A)/L = 11qL/40.
// Built once with a roller, once with the member hinged at the far end.
TEST(Beam, propped_span_under_a_triangle_by_a_roller_and_by_a_hinge) {
  for (bool by_hinge : {false, true}) {
    fe::Structure s = line({0, L});
    s.supports = {fixed(0), by_hinge ? fixed(1) : roller(1)};
    if (by_hinge) s.members[0].release = fe::Release::end;
    only_case(s).member_loads.push_back(load_y(0, 0, L, 0, -q));
    const fe::Solution solution = solved(s);
    const fe::LoadSetResult& r = solution.cases[0];
    EXPECT_NEAR(r.reactions[0].value[fe::rz], 7 * q * L * L / 120, 1e-9) << by_hinge;
    EXPECT_NEAR(r.reactions[1].value[fe::uy], 11 * q * L / 40, 1e-10) << by_hinge;
    EXPECT_NEAR(r.members[0].ends.end[fe::rz], 0, 1e-10) << by_hinge;
  }
}

// Springs. A cantilever (L = 8) on a spring k = 3EI/L³ at its tip takes half of
// a tip load P: δ = P/(k + 3EI/L³), and the spring's reaction is −k δ. A
// cantilever on a rotational spring kθ at its pinned root: δ = PL³/3EI + PL²/kθ.
TEST(Springs, tip_spring_and_root_rotational_spring) {
  const double P = 12, k = 3 * EI / (L * L * L);
  {
    fe::Structure s = line({0, L});
    fe::Support tip{1, {}, {}};
    tip.spring[fe::uy] = k;
    s.supports = {fixed(0), tip};
    only_case(s).joint_loads.push_back({1, {0, -P, 0}, {}});
    const fe::Solution solution = solved(s);
    const double delta = -P / (2 * k);
    EXPECT_NEAR(solution.cases[0].joint_u[1][fe::uy], delta, 1e-12);
    EXPECT_NEAR(solution.cases[0].reactions[1].value[fe::uy], -k * delta, 1e-10);
  }
  {
    const double k_theta = 5e3;
    fe::Structure s = line({0, L});
    fe::Support root = holding(0, {true, true, true, true, true, false});
    root.spring[fe::rz] = k_theta;
    s.supports = {root};
    only_case(s).joint_loads.push_back({1, {0, -P, 0}, {}});
    const fe::Solution solution = solved(s);
    EXPECT_NEAR(solution.cases[0].joint_u[1][fe::uy], -(P * L * L * L / (3 * EI) + P * L * L / k_theta),
                1e-12);
  }
}

// A settlement Δ of the far end of a beam built in at both ends: end moments
// 6EIΔ/L², end shears 12EIΔ/L³; of a propped end (roller at B): R = 3EIΔ/L³.
TEST(Settlements, built_in_and_propped_beams) {
  const double delta = -0.01;
  for (bool propped : {false, true}) {
    fe::Structure s = line({0, 4, L});
    s.supports = {fixed(0), propped ? roller(2) : fixed(2)};
    only_case(s).settlements.push_back({2, fe::uy, delta});
    const fe::Solution solution = solved(s);
    const fe::LoadSetResult& r = solution.cases[0];
    EXPECT_DOUBLE_EQ(r.joint_u[2][fe::uy], delta);
    const double shear = (propped ? 3 : 12) * EI * delta / (L * L * L);
    EXPECT_NEAR(r.reactions[1].value[fe::uy], shear, 1e-10) << propped;
    EXPECT_NEAR(r.reactions[0].value[fe::uy], -shear, 1e-10) << propped;
    if (!propped) {
      EXPECT_NEAR(r.reactions[0].value[fe::rz], -6 * EI * delta / (L * L), 1e-9);
    }
  }
}

// Rigid end offsets. A cantilever whose flexible part (length 8) starts on a
// rigid arm e1 = 1 beyond the support and ends on an arm e2 = 0.5 before the
// loaded joint (all along X): the arm at the support does nothing; the far arm
// carries the tip load P to the flexible end with the moment P e2, so there
//   δ_f = PL³/3EI + P e2 L²/2EI,  θ = PL²/2EI + P e2 L/EI,
// and the joint moves δ_f + θ e2.
TEST(Offsets, rigid_arms_at_both_ends_of_a_cantilever) {
  const double P = 4, e1 = 1, e2 = 0.5;
  fe::Structure s = line({0, L + e1 + e2});
  s.members[0].offset_start = {e1, 0, 0};
  s.members[0].offset_end = {-e2, 0, 0};
  s.supports = {fixed(0)};
  only_case(s).joint_loads.push_back({1, {0, P, 0}, {}});
  const fe::Solution solution = solved(s);
  const double theta = P * L * L / (2 * EI) + P * e2 * L / EI;
  const double delta = P * L * L * L / (3 * EI) + P * e2 * L * L / (2 * EI) + theta * e2;
  EXPECT_NEAR(solution.cases[0].joint_u[1][fe::uy], delta, 1e-12);
  EXPECT_NEAR(solution.cases[0].joint_u[1][fe::rz], theta, 1e-12);
  // the member's own end forces are at its flexible ends: Mz = −P(L + e2) at the start
  EXPECT_NEAR(solution.cases[0].members[0].ends.start[fe::rz], -P * (L + e2), 1e-10);
  EXPECT_NEAR(solution.cases[0].reactions[0].value[fe::rz], -P * (L + e1 + e2), 1e-10);
}

// An eccentric column: a vertical column (Z, length 3) whose top carries a
// load P at a joint 0.2 beside its axis through a rigid arm; the column bends
// under the moment P e: the top turns P e h/EI and moves P e h²/2EI sideways.
TEST(Offsets, eccentric_load_bends_a_column) {
  const double P = -50, e = 0.2, h = 3;
  fe::Structure s;
  s.joints = {{"foot", {0, 0, 0}}, {"top", {e, 0, h}}};
  s.members.push_back(member(0, 1, "column"));
  s.members[0].offset_end = {-e, 0, 0};
  s.supports = {fixed(0)};
  only_case(s).joint_loads.push_back({1, {0, 0, P}, {}});
  const fe::Solution solution = solved(s);
  // P Z at e X from the axis: (e X) × (P Z) = −e P Y, a moment M = −e P > 0 about Y,
  // which tips the column's top towards +X
  const double M = -e * P;
  EXPECT_NEAR(solution.cases[0].joint_u[1][fe::ry], M * h / EI, 1e-12);
  EXPECT_NEAR(solution.cases[0].joint_u[1][fe::ux], M * h * h / (2 * EI), 1e-12);
}

}  // namespace

namespace {

using namespace engine_test;

// A simple span L = 8 with P = 6 down at a = 3 (b = 5): the shear is Pb/L to
// the left of the load and −Pa/L to its right, both shown at x = a; the
// moment peaks there at Pab/L, and the deflection under it is
// P a² b² / (3 EI L) downwards.
TEST(Beam, a_point_load_shows_both_sides_of_its_jump) {
  const double P = 6, a = 3, b = 5, L = 8;
  fe::Structure s = line({0, L});
  s.supports = {holding(0, {true, true, true, true, false, false}),
                holding(1, {false, true, true, false, false, false})};
  only_case(s).point_loads.push_back({0, a, {0, -P, 0}, {}, false});
  const fe::Solution solution = solved(s);
  const fe::MemberResult& m = solution.cases[0].members[0];
  std::vector<const fe::Station*> at_load;
  for (const fe::Station& st : m.stations)
    if (st.x == a) at_load.push_back(&st);
  ASSERT_EQ(at_load.size(), 2u);
  // A pushes up Pb/L; the part [0, x] then needs −Pb/L on its +x′ face left of
  // the load, and +Pa/L right of it
  EXPECT_NEAR(at_load[0]->value[fe::Vy], -P * b / L, 1e-12);
  EXPECT_NEAR(at_load[1]->value[fe::Vy], P * a / L, 1e-12);
  EXPECT_NEAR(m.greatest[fe::Mz].value, P * a * b / L, 1e-12);
  EXPECT_NEAR(m.greatest[fe::Mz].x, a, 1e-12);
  EXPECT_NEAR(at_load[0]->value[fe::dy], -P * a * a * b * b / (3 * E * I * L), 1e-14);
}

// Both ends built in, nothing to solve: the member carries its fixed-end
// forces, a uniform q over L: R = qL/2, M = qL²/12.
TEST(Beam, a_member_between_built_in_joints_carries_its_fixed_end_forces) {
  const double q = 2, L = 6;
  fe::Structure s = line({0, L});
  s.supports = {fixed(0), fixed(1)};
  fe::DistributedLoad w;
  w.w = {0, -q, 0};
  only_case(s).member_loads.push_back(w);
  const fe::Solution solution = solved(s);
  EXPECT_EQ(solution.unknowns, 0);
  EXPECT_NEAR(solution.cases[0].members[0].ends.start[fe::uy], q * L / 2, 1e-12);
  EXPECT_NEAR(solution.cases[0].members[0].ends.start[fe::rz], q * L * L / 12, 1e-12);
  EXPECT_NEAR(solution.cases[0].reactions[1].value[fe::rz], -q * L * L / 12, 1e-12);
}

}  // namespace
