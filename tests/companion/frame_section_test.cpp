// The frame section of a shape: the constants a frame member takes, about
// the principal axes nearer to the shape's y and z, in the model's length
// unit, and the turn of those axes; a shape as a model writes it, parsed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "companion/error.h"
#include "companion/shapes/frame_section.h"
#include "companion/shapes/shape_frame_section.h"

namespace companion {
namespace {

struct RectangleCase {
  const char* shape;
  double b, h;  // mm, b along y
  // Saint-Venant's series J = beta a c^3 (a >= c the sides), beta of a / c
  // (1 - 192/pi^5 (c/a) sum_{n odd} tanh(n pi a / 2c) / n^5) / 3: 0.140577
  // for 1 (the tables' 0.1406), 0.228682 for 2 (0.229).
  double beta;
  const char* unit;
  double mm;  // millimetres in the unit: lengths^2 and ^4 divide by its powers
};

std::ostream& operator<<(std::ostream& out, const RectangleCase& c) {
  return out << c.shape << " in " << c.unit;
}

class FrameRectangle : public testing::TestWithParam<RectangleCase> {};

// A = b h, Iy = b h^3 / 12, Iz = h b^3 / 12, Jt = beta a c^3, each divided by
// the unit's millimetres squared (A) or to the fourth; y and z are
// principal, so the turn is 0 whichever of Iy and Iz is the larger.
TEST_P(FrameRectangle, has_the_closed_forms_in_the_unit_and_no_turn) {
  const RectangleCase& c = GetParam();
  ShapeSections shapes;
  const FrameSection s = in_unit(shapes.of(c.shape).section, length_unit(c.unit));
  const double s2 = c.mm * c.mm, s4 = s2 * s2;
  const double a = std::max(c.b, c.h), thin = std::min(c.b, c.h);
  EXPECT_NEAR(s.A, c.b * c.h / s2, 1e-12 * s.A);
  EXPECT_NEAR(s.Iy, c.b * c.h * c.h * c.h / 12 / s4, 1e-12 * s.Iy);
  EXPECT_NEAR(s.Iz, c.h * c.b * c.b * c.b / 12 / s4, 1e-12 * s.Iz);
  EXPECT_NEAR(s.Jt, c.beta * a * thin * thin * thin / s4, 2e-5 * s.Jt);
  EXPECT_EQ(s.turn_degrees, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Units, FrameRectangle,
                         testing::Values(RectangleCase{"rect 100 200", 100, 200, 0.228682, "mm", 1},
                                         RectangleCase{"rect 100 200", 100, 200, 0.228682, "cm", 10},
                                         RectangleCase{"rect 100 200", 100, 200, 0.228682, "m", 1000},
                                         RectangleCase{"rect 200 100", 200, 100, 0.228682, "cm", 10},
                                         RectangleCase{"rect 50 50", 50, 50, 0.140577, "m", 1000}));

// The sharp equal angle 100 x 100 x 10 as two rectangles, the leg along y
// (y 0..100, z 0..10) and the one along z (y 0..10, z 10..100):
//   A = 1000 + 900, yc = zc = (1000 * 50 + 900 * 5) / A,
//   Iy = 100 10^3/12 + 1000 (5 - zc)^2 + 10 90^3/12 + 900 (55 - zc)^2 = Iz,
//   Iyz = 1000 (50 - yc)(5 - zc) + 900 (5 - yc)(55 - zc) < 0;
// with Iy = Iz, I1,2 = (Iy + Iz)/2 +- sqrt(((Iy - Iz)/2)^2 + Iyz^2) = Iy +- |Iyz|,
// the axis of I1 at atan2(-2 Iyz, 0) / 2 = 45 degrees from y.
TEST(FrameAngle, takes_the_principal_moments_and_turns_45_degrees) {
  const double A = 1900, c = (1000 * 50 + 900 * 5) / A;
  const double I = 100 * 1e3 / 12 + 1000 * (5 - c) * (5 - c) + 10 * 729e3 / 12 + 900 * (55 - c) * (55 - c);
  const double Iyz = 1000 * (50 - c) * (5 - c) + 900 * (5 - c) * (55 - c);
  ShapeSections shapes;
  const FrameSection s = shapes.of("angle 100 100 10").section;
  EXPECT_NEAR(s.A, A, 1e-9 * A);
  EXPECT_NEAR(s.Iy, I + std::abs(Iyz), 1e-9 * I);
  EXPECT_NEAR(s.Iz, I - std::abs(Iyz), 1e-9 * I);
  EXPECT_EQ(s.turn_degrees, 45.0);
  // in cm: the moments over 10^4, the turn a turn
  const FrameSection cm = in_unit(s, length_unit("cm"));
  EXPECT_NEAR(cm.Iy, (I + std::abs(Iyz)) / 1e4, 1e-9 * I / 1e4);
  EXPECT_EQ(cm.turn_degrees, 45.0);
}

struct MomentsCase {
  const char* name;
  double Iy, Iz, Iyz;
  double turn, Iy_principal, Iz_principal;  // by hand, beside each case
};

std::ostream& operator<<(std::ostream& out, const MomentsCase& c) { return out << c.name; }

class PrincipalAxes : public testing::TestWithParam<MomentsCase> {};

TEST_P(PrincipalAxes, y_prime_is_the_principal_axis_nearer_to_y) {
  const MomentsCase& c = GetParam();
  section_engine::GeometricProperties g;
  g.area = 1;
  g.Iy = c.Iy;
  g.Iz = c.Iz;
  g.Iyz = c.Iyz;
  const FrameSection s = frame_section(g, 0.5, 1e-6);
  EXPECT_NEAR(s.turn_degrees, c.turn, 1e-6);
  EXPECT_NEAR(s.Iy, c.Iy_principal, 1e-9);
  EXPECT_NEAR(s.Iz, c.Iz_principal, 1e-9);
  EXPECT_EQ(s.Jt, 0.5);
}

// With m = (Iy + Iz)/2, r = sqrt(((Iy - Iz)/2)^2 + Iyz^2), I1,2 = m +- r and
// the axis of I1 at theta = atan2(-2 Iyz, Iy - Iz) / 2 from y.
INSTANTIATE_TEST_SUITE_P(
    Moments, PrincipalAxes,
    testing::Values(
        // Iyz = 0: principal already, kept as they are even with Iz the larger
        MomentsCase{"principal_with_Iz_larger", 1, 3, 0, 0, 1, 3},
        // equal, Iyz > 0 (the angle mirrored): I1 = 2 + 1 at -45 degrees
        MomentsCase{"equal_moments_positive_product", 2, 2, 1, -45, 3, 1},
        // m = 2, r = sqrt(1 + 0.25) = 1.118033989; theta = (180 - atan(1/2)) / 2 =
        // 76.717474 degrees, beyond 45: y' is the axis of I2 at -13.282526
        MomentsCase{"strong_axis_nearer_to_z", 1, 3, -0.5, -13.282526, 2 - 1.118033989, 2 + 1.118033989},
        // m = 2, r = 1.118034; theta = atan(1/2) / 2 = 13.282526: y' the axis of I1
        MomentsCase{"strong_axis_nearer_to_y", 3, 1, -0.5, 13.282526, 2 + 1.118033989, 2 - 1.118033989}));

struct ShapeTextCase {
  const char* text;
  const char* message;  // what the refusal says
};

std::ostream& operator<<(std::ostream& out, const ShapeTextCase& c) { return out << c.text; }

class ShapeTextRefusal : public testing::TestWithParam<ShapeTextCase> {};

TEST_P(ShapeTextRefusal, names_the_fault) {
  try {
    parse_shape_text(GetParam().text);
    FAIL() << "accepted";
  } catch (const Refusal& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShapeTextRefusal,
    testing::Values(ShapeTextCase{"hexagon 10", "unknown shape 'hexagon' (shapes: rect, circle"},
                    ShapeTextCase{"rect 100", "rect takes 2 dimensions (rect B H, mm), not 1"},
                    ShapeTextCase{"I 200 100 5.6 8.5 12 3",
                                  "I takes 4 to 5 dimensions (I H B TW TF [R], mm), not 6"},
                    ShapeTextCase{"rect 100 2OO", "rect: \"2OO\" is not a number (rect B H, mm)"},
                    ShapeTextCase{"rect 100 inf", "rect: \"inf\" is not a number"}));

// The optional root radius left out comes as NaN, and the same shape
// written two ways is one shape.
TEST(ShapeText, fills_left_out_dimensions_and_writes_one_canonical_text) {
  const ShapeText a = parse_shape_text("I 200 100 5.6 8.5");
  ASSERT_EQ(a.dimensions.size(), 5u);
  EXPECT_TRUE(std::isnan(a.dimensions[4]));
  EXPECT_EQ(a.canonical, "I 200 100 5.6 8.5");
  EXPECT_EQ(parse_shape_text("  I 200.0 1e2   5.60 8.5 ").canonical, a.canonical);
}

}  // namespace
}  // namespace companion
