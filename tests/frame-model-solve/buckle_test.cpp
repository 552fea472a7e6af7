// frame-model buckle on columns of several members, L = 4 m along X, a unit
// compression at the top J_n: the lowest factor is the Euler load
//   Pcr = π² EI / (K L)²,
// K = 1 pinned at both ends, 0.5 fixed at both, 2 a cantilever, and 0.6992
// fixed and pinned (the root of tan(kL) = kL, kL = 4.4934, K = π / 4.4934).
// The tube has Iy = Iz, so the factor comes twice (a sway in each plane).
// Each member carries the whole force, so its effective length factor over
// its own length L/n is K n.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/frame-model-solve/column_fixture.h"

namespace {

using namespace columntest;

constexpr double L = 4.0;

struct Column {
  const char* name;
  int members;
  std::string supports;  // of J0 and the top joint
  double K;
};

class EulerColumn : public testing::TestWithParam<Column> {};

TEST_P(EulerColumn, lowest_factor_is_the_euler_load_with_its_effective_length) {
  const Column& c = GetParam();
  const std::string top = joint_name(c.members);
  const solvetest::SolveRun run = modal("buckle",
                                        line_of_members(c.members, L) + "[supports]\n" + c.supports +
                                            "[[loads]]\njoint = \"" + top + "\"\nF = [-1.0, 0, 0]\n",
                                        {"--modes", "2"});
  ASSERT_EQ(run.child.status, 0) << run.child.err;
  const double euler = std::numbers::pi * std::numbers::pi * E * I / (c.K * L * c.K * L);
  EXPECT_EQ(run.doc["case"], "default");
  ASSERT_EQ(run.doc["factors"].size(), 2u);
  for (const auto& factor : run.doc["factors"]) EXPECT_NEAR(factor.get<double>(), euler, 1e-3 * euler);
  EXPECT_GE(run.doc["sturm_count"].get<int>(), 2);
  const auto& lengths = run.doc["modes"][0]["effective_length"]["m1"];
  EXPECT_NEAR(lengths[0].get<double>(), c.K * c.members, 1e-3 * c.K * c.members);
  EXPECT_NEAR(lengths[1].get<double>(), c.K * c.members, 1e-3 * c.K * c.members);
  // the mode's largest translation is 1, across the column
  double largest = 0;
  for (const auto& [name, u] : run.doc["modes"][0]["joints"].items())
    largest = std::max(largest, std::hypot(u[1].get<double>(), u[2].get<double>()));
  EXPECT_NEAR(largest, 1.0, 1e-12);
}

const std::string PINNED = "J0 = [\"ux\", \"uy\", \"uz\", \"rx\"]\n";
const std::string FIXED = "J0 = \"fixed\"\n";

INSTANTIATE_TEST_SUITE_P(
    Ends, EulerColumn,
    testing::Values(Column{"pinned_pinned", 4, PINNED + "J4 = [\"uy\", \"uz\"]\n", 1.0},
                    Column{"fixed_fixed", 8, FIXED + "J8 = [\"uy\", \"uz\", \"rx\", \"ry\", \"rz\"]\n", 0.5},
                    Column{"cantilever", 4, FIXED, 2.0},
                    Column{"fixed_pinned", 8, FIXED + "J8 = [\"uy\", \"uz\"]\n",
                           std::numbers::pi / 4.4934095}),
    [](const testing::TestParamInfo<Column>& info) { return std::string(info.param.name); });

// A named case of several: the one asked grows; a combination of twice the
// case buckles at half the factor.
TEST(BuckleLoadSet, a_combination_of_twice_the_case_buckles_at_half_its_factor) {
  const std::string model = line_of_members(4, L) + "[supports]\n" + PINNED +
                            "J4 = [\"uy\", \"uz\"]\n"
                            "[[cases]]\nname = \"side\"\n[[cases.loads]]\njoint = \"J2\"\nF = [0, 0, -1.0]\n"
                            "[[cases]]\nname = \"axial\"\n[[cases.loads]]\njoint = \"J4\"\nF = [-1.0, 0, 0]\n"
                            "[[combinations]]\nname = \"twice\"\nfactors = { axial = 2.0 }\n";
  const double euler = std::numbers::pi * std::numbers::pi * E * I / (L * L);
  const solvetest::SolveRun axial = modal("buckle", model, {"--case", "axial"});
  ASSERT_EQ(axial.child.status, 0) << axial.child.err;
  EXPECT_EQ(axial.doc["case"], "axial");
  EXPECT_NEAR(axial.doc["factors"][0].get<double>(), euler, 1e-3 * euler);
  const solvetest::SolveRun twice = modal("buckle", model, {"--combination", "twice"});
  ASSERT_EQ(twice.child.status, 0) << twice.child.err;
  EXPECT_NEAR(twice.doc["factors"][0].get<double>(), euler / 2, 1e-3 * euler / 2);
}

}  // namespace
