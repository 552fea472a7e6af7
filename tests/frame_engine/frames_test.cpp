// Frames against closed forms derived by virtual work and statics, each
// worked out above its test.
#include <cmath>

#include "tests/frame_engine/fixture.h"

namespace {

using namespace engine_test;

constexpr double EI = E * I, GJ = G * Jt;

// A portal in the XZ plane: feet A (0, 0, 0) and D (L, 0, 0) on pins (their
// twist about X held, so that the frame cannot tip out of its plane), knees
// B and C at height h, a horizontal load H at B. Force method, the
// horizontal reaction X at D redundant; M about +Y of the forces on the part
// from A to the cut, N tension positive:
//   primary (D on a roller): A holds (−H, −Hh/L), D holds Hh/L upwards;
//     M0 = Hz on AB, Hh(1 − x/L) on BC, 0 on CD; N0 = Hh/L, 0, −Hh/L;
//   X = 1 at D: m1 = z, h, z; n1 = 0, 1, 0;
//   δ10 = ∫M0 m1/EI = Hh³/3EI + Hh²L/2EI,  δ11 = 2h³/3EI + h²L/EI + L/EA,
//   X = −δ10/δ11 (−H/2 for a beam that does not shorten).
// With the unit load at B on the primary structure (m = M0/H, n = N0/H):
//   Δ_B = (H + X) h³/3EI + (H h²L/3 + X h²L/2)/EI + 2 H h³/(L² EA),
//   Δ_C = Δ_B + X L/EA (the beam's stretch), knee moment (H + X) h, and A
//   holds −(H + X) horizontally.
TEST(Portal, sway_and_knee_moments_of_a_pinned_portal) {
  const double h = 4, L = 6, H = 3, EA = E * A;
  fe::Structure s;
  s.joints = {{"A", {0, 0, 0}}, {"B", {0, 0, h}}, {"C", {L, 0, h}}, {"D", {L, 0, 0}}};
  s.members = {member(0, 1, "col1"), member(1, 2, "beam"), member(3, 2, "col2")};
  s.supports = {holding(0, {true, true, true, true, false, true}),
                holding(3, {true, true, true, true, false, true})};
  only_case(s).joint_loads.push_back({1, {H, 0, 0}, {}});
  const fe::Solution solution = solved(s);
  const fe::LoadSetResult& r = solution.cases[0];
  const double d10 = H * h * h * h / (3 * EI) + H * h * h * L / (2 * EI);
  const double d11 = 2 * h * h * h / (3 * EI) + h * h * L / EI + L / EA;
  const double X = -d10 / d11;
  const double sway = (H + X) * h * h * h / (3 * EI) + (H * h * h * L / 3 + X * h * h * L / 2) / EI +
                      2 * H * h * h * h / (L * L * EA);
  EXPECT_NEAR(r.joint_u[1][fe::ux], sway, 1e-12 * sway);
  EXPECT_NEAR(r.joint_u[2][fe::ux], sway + X * L / EA, 1e-12 * sway);
  // columns: x′ = Z, y′ = X: the sway bends them about z′
  EXPECT_NEAR(std::abs(r.members[0].ends.end[fe::rz]), (H + X) * h, 1e-10);
  EXPECT_NEAR(r.reactions[0].value[fe::ux], -(H + X), 1e-10);
  EXPECT_NEAR(r.reactions[1].value[fe::ux], X, 1e-10);
}

// The same portal with fixed feet under a uniform load on the beam is
// symmetric about x = L/2: the knees move mirror-wise and the columns carry
// the same forces.
TEST(Portal, symmetric_load_gives_a_mirrored_answer) {
  const double h = 4, L = 6;
  fe::Structure s;
  s.joints = {{"A", {0, 0, 0}}, {"B", {0, 0, h}}, {"C", {L, 0, h}}, {"D", {L, 0, 0}}};
  s.members = {member(0, 1, "col1"), member(1, 2, "beam"), member(3, 2, "col2")};
  s.supports = {fixed(0), fixed(3)};
  fe::DistributedLoad w;
  w.member = 1;
  w.w = {0, 0, -2};
  only_case(s).member_loads.push_back(w);
  const fe::Solution solution = solved(s);
  const fe::LoadSetResult& r = solution.cases[0];
  const double scale = std::abs(r.joint_u[1][fe::uz]);
  EXPECT_NEAR(r.joint_u[1][fe::ux], -r.joint_u[2][fe::ux], 1e-12 * scale);
  EXPECT_NEAR(r.joint_u[1][fe::uz], r.joint_u[2][fe::uz], 1e-12 * scale);
  EXPECT_NEAR(r.joint_u[1][fe::ry], -r.joint_u[2][fe::ry], 1e-12 * scale);
  for (int k = 0; k < 6; ++k)
    EXPECT_NEAR(std::abs(r.members[0].ends.start[k]), std::abs(r.members[2].ends.start[k]), 1e-9);
  // sagging in x′z′ is My = −EI w″ < 0: the beam's least My is at its middle
  EXPECT_NEAR(r.members[1].least[fe::My].x, L / 2, 1e-9);
}

// A bent cantilever in the XY plane: AB along X (a = 3) built in at A, BC
// along Y (b = 2), a force P in Z at C. C moves by BC's and AB's bending and
// by AB's twist under the moment P b:
//   δ = P b³/3EI + P a³/3EI + (P b a / GJ) b.
TEST(BentCantilever, out_of_plane_load_bends_and_twists) {
  const double a = 3, b = 2, P = 5;
  fe::Structure s;
  s.joints = {{"A", {0, 0, 0}}, {"B", {a, 0, 0}}, {"C", {a, b, 0}}};
  s.members = {member(0, 1, "AB"), member(1, 2, "BC")};
  s.supports = {fixed(0)};
  only_case(s).joint_loads.push_back({2, {0, 0, P}, {}});
  const fe::Solution solution = solved(s);
  const double delta = P * b * b * b / (3 * EI) + P * a * a * a / (3 * EI) + P * b * a / GJ * b;
  EXPECT_NEAR(solution.cases[0].joint_u[2][fe::uz], delta, 1e-12);
  EXPECT_NEAR(std::abs(solution.cases[0].members[0].ends.start[fe::rx]), P * b, 1e-10);  // AB's torque
}

// A grillage: two simply supported beams crossing at their middles, L1 = 8
// along X and L2 = 6 along Y, a load P at the crossing. Equal deflections
// P1 L1³/48EI = P2 L2³/48EI with P1 + P2 = P give
//   δ = P L1³ L2³ / (48 EI (L1³ + L2³)),  P1 = P L2³/(L1³ + L2³);
// by symmetry neither beam twists the other.
TEST(Grillage, crossing_beams_share_the_load_by_their_stiffness) {
  const double L1 = 8, L2 = 6, P = -9;
  fe::Structure s;
  s.joints = {{"W", {0, 0, 0}},
              {"X", {L1 / 2, 0, 0}},
              {"E", {L1, 0, 0}},
              {"S", {L1 / 2, -L2 / 2, 0}},
              {"N", {L1 / 2, L2 / 2, 0}}};
  s.members = {member(0, 1, "w"), member(1, 2, "e"), member(3, 1, "s"), member(1, 4, "n")};
  s.supports = {holding(0, {true, true, true, false, false, false}),
                holding(2, {false, true, true, false, false, false}),
                holding(3, {false, false, true, false, false, false}),
                holding(4, {false, false, true, false, false, false})};
  only_case(s).joint_loads.push_back({1, {0, 0, P}, {}});
  const fe::Solution solution = solved(s);
  const double l1 = L1 * L1 * L1, l2 = L2 * L2 * L2;
  EXPECT_NEAR(solution.cases[0].joint_u[1][fe::uz], P * l1 * l2 / (48 * EI * (l1 + l2)), 1e-12);
  // the X beam's end reaction is P1/2
  EXPECT_NEAR(solution.cases[0].reactions[0].value[fe::uz], -P * l2 / (l1 + l2) / 2, 1e-10);
  EXPECT_NEAR(solution.cases[0].members[0].ends.end[fe::rx], 0, 1e-10);
}

// A pin-jointed pair of bars A–C–B (released at both ends), A and B pinned, C
// held out of the plane, a load P down at C: each bar is compressed by
// P/(2 sin α) (statics), and C goes down P l / (2 EA sin² α) (virtual work).
// Every member end there is hinged, so no joint has rotation unknowns.
TEST(Truss, two_bars_carry_a_load_by_compression) {
  const double P = 10, half = 1, h = 1.5, l = std::hypot(half, h), sine = h / l;
  fe::Structure s;
  s.joints = {{"A", {0, 0, 0}}, {"B", {2 * half, 0, 0}}, {"C", {half, 0, h}}};
  s.members = {member(0, 2, "AC"), member(1, 2, "BC")};
  for (fe::Member& m : s.members) m.release = fe::Release::both;
  s.supports = {pinned(0), pinned(1), holding(2, {false, true, false, false, false, false})};
  only_case(s).joint_loads.push_back({2, {0, 0, -P}, {}});
  const fe::Solution solution = solved(s);
  EXPECT_EQ(solution.unknowns, 2);  // C's ux and uz
  const double C = P / (2 * sine);
  EXPECT_NEAR(solution.cases[0].members[0].ends.start[fe::ux], C, 1e-10);  // the joint pushes along +x′
  for (const fe::Station& st : solution.cases[0].members[0].stations) EXPECT_NEAR(st.value[fe::N], -C, 1e-10);
  EXPECT_NEAR(solution.cases[0].joint_u[2][fe::uz], -P * l / (2 * E * A * sine * sine), 1e-15);
}

}  // namespace
