#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/end_forces.h"
#include "frame_fixture.h"

namespace frame {
namespace {

using test::Frame;
using test::Rod;

// Cantilever along X, held at its start; the free end's unknowns are 1-6.
Frame cantilever(std::vector<float> loads) {
  Rod r;
  r.codes = test::cantilever_codes(1);
  return {6, {r}, std::move(loads)};
}

std::array<float, 12> solved_forces(const Frame& frame, int L) {
  FrameModel m = test::make_model(frame);
  EXPECT_EQ(test::assemble_and_solve(m), 0);
  return ROD_END_FORCES(m, L);
}

TEST(RodEndForces, cantilever_with_a_transverse_tip_load) {
  const float P = 100.0f, l = 100.0f;
  const auto F = solved_forces(cantilever({0, P, 0, 0, 0, 0}), 1);
  EXPECT_NEAR(F[1], -P, 1e-4 * P);          // shear at the support
  EXPECT_NEAR(F[5], -P * l, 1e-4 * P * l);  // moment at the support
  EXPECT_NEAR(F[7], P, 1e-4 * P);           // shear at the tip
  EXPECT_NEAR(F[11], 0.0f, 1e-4 * P * l);   // no moment at the free tip
  for (int i : {0, 2, 3, 4, 6, 8, 9, 10}) EXPECT_NEAR(F[i], 0.0f, 1e-4 * P * l) << "position " << i + 1;
}

TEST(RodEndForces, rod_in_tension_shows_minus_at_start_plus_at_end) {
  const float P = 500.0f;
  const auto F = solved_forces(cantilever({P, 0, 0, 0, 0, 0}), 1);
  EXPECT_NEAR(F[0], -P, 1e-4 * P);
  EXPECT_NEAR(F[6], P, 1e-4 * P);
}

// A skew two-rod frame under a general load: every rod is in equilibrium
// under its own end forces, in its own local axes.
TEST(RodEndForces, every_rod_is_in_equilibrium) {
  Rod r1;
  r1.degrees = {60, 30, 90, 150, 60, 90, 90, 90, 0};  // in the XY plane, z' = Z
  r1.codes = test::cantilever_codes(1);
  Rod r2;
  r2.degrees = {90, 90, 0, 0, 90, 90, 90, 0, 90};  // along Z
  r2.l = 150.0f;
  r2.Iy = 35.0f;
  for (int k = 0; k < 12; ++k) r2.codes[k] = static_cast<std::int16_t>(k + 1);
  const Frame frame{12, {r1, r2}, {10, -20, 30, 400, -500, 600, -70, 80, 90, 1000, 0, -1200}};
  FrameModel m = test::make_model(frame);
  ASSERT_EQ(test::assemble_and_solve(m), 0);
  for (int L = 1; L <= 2; ++L) {
    const auto F = ROD_END_FORCES(m, L);
    const float l = m.RLEN[L - 1];
    float scale = 0.0f;
    for (float f : F) scale = std::max(scale, std::abs(f));
    const float tol = 1e-4f * scale;
    SCOPED_TRACE(L);
    EXPECT_NEAR(F[6], -F[0], tol);
    EXPECT_NEAR(F[7], -F[1], tol);
    EXPECT_NEAR(F[8], -F[2], tol);
    EXPECT_NEAR(F[9], -F[3], tol);
    EXPECT_NEAR(F[5] + F[11], l * F[1], tol);
    EXPECT_NEAR(F[4] + F[10], -l * F[2], tol);
    EXPECT_GT(scale, 1.0f);
  }
}

TEST(RodEndForces, rod_without_code_numbers_has_zero_forces) {
  Frame frame = cantilever({10, 20, 30, 40, 50, 60});
  frame.rods.push_back(Rod{});  // held at both ends
  const auto F = solved_forces(frame, 2);
  for (float f : F) EXPECT_EQ(f, 0.0f);
}

}  // namespace
}  // namespace frame
