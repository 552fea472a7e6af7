/*
 * Checks the cross-section shapes against figures obtained independently of them: tabulated
 * torsion coefficients, areas worked by hand and exact refusal messages. Tables of cases feed
 * loops that label each failure with the case's name, so one wrong shape does not hide the others.
 * The last tests cover user polygons, first as points passed directly and then as text that must
 * keep its line numbers for error messages. Each test builds its own input, so their order does
 * not matter.
 */
#include "companion/shapes/shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "section-mesh/polygon_file.h"

namespace section_mesh {
namespace {

using namespace companion;

// Saint-Venant's coefficients beta in J = beta a c^3 (a >= c), as tabulated:
// 0.1406 for a square, 0.2287 for 2:1, 0.2633 for 3:1, 0.2808 for 4:1, and
// 1/3 (1 - 0.630 c/a) for a long strip.
TEST(ClosedForms, rectangle_series_matches_the_tabulated_coefficients) {
  // The tolerance is half a unit in the table's fourth decimal.
  EXPECT_NEAR(rectangle_torsion_constant(1, 1), 0.1406, 5e-5);
  EXPECT_NEAR(rectangle_torsion_constant(2, 1) / 2, 0.2287, 5e-5);
  // The longer side comes second here, yet the divisor is still a = 3 with c = 1: the result must
  // not depend on the order of the sides.
  EXPECT_NEAR(rectangle_torsion_constant(1, 3) / 3, 0.2633, 5e-5);
  EXPECT_NEAR(rectangle_torsion_constant(4, 1) / 4, 0.2808, 5e-5);
  EXPECT_NEAR(rectangle_torsion_constant(100, 1) / 100, (1 - 0.630 / 100) / 3, 5e-5);
}

struct AreaCase {
  const char* name;
  SectionGeometry geometry;
  double area;  // worked by hand
};

// Outline areas with the arcs: a fillet of radius r adds r^2 (1 - pi/4) at a
// re-entrant corner.
TEST(ShapeAreas, outline_encloses_the_area_worked_by_hand) {
  const double fillet = 1 - std::numbers::pi / 4;
  const AreaCase cases[] = {
      {"circle", circle(40), std::numbers::pi * 400},
      {"ellipse", ellipse(30, 15), std::numbers::pi * 30 * 15},
      {"triangle", equilateral_triangle(40), std::sqrt(3.0) / 4 * 1600},
      {"I sharp", i_section(200, 100, 5.6, 8.5, 0), 2 * 100 * 8.5 + (200 - 17) * 5.6},
      {"I filleted", i_section(200, 100, 5.6, 8.5, 12), 2 * 100 * 8.5 + (200 - 17) * 5.6 + 4 * 144 * fillet},
      {"channel", channel(100, 50, 6, 8, 9), 2 * 50 * 8 + 84 * 6 + 2 * 81 * fillet},
      {"tee", tee(60, 80, 8, 10, 5), 80 * 10 + 50 * 8 + 2 * 25 * fillet},
      {"angle", angle(50, 40, 5, 6), 50 * 5 + 35 * 5 + 36 * fillet},
      {"zed", zed(100, 40, 4), 2 * 40 * 4 + 92 * 4},
  };
  for (const AreaCase& c : cases)
    EXPECT_NEAR(outline_area(c.geometry.outline), c.area, 1e-4 * c.area) << c.name;
}

TEST(ShapeOutlines, profiles_run_counter_clockwise_and_mark_their_reentrant_corners) {
  const SectionGeometry sharp = i_section(200, 100, 5.6, 8.5, 0);
  // A positive signed area is what shows the counter-clockwise direction.
  EXPECT_GT(outline_area(sharp.outline), 0);
  EXPECT_EQ(sharp.reentrant_corners.size(), 4u);  // the four web-flange corners
  EXPECT_EQ(angle(50, 40, 5, 0).reentrant_corners.size(), 1u);
  EXPECT_TRUE(rectangle(3, 4).reentrant_corners.empty());
}

struct BadPolygon {
  const char* name;
  std::vector<Point> points;
  const char* message;
};

// Sides run from point i to point i + 1 (the last back to the first); the
// file lines are 1, 2, 3, ... here.
TEST(PolygonRefusals, names_the_line_and_the_fault) {
  // In the bow tie, side 4 from (10,10) back to (0,0) meets side 2 at (5,5); the message gives the
  // line where the later side starts and the number of the earlier one.
  const BadPolygon cases[] = {
      {"two_points",
       {{0, 0}, {1, 0}},
       "p.txt: the outline has 2 distinct points; a section needs at least three"},
      {"closing_point_only_repeats",
       {{0, 0}, {1, 0}, {0, 0}},
       "p.txt: the outline has 2 distinct points; a section needs at least three"},
      {"repeated_point",
       {{0, 0}, {4, 0}, {4, 0}, {0, 4}},
       "p.txt line 3: the point repeats the one before it (a side of zero length)"},
      {"bow_tie",
       {{0, 0}, {10, 0}, {0, 10}, {10, 10}},
       "p.txt line 4: the outline crosses itself at side 2 (sides run from one point to the next)"},
      {"folds_back", {{0, 0}, {10, 0}, {5, 0}, {5, 5}}, "p.txt line 2: the outline folds back on side 1"},
      // Side 3, from (10,10) on line 3 to (5,0), ends on side 1.
      {"touches_itself",
       {{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}},
       "p.txt line 3: the outline crosses itself at side 1 (sides run from one point to the next)"},
  };
  for (const BadPolygon& c : cases) {
    try {
      polygon(c.points, {}, "p.txt");
      // Reached only when no exception came; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << c.name << " accepted";
    } catch (const ShapeError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.name;
    }
  }
}

TEST(PolygonOutline, a_clockwise_outline_is_turned_and_keeps_its_area) {
  const SectionGeometry g = polygon({{0, 0}, {0, 10}, {40, 10}, {40, 0}}, {}, "p.txt");
  // Taken in the given order, the shoelace sum is -400, so a positive area needs the points
  // reversed.
  EXPECT_DOUBLE_EQ(g.area, 400.0);
  EXPECT_GT(outline_area(g.outline), 0);
}

TEST(PolygonFile, reads_pairs_with_comments_and_names_a_bad_line) {
  std::istringstream good("# an L\n0 0\n\n40 0  # corner\n40 10\n10 10\n10 40\n0 40\n");
  const PolygonPoints p = read_polygon(good, "L.txt");
  ASSERT_EQ(p.points.size(), 6u);
  EXPECT_EQ(p.lines.front(), 2);
  EXPECT_EQ(p.lines[1], 4);
  EXPECT_EQ(p.points[1], (Point{40, 0}));
  std::istringstream bad("0 0\n1 x\n");
  // EXPECT_THROW sees only the type, so the inner catch compares the message and then rethrows for
  // the outer check.
  EXPECT_THROW(
      {
        try {
          read_polygon(bad, "L.txt");
        } catch (const ShapeError& e) {
          EXPECT_STREQ(e.what(), "L.txt line 2: Z \"x\" is not a number");
          throw;
        }
      },
      ShapeError);
}

}  // namespace
}  // namespace section_mesh
