// section-mesh as a user runs it: decks that the solver takes, refusals that
// leave the directory as it was, and the check of existing decks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "companion/decks/torsion_deck.h"
#include "companion/mesh_geometry.h"
#include "section-mesh/deck_check.h"
#include "tests/run_child.h"

namespace section_mesh {
namespace {

using testutil::ChildResult;
using testutil::ScratchDir;

ChildResult section_mesh(const ScratchDir& dir, const std::vector<std::string>& args) {
  return testutil::run_child(SECTION_MESH_EXE, args, dir.path());
}

companion::Deck deck_in(const ScratchDir& dir, const std::string& name = "VORLP1.DAT") {
  return companion::read_deck_text(dir.read(name), name);
}

// The torsion constant from the solver's report, mm^4.
double torsion_constant_reported(const ScratchDir& dir) {
  const ChildResult r = testutil::run_child(TORSION_EXE, {}, dir.path(), "1 1\n0\n");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string report = dir.read("VORLP1.RES");
  // "MOM.ИHEPЦ.ПPИ KPУЧ= .111145E-08  M**4": the value between the '=' and "M**4".
  const std::size_t unit = report.find("M**4");
  const std::size_t equals = report.rfind('=', unit);
  EXPECT_NE(unit, std::string::npos);
  return std::stod(report.substr(equals + 1, unit - equals - 1)) * 1e12;
}

struct ShapeCase {
  const char* name;
  std::vector<std::string> args;
  double reference;  // closed form, mm^4
};

class ShapeDeck : public ::testing::TestWithParam<ShapeCase> {};

// The deck is clean (counter-clockwise, full contour, no unused node, within
// the capacities), the solver runs on it, and its torsion constant lies just
// below the closed form: linear triangles can only fall short of it, and the
// mesher's accuracy keeps the gap under 1 %.
TEST_P(ShapeDeck, is_clean_and_solves_close_below_the_closed_form) {
  const ScratchDir dir;
  const ChildResult r = section_mesh(dir, GetParam().args);
  ASSERT_EQ(r.status, 0) << r.err;
  const companion::Deck deck = deck_in(dir);
  const DeckFindings f = check_deck(deck, solver_capacity(false));
  EXPECT_TRUE(f.clean());
  EXPECT_LE(deck.ntri(), 500);
  const double j = torsion_constant_reported(dir);
  EXPECT_LT(j, GetParam().reference * 1.0001);
  EXPECT_GT(j, GetParam().reference * 0.99);
}

// Closed forms: Saint-Venant's series for the rectangle, 0.140577 a^4 for the
// square and 0.228682 a b^3 for the 2:1 rectangle (a = 2b); pi D^4/32;
// sqrt(3) s^4/80.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeDeck,
    ::testing::Values(ShapeCase{"square", {"rect", "30", "30"}, 0.140577 * std::pow(30.0, 4)},
                      ShapeCase{"rectangle_2_to_1", {"rect", "20", "40"}, 0.228682 * 40 * std::pow(20.0, 3)},
                      ShapeCase{"circle", {"circle", "40"}, M_PI* std::pow(40.0, 4) / 32},
                      ShapeCase{"triangle", {"triangle", "40"}, std::sqrt(3.0) * std::pow(40.0, 4) / 80}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refusal {
  const char* name;
  std::vector<std::string> args;
  const char* message;  // part of the message on standard error
};

class SectionRefusal : public ::testing::TestWithParam<Refusal> {};

// Exit 1, the reason on standard error, and an existing deck left as it was.
TEST_P(SectionRefusal, says_why_and_leaves_the_deck_alone) {
  const ScratchDir dir;
  dir.write("VORLP1.DAT", "old deck\n");
  // Sides 2, (10,0)-(0,10), and 4, (10,10)-(0,0), cross at (5,5).
  dir.write("bowtie.txt", "0 0\n10 0\n0 10\n10 10\n");
  dir.write("two.txt", "# only two points\n0 0\n10 0\n");
  // A strip 2000 mm long and 0.5 mm thick with slanted ends: no grid fits
  // its outline, and elements of 0.5 mm would need far more than 500
  // triangles: its 1000 mm^2 over sqrt(3)/4 x 0.5^2 mm^2 make 9237.6.
  dir.write("sliver.txt", "0 0\n2000 0\n2001 0.5\n1 0.5\n");
  dir.write("syntax.geo", "Point(1) = {0,0,0;\n");
  // A surface whose outline crosses itself: gmsh fails inside its parallel
  // meshing, and the failure must come back as a message, not end the process.
  dir.write("bowtie.geo",
            "Point(1) = {0,0,0}; Point(2) = {10,0,0}; Point(3) = {0,10,0}; Point(4) = {10,10,0};\n"
            "Line(1) = {1,2}; Line(2) = {2,3}; Line(3) = {3,4}; Line(4) = {4,1};\n"
            "Curve Loop(1) = {1,2,3,4}; Plane Surface(1) = {1};\n");
  dir.write(
      "huge.geo",
      "Point(1) = {0,0,0}; Point(2) = {1e300,0,0}; Point(3) = {1e300,1e300,0}; Point(4) = {0,1e300,0};\n"
      "Line(1) = {1,2}; Line(2) = {2,3}; Line(3) = {3,4}; Line(4) = {4,1};\n"
      "Curve Loop(1) = {1,2,3,4}; Plane Surface(1) = {1};\n");
  dir.write("tube.geo",
            "Point(1) = {-10,-10,0}; Point(2) = {10,-10,0}; Point(3) = {10,10,0}; Point(4) = {-10,10,0};\n"
            "Point(5) = {-5,-5,0}; Point(6) = {5,-5,0}; Point(7) = {5,5,0}; Point(8) = {-5,5,0};\n"
            "Line(1) = {1,2}; Line(2) = {2,3}; Line(3) = {3,4}; Line(4) = {4,1};\n"
            "Line(5) = {5,6}; Line(6) = {6,7}; Line(7) = {7,8}; Line(8) = {8,5};\n"
            "Curve Loop(1) = {1,2,3,4}; Curve Loop(2) = {5,6,7,8}; Plane Surface(1) = {1,2};\n");
  const ChildResult r = section_mesh(dir, GetParam().args);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_EQ(dir.read("VORLP1.DAT"), "old deck\n");
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 8) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, SectionRefusal,
    ::testing::Values(
        Refusal{"zero_width", {"rect", "0", "10"}, "rect: B must be a positive length in mm (got 0)"},
        Refusal{"negative_diameter", {"circle", "-4"}, "circle: D must be a positive length in mm (got -4)"},
        Refusal{"web_wider_than_flange", {"I", "200", "100", "120", "8"}, "I: TW + 2 R is not less than B"},
        Refusal{"crossing_outline",
                {"polygon", "bowtie.txt"},
                "bowtie.txt line 4: the outline crosses itself at side 2"},
        Refusal{"two_points",
                {"polygon", "two.txt"},
                "the outline has 2 distinct points; a section needs at least three"},
        Refusal{"hole",
                {"geo", "tube.geo"},
                "the section has 1 hole: the solver holds the stress function at zero"},
        Refusal{"too_thin_to_fit",
                {"polygon", "sliver.txt"},
                "section-mesh: the section needs about 9238 triangles with elements no larger than its thinnest "
                "part (0.5 mm); the solver holds at most 500\n"},
        Refusal{"missing_file", {"polygon", "nowhere.txt"}, "nowhere.txt: cannot be opened"},
        Refusal{"beyond_32_bit_reals",
                {"rect", "1e300", "10"},
                "rect: B = 1e+300 mm is outside 0.001 to 100000 mm"},
        Refusal{"script_syntax_error",
                {"geo", "syntax.geo"},
                "syntax.geo line 1: expected \",\" or \"}\" after the list item instead of \";\""},
        Refusal{"mesher_failure", {"geo", "bowtie.geo"}, "section-mesh: bowtie.geo: "},
        Refusal{"geometry_beyond_32_bit_reals",
                {"geo", "huge.geo"},
                "huge.geo: the geometry reaches beyond 100000 mm"},
        Refusal{"unknown_shape", {"hexagon", "3"}, "section-mesh: "},
        Refusal{"too_many_triangles_asked", {"--triangles", "900", "rect", "10", "10"}, "at most 500"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SectionMeshOutput, writes_the_named_deck_and_reports_the_band_before_and_after_renumbering) {
  const ScratchDir dir;
  const ChildResult r = section_mesh(dir, {"-o", "strip.dat", "--triangles", "200", "rect", "100", "10"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(dir.exists("VORLP1.DAT"));
  const companion::Deck deck = deck_in(dir, "strip.dat");
  EXPECT_LE(deck.ntri(), 220);
  EXPECT_GE(deck.ntri(), 180);
  int jh = 0, mesher_jh = 0;
  long mm = 0, mesher_mm = 0;
  const std::size_t at = r.out.find("band: ");
  ASSERT_NE(at, std::string::npos) << r.out;
  ASSERT_EQ(std::sscanf(r.out.c_str() + at, "band: JH %d, MM %ld (the mesher's own numbering: JH %d, MM %ld)",
                        &jh, &mm, &mesher_jh, &mesher_mm),
            4);
  EXPECT_EQ(jh, companion::half_bandwidth(deck));
  EXPECT_EQ(mm, companion::band_store_size(deck.nnode(), jh));
  // A strip ten times as long as it is wide, numbered across: about one
  // row of nodes across the strip (10 to 15 for 200 triangles) in the band,
  // never more than in the mesher's order.
  EXPECT_LT(jh, 20);
  EXPECT_LE(jh, mesher_jh);
}

// The square of 10 mm as a script (the word "Save" in a comment is no harm):
// meshed to the full budget, J close below 0.140577 x 10^4 mm^4.
TEST(SectionMeshGeo, a_plain_script_is_meshed_like_the_shape) {
  const ScratchDir dir;
  dir.write("square.geo",
            "/* Save nothing */ Point(1) = {0,0,0}; Point(2) = {10,0,0}; Point(3) = {10,10,0};\n"
            "Point(4) = {0,10,0}; Line(1) = {1,2}; Line(2) = {2,3}; Line(3) = {3,4}; Line(4) = {4,1};\n"
            "Curve Loop(1) = {1,2,3,4}; Plane Surface(1) = {1};\n");
  const ChildResult r = section_mesh(dir, {"geo", "square.geo"});
  ASSERT_EQ(r.status, 0) << r.err;
  const companion::Deck deck = deck_in(dir);
  EXPECT_TRUE(check_deck(deck, solver_capacity(false)).clean());
  EXPECT_GE(deck.ntri(), 450);
  const double j = torsion_constant_reported(dir);
  EXPECT_LT(j, 0.140577e4 * 1.0001);
  EXPECT_GT(j, 0.140577e4 * 0.99);
}

// Mean area of the triangles at the node standing at (y, z).
double mean_area_at(const companion::Deck& deck, double y, double z) {
  double area = 0.0;
  int count = 0;
  for (int e = 0; e < deck.ntri(); ++e)
    for (int n : deck.triangles[e])
      if (deck.nodes[n].y == y && deck.nodes[n].z == z) {
        area += std::abs(companion::signed_area(deck, e));
        ++count;
      }
  EXPECT_GT(count, 0) << "no node at " << y << " " << z;
  return count ? area / count : 0.0;
}

// A chevron (slanted sides, so gmsh meshes it) with its re-entrant corner at
// (20, 10): --grade makes the triangles there smaller.
TEST(SectionMeshOutput, grade_refines_towards_the_reentrant_corner) {
  const ScratchDir dir;
  dir.write("chevron.txt", "0 0\n20 10\n40 0\n40 15\n20 25\n0 15\n");
  ASSERT_EQ(section_mesh(dir, {"-o", "plain.dat", "polygon", "chevron.txt"}).status, 0);
  ASSERT_EQ(section_mesh(dir, {"-o", "graded.dat", "--grade", "polygon", "chevron.txt"}).status, 0);
  EXPECT_LT(mean_area_at(deck_in(dir, "graded.dat"), 20, 10),
            0.8 * mean_area_at(deck_in(dir, "plain.dat"), 20, 10));
}

TEST(SectionMeshOutput, report_only_fits_the_smaller_band_store) {
  const ScratchDir dir;
  const ChildResult r = section_mesh(dir, {"--report-only", "rect", "30", "30"});
  ASSERT_EQ(r.status, 0) << r.err;
  const companion::Deck deck = deck_in(dir);
  EXPECT_LE(companion::band_store_size(deck.nnode(), companion::half_bandwidth(deck)), 5000);
}

// The 10 mm square with its centre, as hand-written: clean.
const char* const kSquare5 = "5 4\n0. 10. 10. 0. 5.\n0. 0. 10. 10. 5.\n1 2 5 2 3 5 3 4 5 4 1 5\n4\n1 2 3 4\n";

TEST(SectionMeshCheck, a_clean_deck_passes) {
  const ScratchDir dir;
  dir.write("square.dat", kSquare5);
  const ChildResult r = section_mesh(dir, {"check", "square.dat"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("JH 4, MM 15 (capacity 50000)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("clean"), std::string::npos);
}

// Triangle 2 listed clockwise, corner 3 left out of the contour and the
// centre listed instead, and a sixth node in no triangle.
TEST(SectionMeshCheck, names_every_fault_of_a_broken_deck) {
  const ScratchDir dir;
  dir.write("broken.dat", "6 4\n0 10 10 0 5 20\n0 0 10 10 5 20\n1 2 5 2 5 3 3 4 5 4 1 5\n4\n1 2 4 5\n");
  const ChildResult r = section_mesh(dir, {"check", "broken.dat"});
  EXPECT_EQ(r.status, 1);
  for (const char* line :
       {"clockwise triangles: 2\n", "outer boundary nodes missing from the contour list: 3\n",
        "contour nodes not on the outer boundary: 5\n",
        "nodes in no triangle (the solver divides by zero on them): 6\n", "not clean\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << " in\n" << r.out;
}

TEST(SectionMeshCheck, an_unreadable_deck_names_line_and_item) {
  const ScratchDir dir;
  dir.write("bad.dat", "5 4\n0 10 10 0 5\n0 0 10 10 5\n1 2 5 2 3 5 3 4 9 4 1 5\n4\n1 2 3 4\n");
  const ChildResult r = section_mesh(dir, {"check", "bad.dat"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("bad.dat line 4: triangle 3: node 9 is outside 1..5"), std::string::npos) << r.err;
}

// A strip of 7 rows of 30 nodes numbered along its length: triangle b, c, d
// of each cell spans b .. b + 30, so JH = 30 and MM = 210 x 31 - 30 x 31 / 2
// = 6045, too much for the report-only store of 5000. Numbered across (7
// nodes to a row) by reverse Cuthill-McKee it fits.
TEST(SectionMeshCheck, renumbering_brings_a_wide_band_into_the_store) {
  const ScratchDir dir;
  std::ostringstream s;
  const int rows = 7, per_row = 30;  // 210 nodes, 6 x 29 cells
  s << rows * per_row << ' ' << 2 * (rows - 1) * (per_row - 1) << '\n';
  for (int axis = 0; axis < 2; ++axis) {
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < per_row; ++i) s << (axis == 0 ? i : j) << ' ';
    s << '\n';
  }
  for (int j = 0; j + 1 < rows; ++j)
    for (int i = 0; i + 1 < per_row; ++i) {
      const int a = j * per_row + i + 1, b = a + 1, c = b + per_row, d = a + per_row;
      s << a << ' ' << b << ' ' << d << ' ' << b << ' ' << c << ' ' << d << '\n';
    }
  std::vector<int> contour;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < per_row; ++i)
      if (i == 0 || j == 0 || i == per_row - 1 || j == rows - 1) contour.push_back(j * per_row + i + 1);
  s << contour.size() << '\n';
  for (int n : contour) s << n << ' ';
  s << '\n';
  dir.write("strip.dat", s.str());
  const ChildResult before = section_mesh(dir, {"--report-only", "check", "strip.dat"});
  EXPECT_EQ(before.status, 1);
  EXPECT_NE(before.out.find("JH 30, MM 6045 (capacity 5000): the band store does not fit"), std::string::npos)
      << before.out;
  const ChildResult after =
      section_mesh(dir, {"--report-only", "check", "strip.dat", "--renumber", "-o", "out.dat"});
  EXPECT_EQ(after.status, 0) << after.out << after.err;
  const companion::Deck deck = deck_in(dir, "out.dat");
  EXPECT_LE(companion::half_bandwidth(deck), 9);  // 7 nodes across, diagonals: at most 7 + 1
  EXPECT_TRUE(check_deck(deck, solver_capacity(true)).clean());
}

// A gmsh mesh file (format 2.2) of the square with its centre, nodes in an
// order of our own: taken as it is, renumbered, the contour found.
TEST(SectionMeshFile, takes_the_triangles_of_a_mesh_file_as_they_are) {
  const ScratchDir dir;
  dir.write(
      "square.msh",
      "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n5\n1 5 5 0\n2 0 0 0\n3 10 0 0\n4 10 10 0\n5 0 10 0\n"
      "$EndNodes\n$Elements\n4\n1 2 2 0 1 2 3 1\n2 2 2 0 1 3 4 1\n3 2 2 0 1 4 5 1\n4 2 2 0 1 5 2 1\n"
      "$EndElements\n");
  const ChildResult r = section_mesh(dir, {"msh", "square.msh"});
  ASSERT_EQ(r.status, 0) << r.err;
  const companion::Deck deck = deck_in(dir);
  EXPECT_EQ(deck.nnode(), 5);
  EXPECT_EQ(deck.ntri(), 4);
  EXPECT_EQ(deck.ncont(), 4);
  EXPECT_TRUE(check_deck(deck, solver_capacity(false)).clean());
  // The four triangles around the centre, solved by hand: J = 1.111445e-9 m^4.
  EXPECT_NEAR(torsion_constant_reported(dir), 1111.445, 0.01);
}

}  // namespace
}  // namespace section_mesh

namespace section_mesh {
namespace {

struct GradeCase {
  const char* name;
  std::vector<std::string> shape;
  const char* says;  // the line --grade adds
  bool same_deck;    // the deck is the one without --grade
};
std::ostream& operator<<(std::ostream& out, const GradeCase& c) { return out << c.name; }

class Grade : public ::testing::TestWithParam<GradeCase> {};

// --grade refines gmsh's meshes towards the re-entrant corners. Where a
// graded block grid wins anyway, or the section has no such corner, the
// deck is the one without it, and the program says so. Corners by hand: a
// tee has two where the web meets the flange, an angle one, a V notch one
// at its tip, a rectangle none.
TEST_P(Grade, says_what_it_did_and_the_deck_shows_it) {
  const GradeCase& c = GetParam();
  const ScratchDir dir;
  dir.write("v.txt", "0 0\n60 0\n60 20\n32 20\n30 12\n28 20\n0 20\n");
  std::vector<std::string> plain = c.shape, graded = c.shape;
  plain.insert(plain.end(), {"-o", "plain.dat"});
  graded.insert(graded.end(), {"--grade", "-o", "graded.dat"});
  const ChildResult without = section_mesh(dir, plain), with = section_mesh(dir, graded);
  ASSERT_EQ(without.status, 0) << without.err;
  ASSERT_EQ(with.status, 0) << with.err;
  EXPECT_NE(with.out.find(c.says), std::string::npos) << with.out;
  EXPECT_EQ(without.out.find("--grade"), std::string::npos) << without.out;
  EXPECT_EQ(dir.read("plain.dat") == dir.read("graded.dat"), c.same_deck);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Grade,
    ::testing::Values(GradeCase{"tee",
                                {"tee", "100", "80", "8", "10"},
                                "mm^4) beat gmsh's meshes refined towards the 2 re-entrant corner(s)",
                                true},
                      GradeCase{"angle",
                                {"angle", "60", "40", "6", "7"},
                                "refined towards the 1 re-entrant corner(s) (at best ",
                                true},
                      GradeCase{"rectangle",
                                {"rect", "20", "10"},
                                "--grade changed nothing: the section has no re-entrant corner",
                                true},
                      GradeCase{"v_notch",
                                {"polygon", "v.txt"},
                                "--grade: gmsh's mesh refined towards the 1 re-entrant corner(s)",
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace section_mesh

namespace section_mesh {
namespace {

struct ArcCase {
  const char* name;
  const char* arcs;  // the curves from (30, 0) round to (-30, 0) about the origin
  const char* box;   // the summary's bounding box
  bool warned;
};
std::ostream& operator<<(std::ostream& out, const ArcCase& c) { return out << c.name; }

class ScriptArcs : public ::testing::TestWithParam<ArcCase> {};

// A half disc of radius 30 mm on the Y axis. Its area is pi 30^2 / 2 =
// 1413.717 mm^2 whichever side it bulges (the meshed polygon a little less),
// so only the bounding box tells the sides apart; one arc of 180 degrees
// may bulge either way and is warned of, two of 90 are not.
TEST_P(ScriptArcs, the_summary_shows_the_box_and_the_area_and_half_circles_are_warned_of) {
  const ArcCase& c = GetParam();
  const ScratchDir dir;
  dir.write("d.geo", std::string("Point(1) = {-30, 0, 0};\nPoint(2) = {30, 0, 0};\nPoint(3) = {0, 0, 0};\n"
                                 "Point(4) = {0, 30, 0};\nPoint(5) = {0, -30, 0};\nLine(1) = {1, 2};\n") +
                         c.arcs + "Plane Surface(1) = {1};\n");
  const ChildResult r = section_mesh(dir, {"geo", "d.geo"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(std::string("bounding box: ") + c.box), std::string::npos) << r.out;
  const std::size_t at = r.out.find("area: ");
  ASSERT_NE(at, std::string::npos) << r.out;
  EXPECT_NEAR(std::stod(r.out.substr(at + 6)), 1413.717, 0.005 * 1413.717) << r.out;
  EXPECT_EQ(r.err.find("arc 2 spans 180.0 degrees") != std::string::npos, c.warned) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Geo, ScriptArcs,
    ::testing::Values(
        // gmsh goes round by its own rule: from 2 to 1 through +Z here, ...
        ArcCase{"half_circle_one_way", "Circle(2) = {2, 3, 1};\nCurve Loop(1) = {1, 2};\n",
                "y -30.000 to 30.000, z 0.000 to 30.000 mm", true},
        // ... from 1 to 2 through -Z, though the two arcs name the same points.
        ArcCase{"half_circle_the_other_way", "Circle(2) = {1, 3, 2};\nCurve Loop(1) = {1, -2};\n",
                "y -30.000 to 30.000, z -30.000 to 0.000 mm", true},
        ArcCase{"two_quarter_circles",
                "Circle(2) = {2, 3, 4};\nCircle(3) = {4, 3, 1};\nCurve Loop(1) = {1, 2, 3};\n",
                "y -30.000 to 30.000, z 0.000 to 30.000 mm", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace section_mesh
