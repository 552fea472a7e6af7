// section-mesh on hostile input, the real program in a folder of its own:
// geometry scripts that would run commands, write, read or merge files;
// polygon, script and mesh files far beyond what a deck can hold; sections
// too slender for the solver; a mesher past its time limit. Each is refused
// with exit status 1 and its reason, and the folder keeps exactly the files
// the test put there, with their bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "companion/decks/torsion_deck.h"
#include "tests/run_child.h"

namespace section_mesh {
namespace {

using testutil::ChildResult;
using testutil::ScratchDir;

using Files = std::map<std::string, std::string>;  // name -> bytes

Files files_in(const ScratchDir& dir) {
  Files files;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    files[e.path().filename().string()] = dir.read(e.path().filename().string());
  return files;
}

struct HostileCase {
  const char* name;
  Files files;                    // the folder before the run
  std::vector<std::string> args;  // the command line
  std::string message;            // standard error, whole
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, is_refused_and_the_folder_keeps_its_files) {
  const ScratchDir dir;
  for (const auto& [name, bytes] : GetParam().files) dir.write(name, bytes);
  const ChildResult r = testutil::run_child(SECTION_MESH_EXE, GetParam().args, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, GetParam().message);
  EXPECT_EQ(files_in(dir), GetParam().files);
}

const std::string kSquare =
    "Point(1) = {0,0,0}; Point(2) = {10,0,0}; Point(3) = {10,10,0}; Point(4) = {0,10,0};\n"
    "Line(1) = {1,2}; Line(2) = {2,3}; Line(3) = {3,4}; Line(4) = {4,1};\n"
    "Curve Loop(1) = {1,2,3,4}; Plane Surface(1) = {1};\n";

const std::string kNotAllowed =
    "\" is not allowed: a geometry script may only use variables, lists, arithmetic, math functions, Point, "
    "Line, Circle, Ellipse, Spline, BSpline, Curve Loop, Plane Surface, Physical groups, Characteristic "
    "Length, MeshSize and For loops\n";

std::string refused(const std::string& file, int line, const std::string& word) {
  return "section-mesh: " + file + " line " + std::to_string(line) + ": \"" + word + kNotAllowed;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, HostileInput,
    ::testing::Values(
        HostileCase{"a_shell_command", {{"s.geo", kSquare + "System \"touch owned\";\n"}}, {"geo", "s.geo"},
                    refused("s.geo", 4, "System")},
        HostileCase{"a_file_written",
                    {{"s.geo", kSquare + "Printf(\"x\") > \"FILE\";\n"}},
                    {"geo", "s.geo"},
                    refused("s.geo", 4, "Printf")},
        HostileCase{"a_file_appended_to",
                    {{"s.geo", kSquare + "Printf(\"x\") >> \"log.txt\";\n"}, {"log.txt", "kept\n"}},
                    {"geo", "s.geo"},
                    refused("s.geo", 4, "Printf")},
        HostileCase{"a_macro_called_that_writes",
                    {{"s.geo", kSquare + "Macro w\nPrintf(\"x\") > \"FILE\";\nReturn\nCall w;\n"}},
                    {"geo", "s.geo"},
                    refused("s.geo", 4, "Macro")},
        HostileCase{"another_file_merged",
                    {{"s.geo", kSquare + "MergeWithBoundingBox \"other.geo\";\n"},
                     {"other.geo", "System \"touch owned\";\n"}},
                    {"geo", "s.geo"},
                    refused("s.geo", 4, "MergeWithBoundingBox")},
        HostileCase{"the_environment_read",
                    {{"s.geo", "h = GetEnv(\"HOME\");\n" + kSquare}},
                    {"geo", "s.geo"},
                    refused("s.geo", 1, "GetEnv")},
        HostileCase{"a_loop_of_3e8_steps",
                    {{"s.geo", "x = 0;\nFor i In {1:3e8}\nx += i;\nEndFor\n"}},
                    {"geo", "s.geo"},
                    "section-mesh: s.geo line 2: the For loop would run 300000000 times; a script may run at "
                    "most 10000 loop iterations in all\n"},
        HostileCase{"two_million_points_on_two_curves",
                    {{"s.geo", kSquare + "Transfinite Curve {1,3} = 2000000;\n"}},
                    {"geo", "s.geo"},
                    refused("s.geo", 4, "Transfinite")}),
    [](const auto& info) { return std::string(info.param.name); });

// Format 2 with a header of a million nodes (the rest cut), format 4 with
// two million elements in its second count, format 4 binary (counts as
// 8-byte integers after the section's line), a file past 4 MiB, and a
// script named as a mesh file.
std::string binary_41_header(unsigned long long nodes) {
  std::string s = "$MeshFormat\n4.1 1 8\n";
  const int one = 1;
  s.append(reinterpret_cast<const char*>(&one), sizeof one);
  s += "\n$EndMeshFormat\n$Nodes\n";
  for (unsigned long long v : {1ULL, nodes, 1ULL, nodes}) s.append(reinterpret_cast<const char*>(&v), 8);
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    MeshFiles, HostileInput,
    ::testing::Values(
        HostileCase{"a_million_nodes_announced",
                    {{"m.msh", "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n1000000\n1 0 0 0\n"}},
                    {"msh", "m.msh"},
                    "section-mesh: m.msh: the file announces 1000000 nodes ($Nodes); section-mesh reads mesh "
                    "files of at most 2000 nodes and 2000 elements, for a deck of at most 500 nodes and 500 "
                    "triangles\n"},
        HostileCase{"two_million_elements_announced_in_format_4",
                    {{"m.msh",
                      "$MeshFormat\n4.1 0 8\n$EndMeshFormat\n$Nodes\n1 3 1 3\n2 1 0 3\n1\n2\n3\n0 0 0\n1 0 0\n"
                      "0 1 0\n$EndNodes\n$Elements\n1 2000000 1 2000000\n"}},
                    {"msh", "m.msh"},
                    "section-mesh: m.msh: the file announces 2000000 elements ($Elements); section-mesh reads "
                    "mesh files of at most 2000 nodes and 2000 elements, for a deck of at most 500 nodes and "
                    "500 triangles\n"},
        HostileCase{"a_million_nodes_announced_in_binary",
                    {{"m.msh", binary_41_header(1000000)}},
                    {"msh", "m.msh"},
                    "section-mesh: m.msh: the file announces 1000000 nodes ($Nodes); section-mesh reads mesh "
                    "files of at most 2000 nodes and 2000 elements, for a deck of at most 500 nodes and 500 "
                    "triangles\n"},
        HostileCase{"a_file_past_4_mib",
                    {{"m.msh", "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Comments\n" + std::string(5 << 20, 'x')}},
                    {"msh", "m.msh"},
                    "section-mesh: m.msh: the file is larger than 4 MiB; section-mesh reads mesh files of at "
                    "most that, for a deck of at most 500 nodes and 500 triangles\n"},
        HostileCase{"a_script_named_as_a_mesh_file",
                    {{"m.msh", kSquare + "System \"touch owned\";\n"}},
                    {"msh", "m.msh"},
                    "section-mesh: m.msh: not a mesh file: it does not start with $MeshFormat\n"},
        // Damaged files within the bounds go to gmsh, whose message names
        // the user's file (gmsh read it from a memory file of its own).
        HostileCase{"nodes_cut_short",
                    {{"m.msh", "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n3\n1 0 0 0\n"}},
                    {"msh", "m.msh"},
                    "section-mesh: m.msh: Error loading 'm.msh'\n"},
        HostileCase{"an_element_naming_a_node_not_there",
                    {{"m.msh", "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n"
                               "$EndNodes\n$Elements\n1\n1 2 2 0 1 1 2 9\n$EndElements\n"}},
                    {"msh", "m.msh"},
                    "section-mesh: m.msh: Wrong node index 9\n"},
        HostileCase{"elements_cut_short",
                    {{"m.msh", "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n"
                               "$EndNodes\n$Elements\n2\n1 2 2 0 1 1 2 3\n"}},
                    {"msh", "m.msh"},
                    "section-mesh: m.msh: Error loading 'm.msh'\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// 501 points on a circle of 100 mm; a million lines "0 0" (4 MB).
std::string circle_points(int n) {
  std::ostringstream s;
  for (int i = 0; i < n; ++i) s << 100 * std::cos(2 * M_PI * i / n) << ' ' << 100 * std::sin(2 * M_PI * i / n) << '\n';
  return s.str();
}

std::string repeated(const std::string& line, int times) {
  std::string s;
  s.reserve(line.size() * times);
  for (int i = 0; i < times; ++i) s += line;
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, HostileInput,
    ::testing::Values(
        HostileCase{"501_points",
                    {{"p.txt", circle_points(501)}},
                    {"polygon", "p.txt"},
                    "section-mesh: p.txt line 501: more than 500 points; every point of the outline becomes a "
                    "contour node, and the solver holds 500\n"},
        HostileCase{"a_million_points",
                    {{"p.txt", repeated("0 0\n", 1000000)}},
                    {"polygon", "p.txt"},
                    "section-mesh: p.txt: the file is larger than 1 MiB; an outline of at most 500 points takes "
                    "far less\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A strip 100 m long and 1 um thick reaches 50 000 mm from the origin, where
// 32-bit reals are 2^(15 - 23) = 0.00390625 mm apart: 5e7 times its
// thickness. A strip 0.1 mm wide standing 50 000 mm out: 500001 times.
INSTANTIATE_TEST_SUITE_P(
    Slender, HostileInput,
    ::testing::Values(
        HostileCase{"a_strip_of_100_m_by_1_um",
                    {},
                    {"rect", "100000", "0.001"},
                    "section-mesh: the section reaches 50000 mm from the origin and its thinnest part is 0.001 "
                    "mm, 5e+07 times as far as thin; at most 100000, since the solver's 32-bit reals hold a "
                    "coordinate of 50000 mm only to 0.00390625 mm\n"},
        HostileCase{"a_thin_strip_far_out",
                    {{"strip.txt", "50000 0\n50000.1 0\n50000.1 100\n50000 100\n"}},
                    {"polygon", "strip.txt"},
                    "section-mesh: the section reaches 50000.1 mm from the origin and its thinnest part is 0.1 "
                    "mm, 500001 times as far as thin; at most 100000, since the solver's 32-bit reals hold a "
                    "coordinate of 50000.1 mm only to 0.00390625 mm\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A comb: a back 200 x 5 mm and 40 teeth 1 mm wide and 50 mm long, 4 mm
// apart. A tooth resolved by nodes inside needs at least a strip of 2 x 2
// cells along its length of 50 mm, far more than 500 triangles for all 40;
// with fewer, every tooth is one triangle thick.
std::string comb() {
  std::ostringstream s;
  s << "0 0\n200 0\n200 5\n";
  for (int i = 0; i < 40; ++i) {
    const int x = 200 - 5 * i;
    s << x << " 55\n" << x - 1 << " 55\n" << x - 1 << " 5\n";
  }
  s << "0 5\n";
  return s.str();
}

INSTANTIATE_TEST_SUITE_P(
    Unresolved, HostileInput,
    ::testing::Values(HostileCase{"a_comb_of_forty_teeth",
                                  {{"comb.txt", comb()}},
                                  {"polygon", "comb.txt"},
                                  "section-mesh: no mesh of at most 500 triangles resolves the section: its thin "
                                  "parts stay one triangle thick, with no node inside where the stress function "
                                  "could rise above zero\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A limit of a microsecond has passed before gmsh is first called: it takes
// longer than that to start.
INSTANTIATE_TEST_SUITE_P(
    TimeLimit, HostileInput,
    ::testing::Values(
        HostileCase{"a_shape",
                    {{"VORLP1.DAT", "old deck\n"}},
                    {"--time-limit", "0.000001", "rect", "30", "30"},
                    "section-mesh: the mesher ran past the time limit of 1e-06 s (--time-limit sets it)\n"},
        HostileCase{"a_script",
                    {{"s.geo", kSquare}},
                    {"--time-limit", "0.000001", "geo", "s.geo"},
                    "section-mesh: the mesher ran past the time limit of 1e-06 s (--time-limit sets it)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// gmsh runs NAME.opt after it opens NAME; the checked script and the mesh
// file reach gmsh as bytes of their own, so the options file beside them
// never runs.
TEST(HostileNeighbours, an_options_file_beside_the_input_is_never_run) {
  const std::string square_msh =
      "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n5\n1 5 5 0\n2 0 0 0\n3 10 0 0\n4 10 10 0\n5 0 10 0\n"
      "$EndNodes\n$Elements\n4\n1 2 2 0 1 2 3 1\n2 2 2 0 1 3 4 1\n3 2 2 0 1 4 5 1\n4 2 2 0 1 5 2 1\n"
      "$EndElements\n";
  for (const auto& [name, bytes, shape] : {std::tuple{"s.geo", kSquare, "geo"}, {"s.msh", square_msh, "msh"}}) {
    const ScratchDir dir;
    dir.write(name, bytes);
    dir.write(std::string(name) + ".opt", "System \"touch owned\";\n");
    const ChildResult r = testutil::run_child(SECTION_MESH_EXE, {shape, name}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(dir.exists("VORLP1.DAT")) << name;
    EXPECT_FALSE(dir.exists("owned")) << name;
  }
}

// The strip 100 m by 1 mm, which gmsh alone would mesh with 230 000
// triangles, is made of a graded grid at once. Saint-Venant for b/t = 1e5:
// J = b t^3 / 3 (1 - 0.630 t / b) = 33333.1 mm^4; the grid's linear
// triangles give about 2 % less, as they do for every long strip.
TEST(HostileShapes, a_long_strip_within_range_is_meshed_by_a_grid) {
  const ScratchDir dir;
  const ChildResult r = testutil::run_child(SECTION_MESH_EXE, {"rect", "100000", "1"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const ChildResult t = testutil::run_child(TORSION_EXE, {}, dir.path(), "1 1\n0\n");
  ASSERT_EQ(t.status, 0) << t.err;
  const std::string report = dir.read("VORLP1.RES");
  const std::size_t unit = report.find("M**4");
  ASSERT_NE(unit, std::string::npos);
  const std::size_t equals = report.rfind('=', unit);
  const double j = std::stod(report.substr(equals + 1, unit - equals - 1)) * 1e12;
  EXPECT_GT(j, 0.97 * 33333.1);
  EXPECT_LT(j, 33333.1);
}

}  // namespace
}  // namespace section_mesh
