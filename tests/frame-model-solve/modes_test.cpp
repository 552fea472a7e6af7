// frame-model modes on beams of the steel tube (kN, m, t: frequencies in
// Hz), L = 4 m along X in eight members. The first bending frequency of a
// uniform beam is
//   f = (β L)² / (2π L²) · sqrt(EI / (ρ A)),
// β L = 1.8751 for a cantilever and π simply supported, the same in both
// planes (Iy = Iz). The simply supported beam's first mode, sin(πx/L),
// moves (∫ m sin)² / ∫ m sin² = (8/π²) m L of its mass m L: participation
// 8/π² = 0.8106 across it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/frame-model-solve/column_fixture.h"

namespace {

using namespace columntest;

constexpr double L = 4.0;
const double PI = std::numbers::pi;

struct Beam {
  const char* name;
  std::string supports;
  double beta_L;
  double participation;  // of the first mode across the beam; NaN: not checked
};

class BeamFrequency : public testing::TestWithParam<Beam> {};

TEST_P(BeamFrequency, first_frequency_is_the_closed_form) {
  const Beam& b = GetParam();
  const solvetest::SolveRun run =
      modal("modes", line_of_members(8, L) + "[supports]\n" + b.supports, {"--modes", "2"});
  ASSERT_EQ(run.child.status, 0) << run.child.err;
  const double f = b.beta_L * b.beta_L / (2 * PI * L * L) * std::sqrt(E * I / (RHO * A));
  ASSERT_EQ(run.doc["frequencies_Hz"].size(), 2u);
  for (const auto& frequency : run.doc["frequencies_Hz"]) EXPECT_NEAR(frequency.get<double>(), f, 1e-3 * f);
  EXPECT_GE(run.doc["sturm_count"].get<int>(), 2);
  if (!std::isnan(b.participation)) {
    // the two equal modes, one in each plane across X
    const auto& p = run.doc["participation"];
    EXPECT_NEAR(p[0]["Y"].get<double>() + p[0]["Z"].get<double>(), b.participation, 1e-3);
    EXPECT_NEAR(p[1]["Y"].get<double>() + p[1]["Z"].get<double>(), b.participation, 1e-3);
    EXPECT_NEAR(p[0]["X"].get<double>(), 0.0, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, BeamFrequency,
    testing::Values(Beam{"cantilever", "J0 = \"fixed\"\n", 1.8751041, std::nan("")},
                    Beam{"simply_supported", "J0 = [\"ux\", \"uy\", \"uz\", \"rx\"]\nJ8 = [\"uy\", \"uz\"]\n",
                         PI, 8 / (PI * PI)}),
    [](const testing::TestParamInfo<Beam>& info) { return std::string(info.param.name); });

// All the mass at free joints (the members without density): the modes span
// every direction the masses move in, so over all of them the participating
// mass along X, Y and Z adds up to the whole, and a joint mass m on a
// massless cantilever of stiffness 3EI/L³ swings at sqrt(3EI/(m L³)).
TEST(JointMasses, participation_of_all_modes_adds_up_to_one_and_a_tip_mass_swings_as_a_spring) {
  std::string model = line_of_members(4, L);
  model.replace(model.find("density = 7.85"), 14, "density = 0.0");
  const solvetest::SolveRun tip =
      modal("modes", model + "[supports]\nJ0 = \"fixed\"\n[[masses]]\njoint = \"J4\"\nm = 2.0\n");
  ASSERT_EQ(tip.child.status, 0) << tip.child.err;
  const double omega = std::sqrt(3 * E * I / (2.0 * L * L * L));
  EXPECT_NEAR(tip.doc["frequencies_Hz"][0].get<double>(), omega / (2 * PI), 1e-9 * omega);

  std::string masses;
  for (int k = 1; k <= 4; ++k) masses += "[[masses]]\njoint = \"J" + std::to_string(k) + "\"\nm = 1.5\n";
  // 4 joints × 3 translations carry mass: 12 finite frequencies of 24 unknowns
  const solvetest::SolveRun all =
      modal("modes", model + "[supports]\nJ0 = \"fixed\"\n" + masses, {"--modes", "12"});
  ASSERT_EQ(all.child.status, 0) << all.child.err;
  ASSERT_EQ(all.doc["participation"].size(), 12u);
  double sum[3] = {0, 0, 0};
  for (const auto& p : all.doc["participation"])
    for (int d = 0; d < 3; ++d) sum[d] += p[std::string(1, "XYZ"[d])].get<double>();
  for (int d = 0; d < 3; ++d) EXPECT_NEAR(sum[d], 1.0, 1e-9) << "XYZ"[d];
  EXPECT_NEAR(all.doc["total_mass"].get<double>(), 6.0, 1e-12);
}

}  // namespace
