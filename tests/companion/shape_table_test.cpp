// The table of shapes: every row builds its section from as many dimensions
// as it names, and a name not in the table is refused with those that are.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "companion/error.h"
#include "companion/shapes/shape_table.h"

namespace companion {
namespace {

// Every row with dimensions of 100, 60, 6, 8, 5 mm in its own order; the
// exact areas where they are simple: a 100 x 60 rectangle, a circle of
// diameter 100, an ellipse of semi-axes 100 and 60, a triangle of side 100.
TEST(ShapeTable, every_row_builds_its_section_from_its_dimensions) {
  const std::vector<double> dims = {100, 60, 6, 8, 5};
  std::set<std::string> names;
  for (const ShapeKind& kind : shape_kinds()) {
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
}

TEST(ShapeTable, an_unknown_name_is_refused_with_the_names_there_are) {
  try {
    shape_named("rhs", "polygon");
    FAIL() << "found";
  } catch (const Refusal& e) {
    EXPECT_EQ(std::string(e.what()),
              "unknown shape 'rhs' (shapes: rect, circle, ellipse, triangle, I, channel, tee, angle, zed, "
              "polygon)");
  }
}

}  // namespace
}  // namespace companion
