// The mesher adapter: six-node triangles on the true curves, holes, the time
// limit, silence, and mesh files read back.
#include "companion/section_engine/gmsh_adapter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

#include "companion/section_engine/elements.h"
#include "companion/section_engine/isolated_call.h"
#include "companion/section_engine/mesh_analysis.h"
#include "companion/section_engine/section_check.h"
#include "companion/section_engine/section_properties.h"
#include "tests/run_child.h"
#include "tests/section_engine/test_sections.h"

namespace companion::section_engine {
namespace {

// A turned ellipse (a = 30, b = 18, 0.5 rad) with a round hole of radius 6
// about (8, 3).
Region ellipse_with_hole() {
  return check_section(with_holes(ellipse_loop({0, 0}, 30, 18, 0.5), {circle_loop({8, 3}, 6)}))
      .section.regions[0];
}

// How far p lies off the ellipse or the circle, whichever is nearer.
double off_the_curves(const Point& p) {
  const double c = std::cos(0.5), s = std::sin(0.5);
  const double x = c * p.y + s * p.z, w = -s * p.y + c * p.z;
  const double on_ellipse = std::abs(std::sqrt(x * x / 900 + w * w / 324) - 1) * 18;
  const double on_circle = std::abs(std::hypot(p.y - 8, p.z - 3) - 6);
  return std::min(on_ellipse, on_circle);
}

TEST(MeshRegion, puts_every_boundary_node_edge_nodes_included_on_the_true_curves) {
  const Mesh mesh = mesh_region(ellipse_with_hole(), {2, 3.0, {}, 60});
  ASSERT_EQ(mesh.order, 2);
  const std::vector<BoundaryEdge> edges = boundary_edges(mesh);
  ASSERT_GT(edges.size(), 40u);
  for (const BoundaryEdge& e : edges) {
    EXPECT_LT(off_the_curves(mesh.nodes[e.from]), 1e-12);
    EXPECT_LT(off_the_curves(mesh.nodes[e.middle]), 1e-12);
  }
  check_mesh(mesh);
}

TEST(MeshRegion, gives_the_same_mesh_for_the_same_request) {
  const MeshRequest request{2, 4.0, [](double y, double) { return 2.0 + 0.1 * std::abs(y); }, 60};
  const Mesh a = mesh_region(ellipse_with_hole(), request), b = mesh_region(ellipse_with_hole(), request);
  EXPECT_EQ(a.nodes, b.nodes);
  EXPECT_EQ(a.elements, b.elements);
}

TEST(MeshRegion, follows_the_size_field) {
  const Mesh coarse = mesh_region(ellipse_with_hole(), {1, 4.0, {}, 60});
  const Mesh fine = mesh_region(ellipse_with_hole(), {1, 4.0, [](double, double) { return 1.0; }, 60});
  // Elements of a quarter the side: about sixteen times as many.
  const double ratio = static_cast<double>(fine.elements.size()) / coarse.elements.size();
  EXPECT_GT(ratio, 10);
  EXPECT_LT(ratio, 24);
}

TEST(MeshRegion, that_runs_past_its_time_limit_is_ended_and_says_so) {
  const Region square = check_section(single(rectangle_loop(100, 100))).section.regions[0];
  try {
    mesh_region(square, {2, 0.02, {}, 0.2});
    FAIL() << "meshed";
  } catch (const TimeLimitError& e) {
    EXPECT_STREQ(e.what(), "the mesher ran past the time limit of 0.2 s");
  }
}

// Writes a gmsh mesh file of format 2.2 with the given nodes (id y z) and
// triangles (gmsh type and node ids).
std::string msh_file(const std::vector<Point>& nodes, int type,
                     const std::vector<std::vector<int>>& elements) {
  std::string s = "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n" + std::to_string(nodes.size()) + "\n";
  for (std::size_t i = 0; i < nodes.size(); ++i)
    s += std::to_string(i + 1) + " " + std::to_string(nodes[i].y) + " " + std::to_string(nodes[i].z) + " 0\n";
  s += "$EndNodes\n$Elements\n" + std::to_string(elements.size()) + "\n";
  for (std::size_t e = 0; e < elements.size(); ++e) {
    s += std::to_string(e + 1) + " " + std::to_string(type) + " 2 0 1";
    for (int n : elements[e]) s += " " + std::to_string(n);
    s += "\n";
  }
  return s + "$EndElements\n";
}

double mesh_area(const Mesh& mesh) {
  double area = 0;
  for (int e = 0; e < static_cast<int>(mesh.elements.size()); ++e)
    for (const QuadraturePoint& q : triangle_rule())
      area += map_point(element_nodes(mesh, e, {0, 0}), mesh.order, q.xi, q.eta, q.w).dA;
  return area;
}

// The 3 x 3 frame of unit cells without its middle one: area 8, a hole.
// Nodes on a 4 x 4 grid (id = 4 j + i + 1), two triangles per cell, the first
// of each listed clockwise.
std::string frame_msh() {
  std::vector<Point> nodes;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) nodes.push_back({double(i), double(j)});
  std::vector<std::vector<int>> triangles;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1) continue;
      const int a = 4 * j + i + 1;
      triangles.push_back({a, a + 5, a + 1});
      triangles.push_back({a, a + 5, a + 4});
    }
  return msh_file(nodes, 2, triangles);
}

TEST(ReadMshFile, takes_three_node_triangles_around_a_hole_and_turns_them_counter_clockwise) {
  const testutil::ScratchDir dir;
  dir.write("frame.msh", frame_msh());
  const Mesh mesh = read_msh_file((dir / "frame.msh").string());
  EXPECT_EQ(mesh.order, 1);
  EXPECT_EQ(mesh.nodes.size(), 16u);
  EXPECT_EQ(mesh.elements.size(), 16u);
  EXPECT_NEAR(mesh_area(mesh), 8.0, 1e-12);
  // Outer boundary 12 edges, the hole's 4.
  EXPECT_EQ(boundary_edges(mesh).size(), 16u);
}

// The frame's boundary as a section: 3 x 3 less the middle cell, so
// A = 8 and I = (3^4 - 1)/12 about its centre on both axes; its mesh solved as
// it is.
TEST(ReadMshFile, gives_a_mesh_whose_boundary_and_solution_follow) {
  const testutil::ScratchDir dir;
  dir.write("frame.msh", frame_msh());
  const Mesh mesh = read_msh_file((dir / "frame.msh").string());
  const Section boundary = boundary_section(mesh);
  ASSERT_EQ(boundary.regions[0].holes.size(), 1u);
  const GeometricProperties g = geometric_properties(boundary);
  EXPECT_NEAR(g.area, 8, 1e-12);
  EXPECT_NEAR(g.Iy, 80.0 / 12, 1e-12);
  EXPECT_NEAR(g.Iz, 80.0 / 12, 1e-12);
  const MeshAnalysis a = analyse_mesh(mesh, 0.3);
  EXPECT_NEAR(a.solution.integrals.area, 8, 1e-12);
  EXPECT_GT(a.solution.J, 0);
  EXPECT_GT(a.estimated_J, 0);
}

// One six-node quarter disc of radius 3, its edge node on the arc:
// area R^2/2 + (2/3)(sqrt 2 - 1) R^2 (elements_test derives it).
TEST(ReadMshFile, takes_six_node_triangles_with_curved_sides) {
  const testutil::ScratchDir dir;
  const double r = 3, s = r / std::sqrt(2.0);
  dir.write("quarter.msh",
            msh_file({{0, 0}, {r, 0}, {0, r}, {r / 2, 0}, {s, s}, {0, r / 2}}, 9, {{1, 2, 3, 4, 5, 6}}));
  const Mesh mesh = read_msh_file((dir / "quarter.msh").string());
  EXPECT_EQ(mesh.order, 2);
  EXPECT_NEAR(mesh_area(mesh), r * r / 2 + 2.0 / 3 * (std::sqrt(2.0) - 1) * r * r, 1e-5);
}

struct BadFile {
  const char* name;
  std::string content;
  const char* message_end;
};

class ReadMshRefuses : public ::testing::TestWithParam<BadFile> {};

TEST_P(ReadMshRefuses, naming_the_file) {
  const testutil::ScratchDir dir;
  dir.write(GetParam().name, GetParam().content);
  const std::string path = (dir / GetParam().name).string();
  try {
    read_msh_file(path);
    FAIL() << "read";
  } catch (const MeshError& e) {
    const std::string m = e.what();
    EXPECT_EQ(m.substr(0, path.size()), path) << m;
    EXPECT_NE(m.find(GetParam().message_end), std::string::npos) << m;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadMshRefuses,
    ::testing::Values(BadFile{"quad.msh", msh_file({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 3, {{1, 2, 3, 4}}),
                              "; one kind of triangle, of three or six nodes, can be used"},
                      BadFile{"lines.msh", msh_file({{0, 0}, {1, 0}}, 1, {{1, 2}}), ": holds no triangles"},
                      BadFile{"flat.msh", msh_file({{0, 0}, {1, 0}, {2, 0}}, 2, {{1, 2, 3}}),
                              ": element 1 is turned inside out or has no area"},
                      BadFile{"mesh.txt", "", ": a mesh file must be named *.msh"},
                      BadFile{"script.msh", "Point(1) = {0, 0, 0};\n",
                              ": is not a gmsh mesh file (it must start with $MeshFormat)"},
                      // Format 4 gives the blocks first, then the nodes: 9e6
                      // nodes is past the engine's 4e6.
                      BadFile{"nodes4.msh", "$MeshFormat\n4.1 0 8\n$EndMeshFormat\n$Nodes\n1 9000000 1 9000000\n",
                              ": the file announces 9000000 nodes ($Nodes); the engine reads mesh files of at most"},
                      BadFile{"elements2.msh",
                              "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n0\n$EndNodes\n$Elements\n99999999\n",
                              ": the file announces 99999999 elements ($Elements); the engine reads"},
                      // 500 nodes cannot fit in the 64 bytes of this file
                      // (12 + 8 + 15 + 7 + 4 + 8 + 10 bytes, line ends
                      // included).
                      BadFile{"short.msh", "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n500\n1 0 0 0\n$EndNodes\n",
                              ": the file announces 500 nodes ($Nodes) but holds only 64 bytes"},
                      BadFile{"garbled.msh", "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\nmany\n",
                              ": the count after $Nodes is not a number"}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// A script named *.msh is not handed to gmsh, which would run its commands.
TEST(ReadMshFile, never_runs_a_script_named_like_a_mesh_file) {
  const testutil::ScratchDir dir;
  const std::string marker = (dir / "ran").string();
  dir.write("commands.msh", "SystemCall \"touch " + marker + "\";\n");
  EXPECT_THROW(read_msh_file((dir / "commands.msh").string()), MeshError);
  EXPECT_FALSE(dir.exists("ran"));
}

// gmsh's own messages on a broken file stay out of the console; the error
// reaches the caller instead.
TEST(ReadMshFile, keeps_gmsh_quiet_on_a_broken_file) {
  const testutil::ScratchDir dir;
  dir.write("broken.msh", "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n3\n1 0 0\n");
  dir.write("console.txt", "");
  const int console = ::open((dir / "console.txt").c_str(), O_WRONLY);
  const int saved_out = ::dup(1), saved_err = ::dup(2);
  ::dup2(console, 1);
  ::dup2(console, 2);
  bool refused = false;
  try {
    read_msh_file((dir / "broken.msh").string());
  } catch (const MeshError&) {
    refused = true;
  }
  ::dup2(saved_out, 1);
  ::dup2(saved_err, 2);
  ::close(saved_out);
  ::close(saved_err);
  ::close(console);
  EXPECT_TRUE(refused);
  EXPECT_EQ(dir.read("console.txt"), "");
}

}  // namespace
}  // namespace companion::section_engine
