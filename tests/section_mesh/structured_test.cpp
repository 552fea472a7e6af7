// The graded grids and the node placement: meshes without cracks or overlaps
// that keep the section's area, and a placement that never lowers the
// torsion constant.
#include <gtest/gtest.h>

#include <cmath>

#include "section-mesh/deck_check.h"
#include "section-mesh/graded_grid.h"
#include "section-mesh/mesh_search.h"
#include "section-mesh/node_placement.h"
#include "companion/mesh_geometry.h"
#include "companion/p1_torsion.h"

namespace section_mesh {
namespace {

struct GridCase {
  const char* name;
  RawMesh mesh;
  double area;  // of the outline, by hand
};

// A crack between blocks (nodes not shared) would show as a second boundary
// loop or a hole; an overlap as a folded edge or a clockwise triangle.
TEST(GradedGrids, are_conforming_meshes_of_the_whole_outline) {
  const std::vector<Point> l_shape{{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 40}, {0, 40}};
  const std::vector<Point> tee{{-4, 0}, {4, 0}, {4, 50}, {40, 50}, {40, 60}, {-40, 60}, {-40, 50}, {-4, 50}};
  const double s = 40, h = s * std::sqrt(3.0) / 2;
  const GridCase cases[] = {
      {"rectangle", graded_rectangle(30, 20, 7, 6, 0.5, 0.8), 600},
      {"rectangle_odd_counts", graded_rectangle(30, 20, 5, 3, 0.2, 0.2), 600},
      {"triangle", graded_convex_polygon({{-s / 2, -h / 3}, {s / 2, -h / 3}, {0, 2 * h / 3}}, 4, 0.6),
       s * h / 2},
      {"L", graded_rectilinear(l_shape, rectilinear_layout(l_shape), {3, 5}, {3, 5}, 0.5), 700},
      {"tee", graded_rectilinear(tee, rectilinear_layout(tee), {4, 2, 4}, {6, 2}, 0.5), 8 * 50 + 80 * 10},
  };
  for (const GridCase& c : cases) {
    const PreparedDeck p = prepare_deck(c.mesh);
    const DeckFindings f = check_deck(p.deck, Capacity{});
    EXPECT_TRUE(f.clean()) << c.name;
    EXPECT_EQ(f.holes + f.separate_parts, 0) << c.name;
    EXPECT_NEAR(companion::mesh_area(p.deck), c.area, 1e-6 * c.area) << c.name;
  }
}

TEST(GradedGrids, a_slanted_side_gives_no_rectilinear_layout) {
  EXPECT_TRUE(rectilinear_layout({{0, 0}, {10, 0}, {0, 10}}).ys.empty());
}

// Counts per block: 2 triangles a cell; the L's three blocks hold
// 3x3 + 5x3 + 3x5 cells.
TEST(GradedGrids, triangle_counts_follow_the_cells) {
  const std::vector<Point> l_shape{{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 40}, {0, 40}};
  EXPECT_EQ(graded_rectilinear(l_shape, rectilinear_layout(l_shape), {3, 5}, {3, 5}, 0.5).triangles.size(),
            2u * (9 + 15 + 15));
  EXPECT_EQ(graded_rectangle(30, 20, 7, 6, 0.5, 0.5).triangles.size(), 2u * 42);
}

// Placement moves interior nodes and slides side nodes along their side: the
// area stays exactly, the corners stay, every triangle stays counter-clockwise,
// and the constant does not fall (each sweep lowers the energy).
TEST(NodePlacement, raises_the_constant_and_keeps_the_outline) {
  const PreparedDeck p = prepare_deck(graded_rectangle(30, 30, 8, 8, 0.0, 0.0));
  const double before = companion::solve_torsion(p.deck).j_mm4();
  const PlacementResult r = optimise_node_placement(p.deck, 30, 0.0);
  EXPECT_GT(r.j_mm4, before);
  EXPECT_NEAR(r.j_mm4, companion::solve_torsion(r.deck).j_mm4(), 1e-9 * r.j_mm4);
  EXPECT_NEAR(companion::mesh_area(r.deck), 900.0, 1e-9);
  EXPECT_TRUE(check_deck(r.deck, Capacity{}).clean());
  for (int n = 0; n < p.deck.nnode(); ++n) {
    const Point& a = p.deck.nodes[n];
    if (std::abs(a.y) == 15 && std::abs(a.z) == 15) {
      EXPECT_EQ(r.deck.nodes[n], a);  // a corner
    }
    if (std::abs(a.y) == 15) {
      EXPECT_EQ(r.deck.nodes[n].y, a.y);  // on a side along Z
    }
    if (std::abs(a.z) == 15) {
      EXPECT_EQ(r.deck.nodes[n].z, a.z);  // on a side along Y
    }
  }
  // Still below the exact 0.140577 x 30^4: linear triangles cannot reach it.
  EXPECT_LT(r.j_mm4, 0.140577 * std::pow(30.0, 4));
}

}  // namespace
}  // namespace section_mesh
