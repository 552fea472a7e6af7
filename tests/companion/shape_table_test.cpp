// The table of shapes: every row builds its section from as many dimensions
// as it names, and a name not in the table is refused with those that are.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>

#include "companion/error.h"
#include "companion/shapes/shape_table.h"

namespace companion {
namespace {

// Every row with dimensions of 100, 60, 6, 8, 5 mm in its own order (a
// tube's wall second: 100, 6); the exact areas where they are simple: a
// 100 x 60 rectangle, a circle of diameter 100, an ellipse of semi-axes 100
// and 60, a triangle of side 100, a tube 100 x 6 (pi (50^2 - 44^2)).
TEST(ShapeTable, every_row_builds_its_section_from_its_dimensions) {
  std::set<std::string> names;
  for (const ShapeKind& kind : shape_kinds()) {
    const std::vector<double> dims =
        kind.name == std::string("chs") ? std::vector<double>{100, 6} : std::vector<double>{100, 60, 6, 8, 5};
    EXPECT_TRUE(names.insert(kind.name).second) << kind.name << " twice";
    EXPECT_LE(kind.optional, static_cast<int>(kind.dimensions.size())) << kind.name;
    const SectionGeometry g = kind.build(
        std::vector<double>(dims.begin(), dims.begin() + static_cast<long>(kind.dimensions.size())));
    EXPECT_GT(g.area, 0) << kind.name;
    EXPECT_FALSE(g.outline.edges.empty()) << kind.name;
  }
  EXPECT_DOUBLE_EQ(shape_named("rect").build({100, 60}).area, 6000);
  EXPECT_NEAR(shape_named("circle").build({100}).area, std::numbers::pi * 2500, 1e-9);
  EXPECT_NEAR(shape_named("ellipse").build({100, 60}).area, std::numbers::pi * 6000, 1e-9);
  EXPECT_NEAR(shape_named("triangle").build({100}).area, std::sqrt(3.0) / 4 * 10000, 1e-9);
  EXPECT_NEAR(shape_named("chs").build({100, 6}).area, std::numbers::pi * (2500 - 1936), 1e-9);
}

// Left-out radii take the row's defaults: an RHS's 2 T outside and T inside,
// an I's sharp root. RHS 100 x 60 x 5 with radii 10 and 5: the outer
// rectangle less four corners of (4 - pi) r^2 / 4 each, the inner 90 x 50
// likewise: 6000 - 85.84073 - (4500 - 21.46018) = 1435.61945 mm^2.
TEST(ShapeTable, left_out_dimensions_take_the_rows_defaults) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double rhs = (6000 - (4 - std::numbers::pi) * 100) - (4500 - (4 - std::numbers::pi) * 25);
  EXPECT_NEAR(shape_named("rhs").build({100, 60, 5, nan, nan}).area, rhs, 1e-6);
  EXPECT_NEAR(shape_named("rhs").build({100, 60, 5, 10, 5}).area, rhs, 1e-6);
  EXPECT_DOUBLE_EQ(shape_named("I").build({200, 100, 6, 10, nan}).area, 2 * 100 * 10 + 180 * 6);
}

TEST(ShapeTable, an_unknown_name_is_refused_with_the_names_there_are) {
  try {
    shape_named("hex", "polygon");
    FAIL() << "found";
  } catch (const Refusal& e) {
    EXPECT_EQ(std::string(e.what()),
              "unknown shape 'hex' (shapes: rect, circle, ellipse, triangle, I, channel, tee, angle, zed, "
              "chs, rhs, box, polygon)");
  }
}

}  // namespace
}  // namespace companion
