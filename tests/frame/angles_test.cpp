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
  // 60 x pi' is rounded once, then divided: either other order gives another float.
  const float degrees = 60.0f;
  const float expected = (degrees * 3.1415925f) / 180.0f;
  EXPECT_EQ(degrees_to_radians(degrees), expected);
  EXPECT_EQ(degrees_to_radians(degrees), 1.04719746f);
  EXPECT_NE(degrees_to_radians(degrees), degrees * (3.1415925f / 180.0f));
  EXPECT_NE(degrees_to_radians(degrees), degrees / 180.0f * 3.1415925f);
}

}  // namespace
}  // namespace frame
