// The deformed member shape against closed forms of beam deflection.
#include <gtest/gtest.h>

#include "frame-model/draw/deflected_shape.h"

namespace frame_model {
namespace {

const Axes ALONG_X{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}};
const Axes ALONG_Y{{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}};

struct Case {
  const char* name;
  Axes axes;
  std::array<double, 12> u;  // global end displacements
  MemberBending bending;
  double length;
  double xi;      // where along the member
  Vec3 expected;  // displacement of that point (scale 1), global
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

class DeflectedShape : public testing::TestWithParam<Case> {};

TEST_P(DeflectedShape, matches_the_closed_form) {
  const Case& c = GetParam();
  const auto points = deflected_member({0, 0, 0}, c.axes, c.length, c.u, c.bending, 1.0, 8);
  const std::size_t at = static_cast<std::size_t>(c.xi * 8 + 0.5);
  const Vec3 rest = {c.axes.row[0][0] * c.xi * c.length, c.axes.row[0][1] * c.xi * c.length,
                     c.axes.row[0][2] * c.xi * c.length};
  for (std::size_t k = 0; k < 3; ++k)
    EXPECT_NEAR(points[at][k] - rest[k], c.expected[k], 1e-9) << "component " << k;
}

// EI = 2.1E6 · 1840 = 3.864E9, q = -10, a = 300 (half of a span of 600).
constexpr double EI = 2.1e6 * 1840, q = -10;

INSTANTIATE_TEST_SUITE_P(Beams, DeflectedShape,
                         testing::Values(
                             // Tip load curve w(ξ) = w_tip (3ξ² - ξ³)/2 with θy = -dw/ds = 3·2/(2·200) at the
                             // tip: at ξ = 1/2, -2 · (3/4 - 1/8)/2 = -0.625.
                             Case{"cantilever_tip_load_cubic",
                                  ALONG_X,
                                  {0, 0, 0, 0, 0, 0, 0, 0, -2, 0, 0.015, 0},
                                  {},
                                  200,
                                  0.5,
                                  {0, 0, -0.625}},
                             // A rigid turn θz = 0.01 about the start: v = θ s, at ξ = 1/4 of 100: 0.25.
                             Case{"rigid_turn_stays_straight",
                                  ALONG_X,
                                  {0, 0, 0, 0, 0, 0.01, 0, 1.0, 0, 0, 0, 0.01},
                                  {},
                                  100,
                                  0.25,
                                  {0, 0.25, 0}},
                             // Half of a fixed-fixed span of 600 under q: the joint at midspan moves
                             // q L⁴/(384 EI) = -10·600⁴/(384·3.864E9) = -0.873447 and does not turn.
                             // The whole span's curve at x = 150, q x² (L - x)²/(24 EI) =
                             // -10 · 150² · 450² / (24 · 3.864E9) = -0.491314.
                             Case{"half_of_a_fixed_span_under_its_load",
                                  ALONG_X,
                                  {0, 0, 0, 0, 0, 0, 0, 0, q * 600.0 * 600 * 600 * 600 / (384 * EI), 0, 0, 0},
                                  {EI, EI, {0, 0, q}, false},
                                  300,
                                  0.5,
                                  {0, 0, q * 150.0 * 150 * 450 * 450 / (24 * EI)}},
                             // Hinged at both ends, ends held: the simply supported sag 5 q l⁴/(384 EI)
                             // at midspan, here along y' = -X for a member along Y (q along y' = +3).
                             Case{"pin_ended_member_sags_like_a_simple_span",
                                  ALONG_Y,
                                  {},
                                  {EI, EI, {0, 3, 0}, true},
                                  400,
                                  0.5,
                                  {-5 * 3 * 400.0 * 400 * 400 * 400 / (384 * EI), 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frame_model
