// A cantilever along X, built in at J0, free at J1, L = 10, EI = 2e4 in both
// planes, EA = 2e6, GJ = 8e3; member axes x′ = X, y′ = Y, z′ = Z. Each load
// kind alone; the tip's displacements against the closed forms of
// Euler-Bernoulli bending, worked out next to each row. Bending in x′z′ turns
// θy = −w′, so a deflection +uz comes with a rotation −ry.
#include <cmath>

#include "tests/frame_engine/fixture.h"

namespace {

using namespace engine_test;

constexpr double L = 10.0, EI = E * I, EA = E * A, GJ = G * Jt;

struct TipCase {
  const char* name;
  void (*load)(fe::Structure&);
  fe::Six tip;  // ux uy uz rx ry rz at J1
};

std::ostream& operator<<(std::ostream& out, const TipCase& c) { return out << c.name; }

fe::DistributedLoad stretch(fe::Vec3 w, double from, double to, std::optional<fe::Vec3> w_end = {}) {
  fe::DistributedLoad load;
  load.w = w;
  load.from = from;
  load.to = to;
  load.w_end = w_end;
  load.local = true;
  return load;
}

fe::PointLoad point(double at, fe::Vec3 F, fe::Vec3 M) { return {0, at, F, M, true}; }

const TipCase TIP_CASES[] = {
    // P = 10: δ = PL³/3EI = 1/6, θ = PL²/2EI = 0.025
    {"tip_force_y",
     [](fe::Structure& s) {
       only_case(s).joint_loads.push_back({1, {0, 10, 0}, {}});
     },
     {0, 1.0 / 6, 0, 0, 0, 0.025}},
    {"tip_force_z",
     [](fe::Structure& s) {
       only_case(s).joint_loads.push_back({1, {0, 0, 10}, {}});
     },
     {0, 0, 1.0 / 6, 0, -0.025, 0}},
    // M = 10: δ = ML²/2EI = 0.025, θ = ML/EI = 0.005; My bends w the other way
    {"tip_moment_z",
     [](fe::Structure& s) {
       only_case(s).joint_loads.push_back({1, {}, {0, 0, 10}});
     },
     {0, 0.025, 0, 0, 0, 0.005}},
    {"tip_moment_y",
     [](fe::Structure& s) {
       only_case(s).joint_loads.push_back({1, {}, {0, 10, 0}});
     },
     {0, 0, -0.025, 0, 0.005, 0}},
    // q = 2 over L: δ = qL⁴/8EI = 0.125, θ = qL³/6EI = 1/60
    {"uniform_y",
     [](fe::Structure& s) {
       only_case(s).member_loads.push_back(stretch({0, 2, 0}, 0, L));
     },
     {0, 0.125, 0, 0, 0, 1.0 / 60}},
    // q = 2 on [2, 6]: δ = ∫ q x²(3L − x)/6EI dx = q/6EI [L x³ − x⁴/4]₂⁶ = 2·1760/1.2e5,
    // θ = ∫ q x²/2EI dx = q/2EI [x³/3]₂⁶ = 2·(208/3)/4e4
    {"partial_uniform_z",
     [](fe::Structure& s) {
       only_case(s).member_loads.push_back(stretch({0, 0, 2}, 2, 6));
     },
     {0, 0, 3520.0 / 1.2e5, 0, -416.0 / 3 / 4e4, 0}},
    // q = 1 + 0.2 x over L: ∫ (1 + 0.2x)(30x² − x³) dx = [10x³ + 5x⁴/4 − x⁵/25]₀¹⁰ = 18500,
    // δ = 18500/6EI; θ = [x³/3 + x⁴/20]₀¹⁰ / 2EI = (1000/3 + 500)/4e4 (also qL⁴/8EI of the
    // uniform 1 plus 11qL⁴/120EI of the triangle rising to 2: 0.0625 + 0.0916667)
    {"trapezoid_y",
     [](fe::Structure& s) {
       only_case(s).member_loads.push_back(stretch({0, 1, 0}, 0, L, fe::Vec3{0, 3, 0}));
     },
     {0, 18500.0 / 1.2e5, 0, 0, 0, (1000.0 / 3 + 500) / 4e4}},
    // a triangle falling from q = 3 at the root to 0 at the tip: δ = qL⁴/30EI, θ = qL³/24EI
    {"falling_triangle_z",
     [](fe::Structure& s) {
       only_case(s).member_loads.push_back(stretch({0, 0, 3}, 0, L, fe::Vec3{0, 0, 0}));
     },
     {0, 0, 3e4 / 30 / EI, 0, -3e3 / 24 / EI, 0}},
    // P = 5 at d = 4: δ = Pd²(3L − d)/6EI = 5·16·26/1.2e5, θ = Pd²/2EI = 80/4e4
    {"point_force_z",
     [](fe::Structure& s) {
       only_case(s).point_loads.push_back(point(4, {0, 0, 5}, {}));
     },
     {0, 0, 2080.0 / 1.2e5, 0, -80.0 / 4e4, 0}},
    // M = 8 at d = 4: θ = Md/EI = 32/2e4, δ = Md(2L − d)/2EI = 8·4·16/4e4
    {"point_moment_z",
     [](fe::Structure& s) {
       only_case(s).point_loads.push_back(point(4, {}, {0, 0, 8}));
     },
     {0, 512.0 / 4e4, 0, 0, 0, 32.0 / 2e4}},
    // M = 8 at d = 4 about y′: θy = Md/EI, w = −Md(2L − d)/2EI
    {"point_moment_y",
     [](fe::Structure& s) {
       only_case(s).point_loads.push_back(point(4, {}, {0, 8, 0}));
     },
     {0, 0, -512.0 / 4e4, 0, 32.0 / 2e4, 0}},
    // N = 100 at d = 5: u = Pd/EA; T = 50 at d = 5: θx = Td/GJ
    {"point_axial_and_torque",
     [](fe::Structure& s) {
       only_case(s).point_loads.push_back(point(5, {100, 0, 0}, {50, 0, 0}));
     },
     {500.0 / EA, 0, 0, 250.0 / GJ, 0, 0}},
    // w = (0, 0, −2) global = q_z′ = −2: δ = −qL⁴/8EI, θy = +qL³/6EI
    {"global_uniform",
     [](fe::Structure& s) {
       fe::DistributedLoad w = stretch({0, 0, -2}, 0, L);
       w.local = false;
       only_case(s).member_loads.push_back(w);
     },
     {0, 0, -0.125, 0, 1.0 / 60, 0}},
    // ρ A g = 0.5 · 1e4 · 1e-4 = 0.5 downwards: δ = −0.5 L⁴/8EI, θy = 0.5 L³/6EI
    {"self_weight",
     [](fe::Structure& s) {
       s.members[0].density = 0.5;
       only_case(s).gravity = {0, 0, -1e-4};
     },
     {0, 0, -0.5e4 / 8 / EI, 0, 0.5e3 / 6 / EI, 0}},
};

class CantileverTip : public testing::TestWithParam<TipCase> {};

TEST_P(CantileverTip, tip_displacements_are_the_closed_forms) {
  fe::Structure s = line({0, L});
  s.supports.push_back(fixed(0));
  GetParam().load(s);
  const fe::Solution solution = solved(s);
  for (int k = 0; k < 6; ++k)
    EXPECT_NEAR(solution.cases[0].joint_u[1][k], GetParam().tip[k],
                1e-12 + 1e-9 * std::abs(GetParam().tip[k]))
        << fe::COMPONENT_NAMES[k];
}

INSTANTIATE_TEST_SUITE_P(LoadKinds, CantileverTip, testing::ValuesIn(TIP_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// P = 10 in +Y at the tip: the support holds −P and −PL about Z; the joints act
// on the member with (0, −10, 0 | 0, 0, −100) at the start and (0, 10, 0 | 0)
// at the end; along the member Mz = P(L − x), Vy = P, and the deflection from
// the chord v = P(3Lx² − x³)/6EI − x δ/L is largest where v′ = 0:
// P(6Lx − 3x²)/6EI = δ/L = PL²/3EI, so x = L(1 − 1/√3).
TEST(Cantilever, end_forces_reactions_and_diagram_of_a_tip_force) {
  fe::Structure s = line({0, L});
  s.supports.push_back(fixed(0));
  only_case(s).joint_loads.push_back({1, {0, 10, 0}, {}});
  const fe::Solution solution = solved(s);
  const fe::LoadSetResult& r = solution.cases[0];
  const fe::Six start = {0, -10, 0, 0, 0, -100}, end = {0, 10, 0, 0, 0, 0};
  for (int k = 0; k < 6; ++k) {
    EXPECT_NEAR(r.members[0].ends.start[k], start[k], 1e-10);
    EXPECT_NEAR(r.members[0].ends.end[k], end[k], 1e-10);
    EXPECT_NEAR(r.reactions[0].value[k], start[k], 1e-10);
  }
  const fe::MemberResult& m = r.members[0];
  for (const fe::Station& st : m.stations) {
    EXPECT_NEAR(st.value[fe::Mz], 10 * (L - st.x), 1e-10);
    EXPECT_NEAR(st.value[fe::Vy], 10, 1e-10);
    const double tip = 10 * L * L * L / (3 * EI);
    const double v = 10 * (3 * L * st.x * st.x - st.x * st.x * st.x) / (6 * EI) - st.x / L * tip;
    EXPECT_NEAR(st.value[fe::dy], v, 1e-12) << st.x;
  }
  const double x = L * (1 - 1 / std::sqrt(3.0));
  EXPECT_NEAR(m.chord_deflection.x, x, 1e-9);
  EXPECT_NEAR(m.least[fe::dy].x, x, 1e-9);
  EXPECT_NEAR(m.greatest[fe::Mz].value, 100, 1e-10);
  EXPECT_NEAR(m.greatest[fe::Mz].x, 0, 1e-12);
}

}  // namespace

namespace {

using namespace engine_test;

// The member is exact for Euler-Bernoulli bending: a cantilever cut into 1, 2,
// 4 or 8 members, under its self-weight and a tip force, has one answer at
// the tip (δ = qL⁴/8EI + PL³/3EI in z) and one root moment (qL²/2 + PL), with
// no error to fall on refinement.
TEST(Refinement, more_members_change_nothing) {
  constexpr double L = 10, EI = E * I, q = 0.5, P = 2;
  for (int pieces : {1, 2, 4, 8}) {
    fe::Structure s;
    for (int k = 0; k <= pieces; ++k) s.joints.push_back({"J" + std::to_string(k), {L * k / pieces, 0, 0}});
    for (int k = 0; k < pieces; ++k) {
      s.members.push_back(member(k, k + 1));
      s.members.back().density = q / A;
    }
    s.supports = {fixed(0)};
    only_case(s).gravity = {0, 0, -1};
    only_case(s).joint_loads.push_back({pieces, {0, 0, -P}, {}});
    const fe::Solution solution = solved(s);
    const double tip = -(q * L * L * L * L / (8 * EI) + P * L * L * L / (3 * EI));
    EXPECT_NEAR(solution.cases[0].joint_u[pieces][fe::uz], tip, 1e-11 * std::abs(tip)) << pieces;  // rounding
    EXPECT_NEAR(solution.cases[0].reactions[0].value[fe::ry], -(q * L * L / 2 + P * L), 1e-10) << pieces;
  }
}

}  // namespace
