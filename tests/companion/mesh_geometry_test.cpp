#include "companion/mesh_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "companion/p1_torsion.h"

namespace companion {
namespace {

// 10 mm square, corners 0-3, centre 4.
Deck square() {
  Deck d;
  d.nodes = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}};
  d.triangles = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};
  d.contour = {0, 1, 2, 3};
  return d;
}

// A 3 x 3 frame of unit cells with the middle cell missing: outer corners
// (0,0)-(3,3), hole (1,1)-(2,2). Nodes on a 4 x 4 grid, index = 4 j + i.
Deck frame_with_hole() {
  Deck d;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) d.nodes.push_back({double(i), double(j)});
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1) continue;
      const int a = 4 * j + i, b = a + 1, c = a + 5, dd = a + 4;
      d.triangles.push_back({a, b, c});
      d.triangles.push_back({a, c, dd});
    }
  d.contour = {0, 1, 2, 3, 7, 11, 15, 14, 13, 12, 8, 4};
  return d;
}

TEST(MeshGeometry, signed_area_is_positive_counter_clockwise) {
  // Triangle (0,0) (10,0) (0,10): A = 50.
  EXPECT_DOUBLE_EQ(signed_area({0, 0}, {10, 0}, {0, 10}), 50.0);
  EXPECT_DOUBLE_EQ(signed_area({0, 0}, {0, 10}, {10, 0}), -50.0);
  EXPECT_DOUBLE_EQ(signed_area({0, 0}, {5, 5}, {10, 10}), 0.0);
  EXPECT_DOUBLE_EQ(mesh_area(square()), 100.0);
}

TEST(MeshGeometry, the_square_has_one_counter_clockwise_loop_of_its_corners) {
  const auto loops = boundary_loops(square());
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_FALSE(loops[0].open);
  EXPECT_DOUBLE_EQ(loops[0].area, 100.0);
  auto nodes = loops[0].nodes;
  std::sort(nodes.begin(), nodes.end());
  EXPECT_EQ(nodes, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(boundary_edges(square()).size(), 4u);
  EXPECT_TRUE(unused_nodes(square()).empty());
}

TEST(MeshGeometry, a_hole_is_a_second_loop_running_clockwise) {
  const auto loops = boundary_loops(frame_with_hole());
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_DOUBLE_EQ(loops[0].area, 9.0);   // outer 3 x 3
  EXPECT_DOUBLE_EQ(loops[1].area, -1.0);  // hole 1 x 1, seen from the material
  EXPECT_EQ(loops[1].nodes.size(), 4u);
}

TEST(MeshGeometry, a_node_in_no_triangle_and_a_folded_edge_are_found) {
  Deck d = square();
  d.nodes.push_back({20, 20});
  d.triangles.push_back({0, 1, 4});  // edge 0-1 now in two triangles, 0-4 and 1-4 in three
  EXPECT_EQ(unused_nodes(d), std::vector<int>{5});
  EXPECT_EQ(overused_edges(d).size(), 2u);
}

// The square with its centre, solved by hand. Each triangle has 25 mm^2, so
// the centre's load is 4 x 25 x 2792.528 / 3 = 93084.26 N/m; its row reads
// 4 PHI5 - sum PHI_c = 93084.26 and each corner row 10000 PHI_c - PHI5 = 0,
// so PHI5 (4 - 4/10000) = 93084.26: PHI5 = 23273.39, PHI_c = 2.327339.
// TORQ = 4 x (PHI5 + 2 PHI_c) x 25e-6 x 2/3 = 1.551870 N m;
// TINERT = TORQ / (G theta) = 1.551870 / (8e10 x pi/180) = 1.111445e-9 m^4.
// Triangle 1 (nodes 1 2 5): b = (-5, 5, 0) mm, c = (-5, -5, 10) mm, so
// TXY = c.F / 2A = (-5 PHI_c - 5 PHI_c + 10 PHI5) / (2 x 25) x 1e-3 MPa.
TEST(P1Torsion, the_square_with_its_centre_solved_by_hand) {
  const TorsionSolution s = solve_torsion(square());
  EXPECT_NEAR(s.phi[4], 23273.39, 0.01);
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(s.phi[c], 2.327339, 1e-6);
  EXPECT_NEAR(s.torque, 1.551870, 1e-6);
  EXPECT_NEAR(s.j_m4, 1.111445e-9, 1e-15);
  const auto nodal = nodal_stresses(square(), s.phi);
  // TXY at node 1: mean of triangles 1 and 4 = 2.327106 MPa; TXZ = -2.327106.
  EXPECT_NEAR(nodal[0].txy, 2.327106, 1e-6);
  EXPECT_NEAR(nodal[0].txz, -2.327106, 1e-6);
  EXPECT_NEAR(nodal[4].txy, 0.0, 1e-9);
}

TEST(P1Torsion, a_clockwise_triangle_flips_its_stresses_but_not_the_torque) {
  Deck d = square();
  d.triangles[0] = {0, 4, 1};
  const TorsionSolution s = solve_torsion(d);
  EXPECT_NEAR(s.torque, 1.551870, 1e-6);
  const auto element = element_stresses(d, s.phi);
  const auto upright = element_stresses(square(), s.phi);
  EXPECT_NEAR(element[0].txy, -upright[0].txy, 1e-9);
  EXPECT_NEAR(element[0].txz, -upright[0].txz, 1e-9);
}

}  // namespace
}  // namespace companion
