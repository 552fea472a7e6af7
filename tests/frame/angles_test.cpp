#include <gtest/gtest.h>

#include "frame/angles.h"
#include "frame_fixture.h"

namespace frame {
namespace {

struct AngleCase {
  float degrees;
  float cosine;
};

// The conversion constant lies below pi, so a right angle keeps a small
// positive cosine instead of the float nearest to cos(pi/2) (-4.37E-08).
TEST(DegreesToRadians, cosine_is_taken_of_the_stored_single_precision_radians) {
  const AngleCase cases[] = {
      {0.0f, 1.0f}, {180.0f, -1.0f}, {90.0f, 7.5497901e-08f}, {60.0f, 0.50000006f}, {270.0f, 1.19248806e-08f},
  };
  for (const auto& c : cases) {
    FrameModel m;
    m.NROD = 1;
    for (int j = 1; j <= 9; ++j) m.angle(j, 1) = c.degrees;
    convert_rod_angles(m, 1);
    EXPECT_EQ(m.dcos(5, 1), c.cosine) << c.degrees << " degrees";
  }
}

TEST(DegreesToRadians, right_angle_is_exactly_the_single_precision_value) {
  FrameModel m;
  m.NROD = 1;
  m.angle(2, 1) = 90.0f;
  convert_rod_angles(m, 1);
  EXPECT_EQ(m.dcos(2, 1), 7.5497901e-08f);
  EXPECT_EQ(m.dcos(1, 1), 1.0f);
  // 90 x 3.1415925 / 180 rounds to the float just below the float nearest pi/2.
  EXPECT_EQ(m.angle(2, 1), 1.57079625f);
  EXPECT_LT(m.angle(2, 1), 1.5707963705062866f);
}

TEST(DegreesToRadians, multiplies_before_dividing) {
  // 60 x pi' / 180 with one rounding: either other order gives another float.
  const float degrees = 60.0f;
  EXPECT_EQ(degrees_to_radians(degrees), 1.04719746f);
  EXPECT_NE(degrees_to_radians(degrees), degrees * (3.1415925f / 180.0f));
  EXPECT_NE(degrees_to_radians(degrees), degrees / 180.0f * 3.1415925f);
}

// Rounding the product to single precision before the division gives
// another float for about a quarter of all angles, 40 degrees among them.
TEST(DegreesToRadians, rounds_only_the_quotient_to_single_precision) {
  const AngleCase cases[] = {{10.0f, 0.98480773f}, {40.0f, 0.766044438f}, {-359.98f, 0.99999994f}};
  const float radians[] = {0.17453292f, 0.69813168f, -6.28283596f};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const float exact = static_cast<float>(static_cast<double>(cases[i].degrees) * 3.1415925f / 180.0);
    EXPECT_EQ(degrees_to_radians(cases[i].degrees), exact) << cases[i].degrees << " degrees";
    EXPECT_EQ(degrees_to_radians(cases[i].degrees), radians[i]) << cases[i].degrees << " degrees";
    FrameModel m;
    m.NROD = 1;
    for (int j = 1; j <= 9; ++j) m.angle(j, 1) = cases[i].degrees;
    convert_rod_angles(m, 1);
    EXPECT_EQ(m.dcos(1, 1), cases[i].cosine) << cases[i].degrees << " degrees";
  }
}

}  // namespace
}  // namespace frame
