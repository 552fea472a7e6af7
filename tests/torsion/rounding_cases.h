// The three places where the two torsion builds round differently, each on a
// fixture where the difference shows in the last bits (or in the node of the
// maximum). Included by the test suites of both builds: each checks that its
// build follows its own rule and that the fixture tells the rules apart.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "band/band.h"
#include "square_fixture.h"
#include "torsion/assemble.h"
#include "torsion/stress.h"
#include "torsion/tri_coef.h"
#include "torsion/variant.h"

namespace torsion::testing {

using Extended = long double;

// KE(1,1) = (b1 b1 + c1 c1) / (4|A|), b1 = z2 - z3, c1 = y3 - y2, with the
// products formed by the rule of one build.
inline float ke11_by_rule(const TorsionModel& m, float area, bool round_differences_first) {
  const Extended b1 = static_cast<Extended>(m.z(2)) - m.z(3);
  const Extended c1 = static_cast<Extended>(m.y(3)) - m.y(2);
  auto square = [&](Extended d) {
    const float rounded = static_cast<float>(d);
    return round_differences_first ? static_cast<float>(static_cast<Extended>(rounded) * rounded)
                                   : static_cast<float>(rounded * d);
  };
  return static_cast<float>((static_cast<Extended>(square(b1)) + square(c1)) * 0.25L / area);
}

TEST(RoundingDifference, products_of_coordinate_differences) {
  const TorsionModel m = model_of({{0, 67.238f}, {97.599f, 0}, {14.272f, 32.531f}}, {1, 2, 3}, {1});
  const TriCoef coef = TRI_COEF(m, 1, 1, 1, [](std::int32_t) {});
  const float full = ke11_by_rule(m, coef.AREA, true);
  const float report_only = ke11_by_rule(m, coef.AREA, false);
  ASSERT_NE(full, report_only);
  EXPECT_EQ(coef.KE, variant::report_only ? report_only : full);
}

TEST(RoundingDifference, element_load_added_per_node) {
  // Node 1 receives the loads of both triangles of the quadrilateral.
  const TorsionModel m = model_of({{0, 0}, {7.7f, 0}, {22.8f, 78}, {0, 31.8f}}, {1, 2, 3, 1, 3, 4}, {1});
  std::vector<float> GK(band::band_size(4, 2)), PHI(4);
  ASSEMBLE_TRI(m, 2, static_cast<std::int32_t>(GK.size()), GK.data(), PHI.data(), [](std::int32_t) {});
  auto exact_load = [&](int e) {
    return static_cast<Extended>(TRI_COEF(m, 1, 1, e, [](std::int32_t) {}).AREA) * kLoadConstant / 3.0L;
  };
  const float full = static_cast<float>(exact_load(1)) + static_cast<float>(exact_load(2));
  const float report_only = static_cast<float>(static_cast<float>(exact_load(1)) + exact_load(2));
  ASSERT_NE(full, report_only);
  EXPECT_EQ(PHI[0], variant::report_only ? report_only : full);
}

TEST(RoundingDifference, resultants_equal_only_in_32_bits_pick_different_nodes) {
  // |(5, 1E-4)| = 5.000000001 and |(3, 4)| = 5 round to the same 32-bit value.
  const float TXY[] = {5.0f, 3.0f}, TXZ[] = {1.0E-4f, 4.0f};
  const MaxStress max = find_max_stress(2, TXY, TXZ);
  EXPECT_EQ(max.TAUMAX, 5.0f);
  EXPECT_EQ(max.IMAX, variant::report_only ? 2 : 1);
}

}  // namespace torsion::testing
