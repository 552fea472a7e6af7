#include <gtest/gtest.h>

#include "frame/angles.h"
#include "frame_fixture.h"

namespace frame {
namespace {

// radians = round32(degrees x 3.1415925 / 180) with the product and the
// quotient exact (one rounding); the cosine is cos of those stored radians,
// rounded to single precision. Expected values by a separate calculation in
// exact rational arithmetic; the other orders named in a comment give another
// float, so each row also shows that order is not used.
struct AngleCase {
  float degrees;
  float radians;
  float cosine;
};

TEST(DegreesToRadians, converts_by_one_rounding_of_the_quotient_and_takes_the_cosine_of_the_stored_value) {
  const AngleCase cases[] = {
      {0.0f, 0.0f, 1.0f},
      // 3.1415925 itself; degrees x (pi / 180) would give 3.14159274.
      {180.0f, 3.1415925f, -1.0f},
      // The float just below the float nearest pi/2 (1.57079637), so the cosine
      // is a small positive value, not the float nearest cos(pi/2) = -4.37E-08.
      {90.0f, 1.57079625f, 7.5497901e-08f},
      // degrees x (pi / 180) and degrees / 180 x pi both give 1.04719758.
      {60.0f, 1.04719746f, 0.50000006f},
      {270.0f, 4.71238899f, 1.19248806e-08f},
      // Rounding the product to single precision first gives 0.174532905.
      {10.0f, 0.17453292f, 0.98480773f},
      // ... and 0.698131621 here; about a quarter of all angles differ so.
      {40.0f, 0.69813168f, 0.766044438f},
      // ... and -6.28283644 here.
      {-359.98f, -6.28283596f, 0.99999994f},
  };
  for (const AngleCase& c : cases) {
    EXPECT_EQ(degrees_to_radians(c.degrees), c.radians) << c.degrees << " degrees";
    FrameModel m;
    m.NROD = 1;
    for (int j = 1; j <= 9; ++j) m.angle(j, 1) = c.degrees;
    convert_rod_angles(m, 1);
    for (int j = 1; j <= 9; ++j) {
      EXPECT_EQ(m.angle(j, 1), c.radians) << c.degrees << " degrees, angle " << j;
      EXPECT_EQ(m.dcos(j, 1), c.cosine) << c.degrees << " degrees, angle " << j;
    }
  }
}

}  // namespace
}  // namespace frame
