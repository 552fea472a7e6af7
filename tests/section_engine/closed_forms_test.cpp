// The adaptive solver at its default tolerance (1e-4) against sections whose
// torsion constant, warping constant and shear areas are known in closed
// form (tests/section_engine/closed_forms.h derives each).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "companion/section_engine/section_analysis.h"
#include "tests/section_engine/closed_forms.h"
#include "tests/section_engine/test_sections.h"

namespace companion::section_engine {
namespace {

namespace cf = closed_form;
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

struct Case {
  const char* name;
  Section section;
  double nu;
  double J, Iw, Asy, Asz;  // NaN: no closed form
};

Loop scaled_ellipse(double a, double b) { return ellipse_loop({0, 0}, a, b, 0.0); }

std::vector<Case> cases() {
  return {
      // Force along y crosses the side of 20 (h = 10 along the force).
      {"rectangle 10 x 20", single(rectangle_loop(10, 20)), 0.3, cf::rectangle_j(10, 20),
       cf::rectangle_iw(10, 20), cf::rectangle_shear_area(20, 10, 0.3),
       cf::rectangle_shear_area(10, 20, 0.3)},
      {"square 10, nu 0", single(rectangle_loop(10, 10)), 0.0, cf::rectangle_j(10, 10),
       cf::rectangle_iw(10, 10), 100.0 * 5 / 6, 100.0 * 5 / 6},
      {"circle R 10", single(circle_loop({0, 0}, 10)), 0.3, cf::pi * 1e4 / 2, 0.0,
       cf::circle_shear_area(10, 0.3), cf::circle_shear_area(10, 0.3)},
      // J = pi (R^4 - r^4)/2
      {"tube 100 x 10", with_holes(circle_loop({0, 0}, 50), {circle_loop({0, 0}, 40)}), 0.3,
       cf::pi * (std::pow(50, 4) - std::pow(40, 4)) / 2, 0.0, kNone, kNone},
      {"ellipse 20 x 10", single(scaled_ellipse(20, 10)), 0.3, cf::ellipse_j(20, 10), cf::ellipse_iw(20, 10),
       kNone, kNone},
      {"ellipse 20 x 10 with a similar hole of 0.6",
       with_holes(scaled_ellipse(20, 10), {scaled_ellipse(12, 6)}), 0.3, cf::ellipse_j(20, 10, 0.6),
       cf::ellipse_iw(20, 10, 0.6), kNone, kNone},
      {"equilateral triangle 30",
       single(
           polygon_loop({{-15, -5 * std::sqrt(3.0)}, {15, -5 * std::sqrt(3.0)}, {0, 10 * std::sqrt(3.0)}})),
       0.3, cf::triangle_j(30), cf::triangle_iw(30), kNone, kNone},
  };
}

class ClosedForms : public ::testing::TestWithParam<Case> {};

TEST_P(ClosedForms, are_met_within_the_acceptance_bounds) {
  const Case& c = GetParam();
  AnalysisOptions options;
  options.nu = c.nu;
  const SectionAnalysis a = analyse_section(c.section, options);
  const WarpingSolution& s = a.solution;
  EXPECT_TRUE(a.converged);
  const double j_error = std::abs(s.J / c.J - 1.0);
  EXPECT_LE(j_error, 1e-4);
  // The estimate is not optimistic: the true error is at most twice it.
  EXPECT_LE(j_error, 2.0 * a.estimated.J);
  const double iw_scale = std::max(std::abs(c.Iw), warping_scale(s.J, s.integrals.Ip, s.integrals.area));
  EXPECT_LE(std::abs(s.Iw - c.Iw), 1e-3 * iw_scale) << s.Iw << " against " << c.Iw;
  // Every case is symmetric about both axes or threefold: the shear centre is
  // the centroid.
  EXPECT_LE(std::hypot(s.shear_centre.y - a.geometry.centroid.y, s.shear_centre.z - a.geometry.centroid.z),
            1e-3 * a.section.size);
  if (!std::isnan(c.Asy)) {
    EXPECT_LE(std::abs(s.Asy / c.Asy - 1.0), 1e-3) << s.Asy << " against " << c.Asy;
  }
  if (!std::isnan(c.Asz)) {
    EXPECT_LE(std::abs(s.Asz / c.Asz - 1.0), 1e-3) << s.Asz << " against " << c.Asz;
  }
}

INSTANTIATE_TEST_SUITE_P(Sections, ClosedForms, ::testing::ValuesIn(cases()), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// A circle's shear stress per unit torque is largest on its rim:
// tau/T = R / J = 2 / (pi R^3).
TEST(UnitTorqueStress, of_a_circle_is_largest_on_the_rim) {
  const SectionAnalysis a = analyse_section(single(circle_loop({0, 0}, 10)));
  EXPECT_NEAR(a.stress.largest, 2.0 / (cf::pi * 1000), 1e-4 * 2.0 / (cf::pi * 1000));
  EXPECT_NEAR(std::hypot(a.stress.at.y, a.stress.at.z), 10, 1e-9);
  EXPECT_FALSE(a.stress.at_sharp_corner);
}

}  // namespace
}  // namespace companion::section_engine
