// Thin-walled theory as the limit of thinning walls: the solver's values
// approach the thin-walled closed forms, the gap shrinking with the wall
// thickness t at the rate the theory's neglect implies.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "companion/section_engine/section_analysis.h"
#include "tests/section_engine/test_sections.h"

namespace companion::section_engine {
namespace {

// Two cells of centreline widths b1, b2 and height h, every wall t thick.
Section two_cell_box(double b1, double b2, double h, double t) {
  const double e = t / 2;
  return with_holes(polygon_loop({{-e, -e}, {b1 + b2 + e, -e}, {b1 + b2 + e, h + e}, {-e, h + e}}),
                    {polygon_loop({{e, e}, {b1 - e, e}, {b1 - e, h - e}, {e, h - e}}),
                     polygon_loop({{b1 + e, e}, {b1 + b2 - e, e}, {b1 + b2 - e, h - e}, {b1 + e, h - e}})});
}

struct LimitCase {
  const char* name;
  std::function<double(double t)> solved;  // the solver's value for walls t thick
  std::function<double(double t)> thin;    // the thin-walled closed form
  double bound_at_1;                       // |solved/thin - 1| at t = 1
  double rate;                             // the gap falls as t^rate
};

// I of height 200 and flanges 100 (outer), web and flanges t: the flanges'
// centrelines h_m = 200 - t apart, Iw = t b^3 h_m^2 / 24. The theory leaves
// out the walls' own warping across their thickness: a gap of order t^2.
double i_warping(double t) { return analyse_section(i_section(200, 100, t, t, 0)).solution.Iw; }
double i_warping_thin(double t) { return t * 1e6 * (200 - t) * (200 - t) / 24.0; }

// Channel 200 x 80 (outer), web back on y = 0, walls t: centreline b_m = 80 -
// t/2, h_m = 200 - t. The shear centre lies e = 3 b_m^2 t / (6 b_m t + h_m t)
// from the web's centreline, on the side away from the flanges, and
// Iw = t b_m^3 h_m^2 (3 b_m t + 2 h_m t) / (12 (6 b_m t + h_m t)).
double channel_centre(double t) { return analyse_section(channel(200, 80, t, t)).solution.shear_centre.y; }
double channel_centre_thin(double t) {
  const double b = 80 - t / 2, h = 200 - t;
  return t / 2 - 3 * b * b * t / (6 * b * t + h * t);
}
double channel_warping(double t) { return analyse_section(channel(200, 80, t, t)).solution.Iw; }
double channel_warping_thin(double t) {
  const double b = 80 - t / 2, h = 200 - t;
  return t * b * b * b * h * h * (3 * b * t + 2 * h * t) / (12 * (6 * b * t + h * t));
}

// Two cells 60 and 100 wide, 80 high (centrelines), walls t. Bredt-Batho: the
// shear flows q1, q2 (x_i = q_i / (G theta t)) make each cell's twist the
// member's:
//   x1 (2 b1 + 2h) - x2 h = 2 A1,  -x1 h + x2 (2 b2 + 2h) = 2 A2,  A_i = b_i h,
// and J = 2 t (x1 A1 + x2 A2). The theory takes the stress as uniform across
// each wall: a gap of order t.
double box_j(double t) { return analyse_section(two_cell_box(60, 100, 80, t)).solution.J; }
double box_j_thin(double t) {
  const double b1 = 60, b2 = 100, h = 80, a1 = b1 * h, a2 = b2 * h;
  const double m11 = 2 * b1 + 2 * h, m12 = -h, m22 = 2 * b2 + 2 * h, det = m11 * m22 - m12 * m12;
  const double x1 = (2 * a1 * m22 - m12 * 2 * a2) / det, x2 = (m11 * 2 * a2 - m12 * 2 * a1) / det;
  return 2 * t * (x1 * a1 + x2 * a2);
}

class ThinWalls : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ThinWalls, approach_the_thin_walled_closed_form) {
  const LimitCase& c = GetParam();
  const double gap_2 = std::abs(c.solved(2.0) / c.thin(2.0) - 1.0);
  const double gap_1 = std::abs(c.solved(1.0) / c.thin(1.0) - 1.0);
  EXPECT_LE(gap_1, c.bound_at_1);
  // Halving t divides the gap by about 2^rate.
  EXPECT_NEAR(std::log2(gap_2 / gap_1), c.rate, 0.35) << gap_2 << " then " << gap_1;
}

INSTANTIATE_TEST_SUITE_P(
    Sections, ThinWalls,
    ::testing::Values(LimitCase{"I_warping_constant", i_warping, i_warping_thin, 1e-4, 2.0},
                      LimitCase{"channel_shear_centre", channel_centre, channel_centre_thin, 2e-4, 2.0},
                      LimitCase{"channel_warping_constant", channel_warping, channel_warping_thin, 3e-4, 2.0},
                      LimitCase{"two_cell_box_torsion_constant", box_j, box_j_thin, 6e-3, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace companion::section_engine
