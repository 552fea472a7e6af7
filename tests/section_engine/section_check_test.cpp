#include "companion/section_engine/section_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "companion/section_engine/section_properties.h"
#include "tests/section_engine/test_sections.h"

namespace companion::section_engine {
namespace {

Loop square(double half) { return rectangle_loop(2 * half, 2 * half); }

struct Refusal {
  const char* name;
  Section section;
  const char* message;  // the start of the message, or all of it
};

Edge arc(Point from, Point centre) { return {from, Edge::Kind::circle_arc, centre, {}}; }
Edge line(Point from) { return {from, Edge::Kind::line, {}, {}}; }

// A tube of radii r_out, r_in cut open along +y by a slit of width w: the
// slit's faces z = +-w/2, then the outer arcs from the upper face round to
// the lower one, the inner arcs back.
Loop slit_tube(double r_out, double r_in, double w) {
  const double h = w / 2, yo = std::sqrt(r_out * r_out - h * h), yi = std::sqrt(r_in * r_in - h * h);
  return Loop{{line({yi, h}), arc({yo, h}, {0, 0}), arc({0, r_out}, {0, 0}), arc({-r_out, 0}, {0, 0}),
               arc({0, -r_out}, {0, 0}), line({yo, -h}), arc({yi, -h}, {0, 0}), arc({0, -r_in}, {0, 0}),
               arc({-r_in, 0}, {0, 0}), arc({0, r_in}, {0, 0})}};
}

std::vector<Refusal> refusals() {
  return {
      // The circle of radius 20 about (45, 0) reaches y = 65 > 50; its first
      // quarter meets the side y = 50 at z = sqrt(20^2 - 5^2) = 19.3649.
      {"hole crossing the outline", with_holes(square(50), {circle_loop({45, 0}, 20)}),
       "hole 1 touches or crosses the outline at (50, 19.3649)"},
      // Radius 20 about (30, 0) touches y = 50 at (50, 0).
      {"hole touching the outline", with_holes(square(50), {circle_loop({30, 0}, 20)}),
       "hole 1 touches or crosses the outline at (50, "},
      {"hole crossing a hole", with_holes(square(50), {circle_loop({-5, 0}, 10), circle_loop({5, 0}, 10)}),
       "hole 2 touches or crosses hole 1 at "},
      // Edge 2 (10,0)-(0,10) is (10 - 10s, 10s), edge 4 (12,10)-(0,0) is
      // (12 - 12r, 10 - 10r): they cross at r = 6/11, (60/11, 50/11).
      {"outline crossing itself", single(polygon_loop({{0, 0}, {10, 0}, {0, 10}, {12, 10}})),
       "the outline crosses itself: edges 2 and 4 meet at (5.45455, 4.54545)"},
      {"island inside a hole", Section{{Region{square(50), {square(30)}, {}}, Region{square(10), {}, {}}}},
       "region 2 lies inside hole 1 of region 1: an island inside a hole is not joined to the rest of the "
       "section"},
      {"second region apart", Section{{Region{square(10), {}, {}}, Region{circle_loop({50, 0}, 5), {}, {}}}},
       "region 2 lies apart from region 1: the section must be one piece"},
      {"repeated point", single(polygon_loop({{0, 0}, {10, 0}, {10, 0}, {10, 10}})),
       "the outline, edge 2 (from (10, 0)): it has zero length (its ends coincide)"},
      {"collinear points", single(polygon_loop({{0, 0}, {10, 0}, {20, 0}})), "the outline encloses no area"},
      {"zero radius", single(circle_loop({0, 0}, 0)),
       "the outline, edge 1 (from (0, 0)): its radius is zero"},
      {"one edge", single(polygon_loop({{0, 0}})),
       "the outline has 1 edge; a closed loop needs at least two"},
      // A half disc as one arc of pi.
      {"half-turn arc", single(Loop{{line({-10, 0}), arc({10, 0}, {0, 0})}}),
       "the outline, edge 2 (from (10, 0)): it turns half a turn or more about its centre"},
      {"arc ends off the circle", single(Loop{{arc({10, 0}, {0, 0}), line({0, 11})}}),
       "the outline, edge 1 (from (10, 0)): its ends lie at different distances from the centre (10 mm and "
       "11 mm)"},
      // Size 100: a wall under 0.01 mm is refused. Tube 100 with bore 99.99: wall 0.005.
      {"thin tube wall", with_holes(circle_loop({0, 0}, 50), {circle_loop({0, 0}, 49.995)}),
       "the wall between hole 1 and the outline is 0.005 mm thick at "},
      // An hourglass whose waist corners (5.0003, 5) and (4.9997, 5) are 0.0006
      // apart, size 10 (limit 0.001).
      {"thin waist", single(polygon_loop({{0, 0}, {10, 0}, {5.0003, 5}, {10, 10}, {0, 10}, {4.9997, 5}})),
       "the outline: edges 2 and 5 come within 0.0006 mm of each other at (5.0003, 5), a wall thinner than "
       "0.0001 of "
       "the section's size (10 mm)"},
      {"edge too short", single(polygon_loop({{0, 0}, {100, 0}, {100, 100}, {0.005, 100}, {0, 100}})),
       "the outline, edge 4 (from (0.005, 100)) is 0.005 mm long, shorter than 0.0001 of the section's size"},
      {"hole outside", with_holes(square(10), {circle_loop({40, 0}, 5)}), "hole 1 lies outside the outline"},
      // A slit tube (outer radius 50, inner 40) whose slit at +y is 0.006 wide:
      // the slit's two faces are a gap, not a wall.
      {"narrow slit", single(slit_tube(50, 40, 0.006)),
       "the outline: edges 1 and 6 come within 0.006 mm of each other at (40, 0.003), a gap narrower than"},
  };
}

class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, with_the_place_named) {
  try {
    check_section(GetParam().section);
    FAIL() << "taken";
  } catch (const GeometryError& e) {
    EXPECT_EQ(std::string(e.what()).substr(0, std::string(GetParam().message).size()), GetParam().message)
        << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Sections, Refused, ::testing::ValuesIn(refusals()), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

TEST(Check, a_hole_inside_another_hole_that_does_not_touch_it_is_named) {
  // Square hole of half-side 30 holding a circular hole of radius 10: no contact.
  try {
    check_section(with_holes(square(50), {square(30), circle_loop({0, 0}, 10)}));
    FAIL() << "taken";
  } catch (const GeometryError& e) {
    EXPECT_STREQ(e.what(), "hole 2 lies inside hole 1, in no material");
  }
}

TEST(Check, turns_the_outline_counter_clockwise_and_the_holes_clockwise) {
  const Loop cw_outer = reversed(square(50)), ccw_hole = circle_loop({0, 0}, 40);
  const CheckedSection c = check_section(with_holes(cw_outer, {ccw_hole}));
  EXPECT_GT(loop_area(c.section.regions[0].outer), 0);
  EXPECT_LT(loop_area(c.section.regions[0].holes[0]), 0);
  // The narrowest wall: from the hole (radius 40) to a side (50 from the centre).
  EXPECT_NEAR(c.thinnest, 10, 1e-9);
  EXPECT_EQ(c.size, 100);
}

// An I of web 5.6 and flanges 8.5: the web's faces are the narrowest gap; with
// root fillets the four inner corners are rounded (no sharp re-entrant
// corner), without them each is a sharp corner of 270 degrees.
TEST(Check, finds_the_thinnest_wall_and_the_sharp_reentrant_corners_of_an_i) {
  const CheckedSection rounded = check_section(i_section(200, 100, 5.6, 8.5, 12));
  EXPECT_NEAR(rounded.thinnest, 5.6, 1e-9);
  EXPECT_TRUE(rounded.reentrant_corners.empty());
  const CheckedSection sharp = check_section(i_section(200, 100, 5.6, 8.5, 0));
  ASSERT_EQ(sharp.reentrant_corners.size(), 4u);
  EXPECT_EQ(sharp.reentrant_corners[0].name, "corner 4 of the outline at (2.8, -91.5)");
  for (const ReentrantCorner& c : sharp.reentrant_corners) EXPECT_NEAR(c.interior_angle_deg, 270, 1e-9);
}

// Walls thicker than an eighth of the size count as that; nor do the
// neighbouring sides of a fine polygon (a 360-gon of radius 50, sides of
// 0.87 mm) count as walls.
TEST(Check, thinnest_wall_is_at_most_an_eighth_of_the_size) {
  std::vector<Point> points;
  for (int k = 0; k < 360; ++k)
    points.push_back({50 * std::cos(k * std::numbers::pi / 180), 50 * std::sin(k * std::numbers::pi / 180)});
  EXPECT_EQ(check_section(single(polygon_loop(points))).thinnest, 12.5);
  EXPECT_EQ(check_section(single(square(50))).thinnest, 12.5);
}

TEST(Check, a_square_hole_has_four_reentrant_corners_and_a_circle_none) {
  EXPECT_EQ(check_section(with_holes(square(50), {square(20)})).reentrant_corners.size(), 4u);
  EXPECT_TRUE(check_section(single(circle_loop({0, 0}, 5))).reentrant_corners.empty());
}

}  // namespace
}  // namespace companion::section_engine
