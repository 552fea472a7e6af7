// Mesh files and decks are solved on exactly their triangles: the mesh's
// size comes back as it is, the geometric properties are the boundary's,
// and the warping function's J is an upper bound of the exact one.
#include <gtest/gtest.h>

#include "tests/section_props/run_fixture.h"

namespace section_props {
namespace {

// The square 0..10 x 0..10 as two six-node triangles (gmsh type 9: the
// vertices, then the nodes on edges 0-1, 1-2, 2-0), written by hand, and as
// two three-node ones (type 2).
const char* const kSquareP2 =
    "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n9\n"
    "1 0 0 0\n2 10 0 0\n3 10 10 0\n4 0 10 0\n5 5 0 0\n6 10 5 0\n7 5 5 0\n8 5 10 0\n9 0 5 0\n$EndNodes\n"
    "$Elements\n2\n1 9 2 0 1 1 2 3 5 6 7\n2 9 2 0 1 1 3 4 7 8 9\n$EndElements\n";
const char* const kSquareP1 =
    "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n4\n1 0 0 0\n2 10 0 0\n3 10 10 0\n4 0 10 0\n$EndNodes\n"
    "$Elements\n2\n1 2 2 0 1 1 2 3\n2 2 2 0 1 1 3 4\n$EndElements\n";

// The square's own figures: A = 100, Iy = Iz = 10^4/12, centroid (5, 5);
// J = 0.1406 10^4 (Saint-Venant, a/b = 1), which any warping-function mesh
// exceeds.
TEST(MeshInputs, a_mesh_file_is_solved_on_exactly_its_triangles) {
  for (const auto& [text, order, nodes] : {std::tuple{kSquareP2, 2, 9}, std::tuple{kSquareP1, 1, 4}}) {
    const testutil::ScratchDir dir;
    dir.write("square.msh", text);
    const testutil::ChildResult run = testing::section_props(dir, {"msh", "square.msh", "--json", "o.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json p = nlohmann::json::parse(dir.read("o.json"));
    EXPECT_EQ(p["mesh"]["order"], order);
    EXPECT_EQ(p["mesh"]["nodes"], nodes);
    EXPECT_EQ(p["mesh"]["elements"], 2);
    EXPECT_NEAR(p["area_mm2"].get<double>(), 100, 1e-9);
    EXPECT_NEAR(p["Iy_mm4"].get<double>(), 1e4 / 12, 1e-9);
    EXPECT_NEAR(p["Iz_mm4"].get<double>(), 1e4 / 12, 1e-9);
    EXPECT_NEAR(p["centroid_mm"][0].get<double>(), 5, 1e-12);
    EXPECT_GT(p["torsion_constant_mm4"].get<double>(), 0.1406 * 1e4);
    EXPECT_TRUE(p["estimated_relative_error"]["Iw"].is_null());  // one mesh: no Iw estimate
  }
}

// A deck without --p1: six-node triangles on its vertices, whose J bounds
// the deck polygon's from above, as the stress function's (--p1) bounds it
// from below; the polygon inscribed in the circle of 40 mm has less J than
// the circle's pi 40^4 / 32 = 251327 mm^4, and on this mesh the upper bound
// is still below that.
TEST(MeshInputs, a_deck_is_solved_on_its_vertices) {
  const nlohmann::json p2 = testing::properties({"deck", std::string(EXAMPLES_DIR) + "/section-mesh/circle40/VORLP1.DAT"});
  const nlohmann::json p1 =
      testing::properties({"deck", std::string(EXAMPLES_DIR) + "/section-mesh/circle40/VORLP1.DAT", "--p1"});
  EXPECT_LT(p1["torsion_constant_mm4"].get<double>(), p2["torsion_constant_mm4"].get<double>());
  EXPECT_LT(p2["torsion_constant_mm4"].get<double>(), 251327.5);
  EXPECT_EQ(p2["mesh"]["order"], 2);
}

}  // namespace
}  // namespace section_props
