// solve --second-order on a simply supported beam-column: axial compression
// P and a uniform load q across it, L = 4 m in eight members. With
// u = (L/2) sqrt(P/EI), the equilibrium of the deflected beam,
// EI w'''' + P w'' = q, gives the midspan moment
//   M = q EI/P (sec u − 1) = (q L²/8) · 2 (sec u − 1) / u²,
// so the amplification over the first order's q L²/8 is 2 (sec u − 1)/u²,
// within 1 % of the familiar 1/(1 − P/Pcr) (Pcr = π² EI/L²) up to P = 0.8 Pcr
// (0.5 Pcr: 1.9957 against 2). A combination of twice the case is solved on
// its own: its amplification is that of 2P, not the case's.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/frame-model-solve/column_fixture.h"

namespace {

using namespace columntest;
using solvetest::json;

constexpr double L = 4.0, Q = 10.0;
const double PCR = std::numbers::pi * std::numbers::pi * E * I / (L * L);

double exact_amplification(double P) {
  const double u = L / 2 * std::sqrt(P / (E * I));
  return 2 * (1 / std::cos(u) - 1) / (u * u);
}

std::string beam_column(double P) {
  std::string model = line_of_members(8, L) +
                      "[supports]\nJ0 = [\"ux\", \"uy\", \"uz\", \"rx\"]\nJ8 = [\"uy\", \"uz\"]\n"
                      "[[cases]]\nname = \"a\"\n"
                      "[[cases.loads]]\njoint = \"J8\"\nF = [" +
                      std::to_string(-P) + ", 0, 0]\n";
  for (int k = 1; k <= 8; ++k)
    model += "[[cases.member_loads]]\nmember = \"m" + std::to_string(k) + "\"\nw = [0, 0, " +
             std::to_string(-Q) + "]\n";
  return model + "[[combinations]]\nname = \"twice\"\nfactors = { a = 2.0 }\n";
}

class BeamColumn : public testing::TestWithParam<double> {};

TEST_P(BeamColumn, midspan_moment_grows_by_the_closed_form_amplification) {
  const double alpha = GetParam();  // P / Pcr of the case
  const solvetest::SolveRun run = solvetest::solve(beam_column(alpha * PCR), {"--second-order"});
  ASSERT_EQ(run.child.status, 0) << run.child.err;
  const struct {
    const json& set;
    double P, q;
  } sets[] = {{run.doc["cases"]["a"], alpha * PCR, Q},
              {run.doc["combinations"]["twice"], 2 * alpha * PCR, 2 * Q}};
  for (const auto& s : sets) {
    const double first_order = s.q * L * L / 8;
    const double amplification = exact_amplification(s.P);
    // the midspan joint J4 ends member m4: its moment there is the largest
    const double midspan = std::abs(s.set["members"]["m4"]["end"][4].get<double>());
    EXPECT_NEAR(midspan / first_order, amplification, 1e-3 * amplification) << s.set["case"];
    EXPECT_NEAR(s.set["second_order"]["moment_amplification"]["m4"].get<double>(), amplification,
                1e-3 * amplification)
        << s.set["case"];
    EXPECT_LT(s.set["second_order"]["change"].get<double>(), 1e-8);
  }
}

INSTANTIATE_TEST_SUITE_P(LoadRatios, BeamColumn, testing::Values(0.1, 0.2, 0.4));

// Without --second-order no second_order object, and the moment is q L²/8.
TEST(BeamColumnFirstOrder, plain_solve_has_no_amplification) {
  const solvetest::SolveRun run = solvetest::solve(beam_column(0.4 * PCR));
  ASSERT_EQ(run.child.status, 0) << run.child.err;
  const json& a = run.doc["cases"]["a"];
  EXPECT_FALSE(a.contains("second_order"));
  EXPECT_NEAR(std::abs(a["members"]["m4"]["end"][4].get<double>()), Q * L * L / 8, 1e-9 * Q * L * L);
}

}  // namespace

namespace {

// A cantilever column (8 members, fixed at J0) under P along it and H across
// at its top: with k = sqrt(P/EI), EI w'' = H (L − x) + P (δ − w) gives the
// top's sway δ = H/(P k) (tan kL − kL) and the moment at the foot
// M = H tan(kL) / k. Its shears work over members that shorten under P,
// which the linear geometric stiffness leaves out of the displaced moments:
// the run must still count as in equilibrium (exit 0).
TEST(SwayedCantilever, top_sway_and_foot_moment_are_the_closed_forms_and_balance) {
  constexpr double H = 10.0;
  const double P = 0.3 * PCR / 4;  // Pcr of a cantilever: π² EI / (2L)²
  const solvetest::SolveRun run = solvetest::solve(
      line_of_members(8, L) + "[supports]\nJ0 = \"fixed\"\n[[loads]]\njoint = \"J8\"\nF = [" +
          std::to_string(-P) + ", 0, " + std::to_string(-H) + "]\n",
      {"--second-order"});
  ASSERT_EQ(run.child.status, 0) << run.child.err;
  const double k = std::sqrt(P / (E * I)), kL = k * L;
  const double sway = H / (P * k) * (std::tan(kL) - kL), foot = H * std::tan(kL) / k;
  const json& set = run.doc["cases"]["default"];
  EXPECT_NEAR(-set["joints"]["J8"]["u"][2].get<double>(), sway, 1e-3 * sway);
  EXPECT_NEAR(std::abs(set["reactions"]["J0"][4].get<double>()), foot, 1e-3 * foot);
  EXPECT_TRUE(set["equilibrium"]["holds"].get<bool>());
}

}  // namespace
