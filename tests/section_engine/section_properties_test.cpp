#include "companion/section_engine/section_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/section_engine/test_sections.h"

namespace companion::section_engine {
namespace {

using std::numbers::pi;

struct Expected {
  double area, yc, zc, Iy, Iz, Iyz;
  double ymin, ymax, zmin, zmax;
  double zp, yp, Wpl_y, Wpl_z;
};

struct Case {
  const char* name;
  Section section;
  Expected e;
};

// Rectangle B = 30 (y) x H = 50 (z), lower-left corner at (10, 20):
// A = BH, Iy = B H^3/12, Iz = H B^3/12, Wpl_y = B H^2/4, Wpl_z = H B^2/4.
Case rectangle() {
  return {"rectangle",
          single(polygon_loop({{10, 20}, {40, 20}, {40, 70}, {10, 70}})),
          {1500, 25, 45, 312500, 112500, 0, 10, 40, 20, 70, 45, 25, 18750, 11250}};
}

// Right triangle (0,0) (b,0) (0,h), b = 30, h = 60, given clockwise:
// A = bh/2 = 900, centroid (b/3, h/3), Iy = b h^3/36, Iz = h b^3/36,
// Iyz = -b^2 h^2/72 = -45000. The equal-area line z = zp leaves a similar
// triangle of half the area above: zp = h (1 - 1/sqrt 2); then
// Wpl_y = A h (2 - sqrt 2)/3 (the two halves' centroids, about zp), and
// likewise Wpl_z = A b (2 - sqrt 2)/3.
Case triangle() {
  const double r = 1.0 - 1.0 / std::sqrt(2.0), w = (2.0 - std::sqrt(2.0)) / 3.0;
  return {"right triangle",
          single(polygon_loop({{0, 0}, {0, 60}, {30, 0}})),
          {900, 10, 20, 180000, 45000, -45000, 0, 30, 0, 60, 60 * r, 30 * r, 900 * 60 * w, 900 * 30 * w}};
}

// L of two rectangles R1 = [0,60] x [0,10] (600 mm^2, centre (30,5)) and
// R2 = [0,10] x [10,40] (300 mm^2, centre (5,25)): yc = 65/3, zc = 35/3.
// Iy = 5000 + 600 (20/3)^2 + 22500 + 300 (40/3)^2 = 107500;
// Iz = 180000 + 600 (25/3)^2 + 2500 + 300 (50/3)^2 = 307500;
// Iyz = 600 (25/3)(-20/3) + 300 (-50/3)(40/3) = -100000.
// Area below z = c is 60 c up to c = 10: zp = 7.5;
// Wpl_y = 60 (7.5^2 + 2.5^2)/2 + 300 (25 - 7.5) = 7125.
// Area left of y = c is 400 + 10 (c - 10) beyond c = 10: yp = 15;
// Wpl_z = 300 (15 - 5) + 10 (15^2 + 45^2)/2 = 14250.
Case l_shape() {
  return {"L",
          single(polygon_loop({{0, 0}, {60, 0}, {60, 10}, {10, 10}, {10, 40}, {0, 40}})),
          {900, 65.0 / 3, 35.0 / 3, 107500, 307500, -100000, 0, 60, 0, 40, 7.5, 15, 7125, 14250}};
}

// Circle R = 10 about (3, -4): A = pi R^2, Iy = Iz = pi R^4/4, Wpl = 4 R^3/3
// (a half disc's first moment about its diameter is 2 R^3/3).
Case circle() {
  return {"circle",
          single(circle_loop({3, -4}, 10)),
          {pi * 100, 3, -4, pi * 1e4 / 4, pi * 1e4 / 4, 0, -7, 13, -14, 6, -4, 3, 4000.0 / 3, 4000.0 / 3}};
}

// Ellipse a = 20 (y), b = 10 (z): A = pi a b, Iy = pi a b^3/4,
// Iz = pi a^3 b/4, Wpl_y = 4 a b^2/3, Wpl_z = 4 a^2 b/3.
Case ellipse() {
  return {"ellipse",
          single(ellipse_loop({0, 0}, 20, 10, 0.0)),
          {pi * 200, 0, 0, pi * 20 * 1000 / 4, pi * 8000 * 10 / 4, 0, -20, 20, -10, 10, 0, 0,
           4.0 * 20 * 100 / 3, 4.0 * 400 * 10 / 3}};
}

// The same ellipse turned by phi = 30 degrees: with Ia = pi a^3 b/4 (about the
// minor axis) and Ib = pi a b^3/4 (about the major axis),
// Iz = cos^2 Ia + sin^2 Ib, Iy = sin^2 Ia + cos^2 Ib, Iyz = sin cos (Ia - Ib);
// extreme fibres ymax = sqrt(a^2 cos^2 + b^2 sin^2), zmax = sqrt(a^2 sin^2 +
// b^2 cos^2); the ellipse is the unit disc under a linear map whose z row has
// length zmax, so Wpl_y = (4/3) a b zmax, Wpl_z = (4/3) a b ymax.
Case turned_ellipse() {
  const double phi = pi / 6, c = std::cos(phi), s = std::sin(phi);
  const double ia = pi * 8000 * 10 / 4, ib = pi * 20 * 1000 / 4;
  const double ym = std::sqrt(400 * c * c + 100 * s * s), zm = std::sqrt(400 * s * s + 100 * c * c);
  return {"turned ellipse",
          single(ellipse_loop({0, 0}, 20, 10, phi)),
          {pi * 200, 0, 0, s * s * ia + c * c * ib, c * c * ia + s * s * ib, s * c * (ia - ib), -ym, ym, -zm,
           zm, 0, 0, 4.0 / 3 * 200 * zm, 4.0 / 3 * 200 * ym}};
}

// Square 100 with a central hole of radius 30: A = 100^2 - pi 30^2,
// I = 100^4/12 - pi 30^4/4, Wpl = 100^3/4 - 4 30^3/3.
Case holed_square() {
  const double i = 1e8 / 12 - pi * 810000 / 4, w = 1e6 / 4 - 4.0 * 27000 / 3;
  return {"square with a round hole",
          with_holes(polygon_loop({{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}), {circle_loop({0, 0}, 30)}),
          {1e4 - pi * 900, 0, 0, i, i, 0, -50, 50, -50, 50, 0, 0, w, w}};
}

class ExactProperties : public ::testing::TestWithParam<Case> {};

TEST_P(ExactProperties, match_the_closed_forms_to_rounding) {
  const Case& c = GetParam();
  const GeometricProperties g = geometric_properties(c.section);
  const Expected& e = c.e;
  const double length = std::sqrt(e.area), moment = e.area * e.area;
  auto near = [](double got, double want, double scale) { return std::abs(got - want) <= 1e-11 * scale; };
  EXPECT_PRED3(near, g.area, e.area, e.area);
  EXPECT_PRED3(near, g.centroid.y, e.yc, length);
  EXPECT_PRED3(near, g.centroid.z, e.zc, length);
  EXPECT_PRED3(near, g.Iy, e.Iy, moment);
  EXPECT_PRED3(near, g.Iz, e.Iz, moment);
  EXPECT_PRED3(near, g.Iyz, e.Iyz, moment);
  EXPECT_PRED3(near, g.ymin, e.ymin, length);
  EXPECT_PRED3(near, g.ymax, e.ymax, length);
  EXPECT_PRED3(near, g.zmin, e.zmin, length);
  EXPECT_PRED3(near, g.zmax, e.zmax, length);
  EXPECT_PRED3(near, g.plastic_axis_z, e.zp, length);
  EXPECT_PRED3(near, g.plastic_axis_y, e.yp, length);
  EXPECT_PRED3(near, g.Wpl_y, e.Wpl_y, e.area * length);
  EXPECT_PRED3(near, g.Wpl_z, e.Wpl_z, e.area * length);
  EXPECT_PRED3(near, g.Wel.y_plus, e.Iy / (e.zmax - e.zc), e.area * length);
  EXPECT_PRED3(near, g.Wel.y_minus, e.Iy / (e.zc - e.zmin), e.area * length);
  EXPECT_PRED3(near, g.Wel.z_plus, e.Iz / (e.ymax - e.yc), e.area * length);
  EXPECT_PRED3(near, g.Wel.z_minus, e.Iz / (e.yc - e.ymin), e.area * length);
}

INSTANTIATE_TEST_SUITE_P(Sections, ExactProperties,
                         ::testing::Values(rectangle(), triangle(), l_shape(), circle(), ellipse(),
                                           turned_ellipse(), holed_square()),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// The principal axes of the L above: I1,2 = (Iy + Iz)/2 +- sqrt(((Iy - Iz)/2)^2
// + Iyz^2) = 207500 +- sqrt(100000^2 + 100000^2); the axis of I1 makes
// atan2(-2 Iyz, Iy - Iz)/2 = atan2(200000, -200000)/2 = 67.5 degrees with y.
TEST(PrincipalAxes, of_the_l_follow_from_the_mohr_circle) {
  const GeometricProperties g = geometric_properties(l_shape().section);
  const double r = 100000 * std::sqrt(2.0);
  EXPECT_NEAR(g.I1, 207500 + r, 1e-9);
  EXPECT_NEAR(g.I2, 207500 - r, 1e-9);
  EXPECT_NEAR(g.principal_angle * 180 / pi, 67.5, 1e-12);
  EXPECT_NEAR(g.i1, std::sqrt((207500 + r) / 900), 1e-12);
}

}  // namespace
}  // namespace companion::section_engine
