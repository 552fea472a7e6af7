// Frames of several members, end to end, against hand solutions: a portal
// under sway, a grillage, a cantilever bent in plan, a spring support, a
// rotational spring and rigid end offsets. I20 in steel throughout,
// EI = 2.1E6 · 1840 = 3.864E9 kg·cm² in the plane of the loads.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/frame-model-solve/solve_fixture.h"

namespace {

using namespace solvetest;

constexpr double EI = E * IY;

const json& default_case(const SolveRun& run) { return run.doc["cases"]["default"]; }

// Axially rigid members (A = 1E6 cm²), so that the portal's moments are
// those of the slope-deflection solution without axial strain.
const std::string STIFF =
    testutil::UNITS_KG_CM + testutil::STEEL + testutil::section("rigid", "1e6", "6.98", "1840", "115");

std::string stiff_member(const std::string& name, const std::string& from, const std::string& to,
                         const std::string& extra = "") {
  return testutil::steel_member(name, from, to, "rigid", extra);
}

// A fixed-base portal, columns h = 300, beam L = 600, one I, under H at the
// top of a column. With k = (I/L)/(I/h) = h/L = 1/2 the slope-deflection
// method gives the column moments at the bases Hh/2 (3k + 1)/(6k + 1) =
// 0.3125 Hh and at the tops Hh/2 · 3k/(6k + 1) = 0.1875 Hh, each column
// carrying H/2.
TEST(Frames, portal_under_sway_has_the_slope_deflection_moments) {
  constexpr double H = 1000, h = 300;
  const SolveRun run =
      solve(STIFF + "[joints]\nA = [0, 0, 0]\nB = [0, 0, 300]\nC = [600, 0, 300]\nD = [600, 0, 0]\n" +
            stiff_member("col1", "A", "B", "roll = 90\n") + stiff_member("beam", "B", "C") +
            stiff_member("col2", "D", "C", "roll = 90\n") +
            "[supports]\nA = \"fixed\"\nD = \"fixed\"\n[[loads]]\njoint = \"B\"\nF = [1000, 0, 0]\n");
  ASSERT_EQ(run.child.status, 0) << run.child.err;
  const json& r = default_case(run);
  for (const char* base : {"A", "D"}) {
    EXPECT_NEAR(r["reactions"][base][0].get<double>(), -H / 2, 1e-6 * H) << base;
    EXPECT_NEAR(std::abs(r["reactions"][base][4].get<double>()), 0.3125 * H * h, 1e-6 * H * h) << base;
  }
  for (const char* column : {"col1", "col2"})
    EXPECT_NEAR(std::abs(r["members"][column]["end"][4].get<double>()), 0.1875 * H * h, 1e-6 * H * h)
        << column;
}

// Two simply supported beams crossing at their midpoints, L1 = 600 along X
// and L2 = 400 along Y, P at the crossing: both bend to one deflection
// P1 L1³/(48 EI) = P2 L2³/(48 EI), so P1 = P L2³/(L1³ + L2³).
TEST(Frames, grillage_shares_a_load_by_the_stiffness_of_its_beams) {
  constexpr double P = 1000, L1 = 600, L2 = 400;
  const SolveRun run = solve(
      STEEL_I20 +
      "[joints]\nW = [-300, 0, 0]\nE = [300, 0, 0]\nS = [0, -200, 0]\nN = [0, 200, 0]\nC = [0, 0, 0]\n" +
      member("w", "W", "C") + member("e", "C", "E") + member("s", "S", "C") + member("n", "C", "N") +
      "[supports]\nW = \"pinned\"\nE = \"pinned\"\nS = \"pinned\"\nN = \"pinned\"\n"
      "[[loads]]\njoint = \"C\"\nF = [0, 0, -1000]\n");
  ASSERT_EQ(run.child.status, 0) << run.child.err;
  const json& r = default_case(run);
  const double P1 = P * L2 * L2 * L2 / (L1 * L1 * L1 + L2 * L2 * L2);
  EXPECT_NEAR(r["joints"]["C"]["u"][2].get<double>(), -P1 * L1 * L1 * L1 / (48 * EI),
              1e-9 * P1 * L1 * L1 * L1 / EI);
  for (const char* end : {"W", "E"})
    EXPECT_NEAR(r["reactions"][end][2].get<double>(), P1 / 2, 1e-9 * P) << end;
  for (const char* end : {"S", "N"})
    EXPECT_NEAR(r["reactions"][end][2].get<double>(), (P - P1) / 2, 1e-9 * P) << end;
}

// A cantilever bent in plan: a = 300 along X, then b = 200 along Y, P down
// at its tip. The first leg bends under P and twists under P b, the second
// bends: δ = P (a³/(3EI) + b³/(3EI) + b² a/(G Jt)).
TEST(Frames, cantilever_bent_in_plan_adds_the_twist_of_its_first_leg) {
  constexpr double P = 1, a = 300, b = 200;
  const SolveRun run = solve(STEEL_I20 + "[joints]\nA = [0, 0, 0]\nB = [300, 0, 0]\nC = [300, 200, 0]\n" +
                             member("leg1", "A", "B") + member("leg2", "B", "C") +
                             "[supports]\nA = \"fixed\"\n[[loads]]\njoint = \"C\"\nF = [0, 0, -1]\n");
  ASSERT_EQ(run.child.status, 0) << run.child.err;
  const double delta = P * (a * a * a / (3 * EI) + b * b * b / (3 * EI) + b * b * a / (G * JT));
  EXPECT_NEAR(default_case(run)["joints"]["C"]["u"][2].get<double>(), -delta, 1e-9 * delta);
  // the support balances P and its moment about A, (a, b, 0) × (0, 0, -P) =
  // (-P b, P a, 0)
  const json& R = default_case(run)["reactions"]["A"];
  EXPECT_NEAR(R[2].get<double>(), P, 1e-9 * P);
  EXPECT_NEAR(R[3].get<double>(), P * b, 1e-9 * P * a);
  EXPECT_NEAR(R[4].get<double>(), -P * a, 1e-9 * P * a);
}

// A cantilever (L = 400) on a tip spring as stiff as itself, k = 3EI/L³:
// the two carry P half and half; the spring's reaction is -k u = P/2.
TEST(Frames, tip_spring_as_stiff_as_the_cantilever_carries_half_the_load) {
  constexpr double P = 1000, L = 400;
  const double k = 3 * EI / (L * L * L);
  char spring[64];
  std::snprintf(spring, sizeof spring, "B = { kz = %.17g }\n", k);
  const SolveRun run =
      solve(STEEL_I20 + "[joints]\nA = [0, 0, 0]\nB = [400, 0, 0]\n" + member("m", "A", "B") +
            "[supports]\nA = \"fixed\"\n" + spring + "[[loads]]\njoint = \"B\"\nF = [0, 0, -1000]\n");
  ASSERT_EQ(run.child.status, 0) << run.child.err;
  EXPECT_NEAR(default_case(run)["joints"]["B"]["u"][2].get<double>(), -P / (2 * k), 1e-9 * P / k);
  EXPECT_NEAR(default_case(run)["reactions"]["B"][2].get<double>(), P / 2, 1e-9 * P);
  EXPECT_NEAR(default_case(run)["reactions"]["A"][2].get<double>(), P / 2, 1e-9 * P);
}

// A cantilever held at A by a rotational spring kr about Y (the other
// components fixed): the tip moves P L³/(3EI) + P L · L/kr, and the spring
// carries the whole moment P L.
TEST(Frames, rotational_spring_at_the_support_adds_its_turn_to_the_tip) {
  constexpr double P = 100, L = 400, kr = 5e8;
  const SolveRun run =
      solve(STEEL_I20 + "[joints]\nA = [0, 0, 0]\nB = [400, 0, 0]\n" + member("m", "A", "B") +
            "[supports]\nA = { fixed = [\"ux\", \"uy\", \"uz\", \"rx\", \"rz\"], ry = 5e8 }\n"
            "[[loads]]\njoint = \"B\"\nF = [0, 0, -100]\n");
  ASSERT_EQ(run.child.status, 0) << run.child.err;
  const double delta = P * L * L * L / (3 * EI) + P * L * L / kr;
  EXPECT_NEAR(default_case(run)["joints"]["B"]["u"][2].get<double>(), -delta, 1e-9 * delta);
  EXPECT_NEAR(default_case(run)["reactions"]["A"][4].get<double>(), -P * L, 1e-9 * P * L);
}

// Rigid end offsets: joints A at x = -50 (fixed) and B at x = 450, the
// flexible part between x = 0 and 400 (offset_start [50, 0, 0], offset_end
// [-50, 0, 0]). Under P at B the tip is that of a cantilever of 450 whose
// last 50 are rigid: δ = P ((L + e)³ - e³)/(3EI) with L = 400, e = 50; the
// support's moment has the whole lever 500.
TEST(Frames, rigid_end_offsets_carry_the_load_to_the_flexible_part_without_bending) {
  constexpr double P = 1000, L = 400, e = 50;
  const SolveRun run = solve(STEEL_I20 + "[joints]\nA = [-50, 0, 0]\nB = [450, 0, 0]\n" +
                             member("m", "A", "B", "offset_start = [50, 0, 0]\noffset_end = [-50, 0, 0]\n") +
                             "[supports]\nA = \"fixed\"\n[[loads]]\njoint = \"B\"\nF = [0, 0, -1000]\n");
  ASSERT_EQ(run.child.status, 0) << run.child.err;
  const double delta = P * (std::pow(L + e, 3) - std::pow(e, 3)) / (3 * EI);
  EXPECT_NEAR(default_case(run)["joints"]["B"]["u"][2].get<double>(), -delta, 1e-9 * delta);
  EXPECT_NEAR(default_case(run)["reactions"]["A"][4].get<double>(), -P * 500, 1e-9 * P * 500);
  // along the flexible part (x from its start, 0 .. 400) the moment is P (450 - x)
  for (const json& s : default_case(run)["members"]["m"]["stations"])
    EXPECT_NEAR(s["My"].get<double>(), P * (450 - s["x"].get<double>()), 1e-9 * P * 500) << s["x"];
}

}  // namespace
