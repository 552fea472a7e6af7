// What moving a section must not change, and where symmetry puts the shear
// centre.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "companion/section_engine/section_analysis.h"
#include "tests/section_engine/test_sections.h"

namespace companion::section_engine {
namespace {

struct MotionCase {
  const char* name;
  Motion motion;
};

class Moved : public ::testing::TestWithParam<MotionCase> {};

// Turned by theta, the centroidal tensor [Iz Iyz; Iyz Iy] (int y^2, int yz;
// int yz, int z^2) becomes R [Iz Iyz; Iyz Iy] R':
//   Iz' = c^2 Iz - 2 s c Iyz + s^2 Iy,  Iy' = s^2 Iz + 2 s c Iyz + c^2 Iy,
//   Iyz' = s c (Iz - Iy) + (c^2 - s^2) Iyz;
// the centroid and the shear centre move as points; J and Iw stay.
TEST_P(Moved, section_keeps_j_and_iw_and_turns_its_moments_as_a_tensor) {
  const Motion& m = GetParam().motion;
  const SectionAnalysis a = analyse_section(holed_angle());
  const SectionAnalysis b = analyse_section(moved(holed_angle(), m));
  const GeometricProperties &g = a.geometry, &h = b.geometry;
  const double c = std::cos(m.theta), s = std::sin(m.theta), scale = g.Iy + g.Iz;
  EXPECT_NEAR(h.area, g.area, 1e-12 * g.area);
  const Point centroid = m(g.centroid);
  EXPECT_NEAR(h.centroid.y, centroid.y, 1e-10 * a.section.size);
  EXPECT_NEAR(h.centroid.z, centroid.z, 1e-10 * a.section.size);
  EXPECT_NEAR(h.Iz, c * c * g.Iz - 2 * s * c * g.Iyz + s * s * g.Iy, 1e-11 * scale);
  EXPECT_NEAR(h.Iy, s * s * g.Iz + 2 * s * c * g.Iyz + c * c * g.Iy, 1e-11 * scale);
  EXPECT_NEAR(h.Iyz, s * c * (g.Iz - g.Iy) + (c * c - s * s) * g.Iyz, 1e-11 * scale);
  EXPECT_NEAR(h.I1, g.I1, 1e-11 * scale);
  EXPECT_NEAR(h.I2, g.I2, 1e-11 * scale);
  EXPECT_NEAR(b.solution.J / a.solution.J, 1.0, 1e-4);
  EXPECT_NEAR(b.solution.Iw / a.solution.Iw, 1.0, 1e-3);
  const Point centre = m(a.solution.shear_centre);
  EXPECT_NEAR(b.solution.shear_centre.y, centre.y, 1e-3 * a.section.size);
  EXPECT_NEAR(b.solution.shear_centre.z, centre.z, 1e-3 * a.section.size);
}

INSTANTIATE_TEST_SUITE_P(Motions, Moved,
                         ::testing::Values(MotionCase{"shifted", {0.0, {1000, -250}}},
                                           MotionCase{"turned_30_degrees", {std::numbers::pi / 6, {0, 0}}},
                                           MotionCase{"turned_and_shifted", {-1.3, {-40, 75}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A quarter turn carries the y axis onto z: the shear areas swap.
TEST(Moved, a_quarter_turn_swaps_the_shear_areas) {
  const SectionAnalysis a = analyse_section(holed_angle());
  const SectionAnalysis b = analyse_section(moved(holed_angle(), {std::numbers::pi / 2, {0, 0}}));
  EXPECT_NEAR(b.solution.Asy / a.solution.Asz, 1.0, 1e-3);
  EXPECT_NEAR(b.solution.Asz / a.solution.Asy, 1.0, 1e-3);
}

struct SymmetryCase {
  const char* name;
  Section section;
  // The shear centre lies on the line through the centroid along (dy, dz);
  // (0, 0): at the centroid itself.
  Point axis;
};

std::vector<SymmetryCase> symmetric_sections() {
  const double t = 8;
  return {
      // Mirror z -> -z: on the horizontal axis through the centroid.
      {"channel", channel(160, 70, 7.5, 11.5), {1, 0}},
      // Mirror y -> -y: on the vertical axis.
      {"tee",
       single(rounded_polygon_loop({{{-4, 0}},
                                    {{4, 0}},
                                    {{4, 92}, 6},
                                    {{50, 92}},
                                    {{50, 100}},
                                    {{-50, 100}},
                                    {{-50, 92}},
                                    {{-4, 92}, 6}})),
       {0, 1}},
      {"I with unequal flanges",
       single(polygon_loop({{-40, 0},
                            {40, 0},
                            {40, 10},
                            {3, 10},
                            {3, 190},
                            {60, 190},
                            {60, 200},
                            {-60, 200},
                            {-60, 190},
                            {-3, 190},
                            {-3, 10},
                            {-40, 10}})),
       {0, 1}},
      // Mirror in y = z: on the diagonal.
      {"equal angle", single(polygon_loop({{0, 0}, {80, 0}, {80, t}, {t, t}, {t, 80}, {0, 80}})), {1, 1}},
      // Point symmetry: at the centroid.
      {"zed",
       single(polygon_loop(
           {{-60, -100}, {4, -100}, {4, 92}, {60, 92}, {60, 100}, {-4, 100}, {-4, -92}, {-60, -92}})),
       {0, 0}},
      {"box with two holes",
       with_holes(rectangle_loop(120, 60), {polygon_loop({{-55, -25}, {-5, -25}, {-5, 25}, {-55, 25}}),
                                            polygon_loop({{5, -25}, {55, -25}, {55, 25}, {5, 25}})}),
       {0, 0}},
  };
}

class Symmetric : public ::testing::TestWithParam<SymmetryCase> {};

TEST_P(Symmetric, section_has_its_shear_centre_on_every_symmetry_axis) {
  const SymmetryCase& c = GetParam();
  const SectionAnalysis a = analyse_section(c.section);
  const Point d{a.solution.shear_centre.y - a.geometry.centroid.y,
                a.solution.shear_centre.z - a.geometry.centroid.z};
  // Off the axis: the component of d across it (all of d for a point).
  const double across = c.axis.y == 0 && c.axis.z == 0
                            ? std::hypot(d.y, d.z)
                            : std::abs(d.y * c.axis.z - d.z * c.axis.y) / std::hypot(c.axis.y, c.axis.z);
  EXPECT_LE(across, 1e-6 * a.section.size)
      << "shear centre (" << a.solution.shear_centre.y << ", " << a.solution.shear_centre.z << ")";
}

INSTANTIATE_TEST_SUITE_P(Sections, Symmetric, ::testing::ValuesIn(symmetric_sections()),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace companion::section_engine
