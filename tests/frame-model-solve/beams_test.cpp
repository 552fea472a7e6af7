// Beams of one span, L = 600 cm, I20 in steel bent about y' by loads along
// -Z, end to end: fixed at both ends, propped, simply supported, under
// partial, triangular and point loads. Expected support forces and moments
// from the tables of fixed-end and propped-cantilever actions (magnitudes:
// the supports push up; a fixed end's hogging moment M is My = -M at the
// start and +M at the end, as the reaction on the beam):
//   fixed-fixed, P at a (b = L - a): M_A = P a b²/L², M_B = P a² b/L²,
//     R_A = P b² (3a + b)/L³, R_B = P a² (a + 3b)/L³;
//   fixed-fixed, triangle 0 at A to w at B: M_A = w L²/30, M_B = w L²/20,
//     R_A = 3 w L/20, R_B = 7 w L/20;
//   fixed-fixed, w over the left half: M_A = 11 w L²/192, M_B = 5 w L²/192,
//     R_A = 13 w L/32, R_B = 3 w L/32;
//   propped (fixed A, roller B), w: R_A = 5 w L/8, R_B = 3 w L/8, M_A = w L²/8;
//   propped, P at midspan: R_A = 11 P/16, R_B = 5 P/16, M_A = 3 P L/16;
//   propped, triangle w at A to 0 at B: R_A = 2 w L/5, R_B = w L/10, M_A = w L²/15;
//   simply supported, triangle 0 at A to w at B: R_A = w L/6, R_B = w L/3.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/frame-model-solve/solve_fixture.h"

namespace {

using namespace solvetest;

constexpr double L = 600.0, W = 2.0, P = 1000.0;

const std::string FIXED_BOTH = "[supports]\nA = \"fixed\"\nB = \"fixed\"\n";
const std::string PROPPED = "[supports]\nA = \"fixed\"\nB = [\"uy\", \"uz\"]\n";
const std::string SIMPLE = "[supports]\nA = [\"ux\", \"uy\", \"uz\", \"rx\"]\nB = [\"uy\", \"uz\"]\n";

struct Beam {
  const char* name;
  std::string supports, loads;
  double R_A, M_A, R_B, M_B;  // upward forces, hogging moments at A and B
};

class BeamReactions : public testing::TestWithParam<Beam> {};

TEST_P(BeamReactions, supports_carry_the_tabulated_forces_and_moments) {
  const Beam& beam = GetParam();
  const SolveRun run = solve(STEEL_I20 + "[joints]\nA = [0, 0, 0]\nB = [600, 0, 0]\n" +
                             member("b", "A", "B") + beam.supports + beam.loads);
  ASSERT_EQ(run.child.status, 0) << run.child.err;
  const json& r = run.doc["cases"]["default"];
  const double force = std::max(std::abs(beam.R_A), std::abs(beam.R_B));
  const double moment = std::max({std::abs(beam.M_A), std::abs(beam.M_B), force * L});
  EXPECT_NEAR(r["reactions"]["A"][2].get<double>(), beam.R_A, 1e-9 * force);
  EXPECT_NEAR(r["reactions"]["B"][2].get<double>(), beam.R_B, 1e-9 * force);
  EXPECT_NEAR(r["reactions"]["A"][4].get<double>(), -beam.M_A, 1e-9 * moment);
  EXPECT_NEAR(r["reactions"]["B"][4].get<double>(), beam.M_B, 1e-9 * moment);
  EXPECT_LT(r["equilibrium"]["relative"].get<double>(), 1e-10);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BeamReactions,
    testing::Values(Beam{"fixed_point_load", FIXED_BOTH,
                         "[[member_point_loads]]\nmember = \"b\"\nat = 200\nF = [0, 0, -1000]\n",
                         P * 400 * 400 * (3 * 200 + 400) / (L * L * L), P * 200 * 400 * 400 / (L * L),
                         P * 200 * 200 * (200 + 3 * 400) / (L * L * L), P * 200 * 200 * 400 / (L * L)},
                    Beam{"fixed_triangle", FIXED_BOTH,
                         "[[member_loads]]\nmember = \"b\"\nw = [0, 0, 0]\nw_end = [0, 0, -2]\n",
                         3 * W* L / 20, W* L* L / 30, 7 * W* L / 20, W* L* L / 20},
                    Beam{"fixed_left_half", FIXED_BOTH,
                         "[[member_loads]]\nmember = \"b\"\nw = [0, 0, -2]\nto = 300\n", 13 * W* L / 32,
                         11 * W* L* L / 192, 3 * W* L / 32, 5 * W* L* L / 192},
                    Beam{"propped_uniform", PROPPED, "[[member_loads]]\nmember = \"b\"\nw = [0, 0, -2]\n",
                         5 * W* L / 8, W* L* L / 8, 3 * W* L / 8, 0},
                    Beam{"propped_point_at_midspan", PROPPED,
                         "[[member_point_loads]]\nmember = \"b\"\nat = 300\nF = [0, 0, -1000]\n", 11 * P / 16,
                         3 * P* L / 16, 5 * P / 16, 0},
                    Beam{"propped_triangle_falling", PROPPED,
                         "[[member_loads]]\nmember = \"b\"\nw = [0, 0, -2]\nw_end = [0, 0, 0]\n",
                         2 * W* L / 5, W* L* L / 15, W* L / 10, 0},
                    Beam{"simple_triangle", SIMPLE,
                         "[[member_loads]]\nmember = \"b\"\nw = [0, 0, 0]\nw_end = [0, 0, -2]\n", W* L / 6, 0,
                         W* L / 3, 0}),
    [](const testing::TestParamInfo<Beam>& info) { return std::string(info.param.name); });

// The simply supported beam under the triangle 0 → w: the sagging moment
// M(x) = w L x/6 - w x³/(6L), largest w L²/(9√3) at x = L/√3, is My = -M on
// the +x' face of the cut; the midspan deflection is 5 w L⁴/(768 EI).
TEST(BeamDiagram, triangle_on_a_simple_span_gives_the_cubic_moment_and_its_peak_at_l_over_root_3) {
  testutil::ScratchDir dir;
  const SolveRun run =
      solve_in(dir,
               STEEL_I20 + "[joints]\nA = [0, 0, 0]\nM = [300, 0, 0]\nB = [600, 0, 0]\n" +
                   member("left", "A", "M") + member("right", "M", "B") + SIMPLE +
                   "[[member_loads]]\nmember = \"left\"\nw = [0, 0, 0]\nw_end = [0, 0, -1]\n"
                   "[[member_loads]]\nmember = \"right\"\nw = [0, 0, -1]\nw_end = [0, 0, -2]\n",
               {"--stations", "7"});
  ASSERT_EQ(run.child.status, 0) << run.child.err;
  const json& members = run.doc["cases"]["default"]["members"];
  const auto sagging = [](double x) { return W * L * x / 6 - W * x * x * x / (6 * L); };
  const double peak = W * L * L / (9 * std::sqrt(3.0));
  for (const auto& [name, start] : {std::pair{"left", 0.0}, std::pair{"right", 300.0}})
    for (const json& s : members[name]["stations"])
      EXPECT_NEAR(s["My"].get<double>(), -sagging(start + s["x"].get<double>()), 1e-9 * peak)
          << name << " x = " << s["x"];
  const json& my = members["right"]["extremes"]["My"];
  EXPECT_NEAR(my["least"].get<double>(), -peak, 1e-9 * peak);
  EXPECT_NEAR(300 + my["least_x"].get<double>(), L / std::sqrt(3.0), 1e-6 * L);
  const double midspan = 5 * W * L * L * L * L / (768 * E * IY);
  EXPECT_NEAR(run.doc["cases"]["default"]["joints"]["M"]["u"][2].get<double>(), -midspan, 1e-9 * midspan);
}

}  // namespace
