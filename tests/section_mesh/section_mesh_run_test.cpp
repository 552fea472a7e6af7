// section-mesh as a user runs it: decks that the solver takes, refusals that
// leave the directory as it was, and the check of existing decks.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "section-mesh/deck_check.h"
#include "sectionlib/deck.h"
#include "tests/run_child.h"

namespace section_mesh {
namespace {

using testutil::ChildResult;
using testutil::ScratchDir;

ChildResult section_mesh(const ScratchDir& dir, const std::vector<std::string>& args) {
    return testutil::run_child(SECTION_MESH_EXE, args, dir.path());
}

sectionlib::Deck deck_in(const ScratchDir& dir, const std::string& name = "VORLP1.DAT") {
    std::istringstream in(dir.read(name));
    return sectionlib::read_deck(in, name);
}

// The torsion constant from the solver's report, mm^4.
double torsion_constant_reported(const ScratchDir& dir) {
    const ChildResult r = testutil::run_child(TORSION_EXE, {}, dir.path(), "1 1\n0\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string report = dir.read("VORLP1.RES");
    // "MOM.ИHEPЦ.ПPИ KPУЧ= .111145E-08  M**4": the value follows the '=' after KP.
    std::smatch m;
    const std::regex value(R"(KP\S*= *([-.0-9E+]+) +M\*\*4)");
    EXPECT_TRUE(std::regex_search(report, m, value));
    return std::stod(m[1]) * 1e12;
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
    const sectionlib::Deck deck = deck_in(dir);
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
                      ShapeCase{"circle", {"circle", "40"}, M_PI * std::pow(40.0, 4) / 32},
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
    EXPECT_EQ(files, 4) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, SectionRefusal,
    ::testing::Values(
        Refusal{"zero_width", {"rect", "0", "10"}, "rect: B must be a positive length in mm (got 0)"},
        Refusal{"negative_diameter", {"circle", "-4"}, "circle: D must be a positive length in mm (got -4)"},
        Refusal{"web_wider_than_flange", {"I", "200", "100", "120", "8"}, "I: TW + 2 R is not less than B"},
        Refusal{"crossing_outline", {"polygon", "bowtie.txt"},
                "bowtie.txt line 4: the outline crosses itself at side 2"},
        Refusal{"two_points", {"polygon", "two.txt"}, "the outline has 2 distinct points; a section needs at least three"},
        Refusal{"hole", {"geo", "tube.geo"}, "the section has 1 hole: the solver holds the stress function at zero"},
        Refusal{"too_thin_to_fit", {"I", "2000", "1000", "0.5", "0.5", "0.2"}, "does not fit the solver even with elements as large"},
        Refusal{"missing_file", {"polygon", "nowhere.txt"}, "nowhere.txt: cannot be opened"},
        Refusal{"unknown_shape", {"hexagon", "3"}, "section-mesh: "},
        Refusal{"too_many_triangles_asked", {"--triangles", "900", "rect", "10", "10"}, "at most 500"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SectionMeshOutput, writes_the_named_deck_and_reports_the_band_before_and_after_renumbering) {
    const ScratchDir dir;
    const ChildResult r = section_mesh(dir, {"-o", "strip.dat", "--triangles", "200", "rect", "100", "10"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(dir.exists("VORLP1.DAT"));
    const sectionlib::Deck deck = deck_in(dir, "strip.dat");
    EXPECT_LE(deck.ntri(), 220);
    EXPECT_GE(deck.ntri(), 180);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(JH (\d+), MM (\d+) \(the mesher's own numbering: JH (\d+))")));
    EXPECT_EQ(std::stoi(m[1]), sectionlib::half_bandwidth(deck));
    // A strip ten times as long as it is wide, numbered across: about one
    // row of nodes across the strip (10 to 15 for 200 triangles) in the band,
    // never more than in the mesher's order.
    EXPECT_LT(std::stoi(m[1]), 20);
    EXPECT_LE(std::stoi(m[1]), std::stoi(m[3]));
}

TEST(SectionMeshOutput, report_only_fits_the_smaller_band_store) {
    const ScratchDir dir;
    const ChildResult r = section_mesh(dir, {"--report-only", "rect", "30", "30"});
    ASSERT_EQ(r.status, 0) << r.err;
    const sectionlib::Deck deck = deck_in(dir);
    EXPECT_LE(sectionlib::band_store_size(deck.nnode(), sectionlib::half_bandwidth(deck)), 5000);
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
    for (const char* line : {"clockwise triangles: 2\n", "outer boundary nodes missing from the contour list: 3\n",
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
    const ChildResult after = section_mesh(dir, {"--report-only", "check", "strip.dat", "--renumber", "-o", "out.dat"});
    EXPECT_EQ(after.status, 0) << after.out << after.err;
    const sectionlib::Deck deck = deck_in(dir, "out.dat");
    EXPECT_LE(sectionlib::half_bandwidth(deck), 9);  // 7 nodes across, diagonals: at most 7 + 1
    EXPECT_TRUE(check_deck(deck, solver_capacity(true)).clean());
}

// A gmsh mesh file (format 2.2) of the square with its centre, nodes in an
// order of our own: taken as it is, renumbered, the contour found.
TEST(SectionMeshFile, takes_the_triangles_of_a_mesh_file_as_they_are) {
    const ScratchDir dir;
    dir.write("square.msh",
              "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n5\n1 5 5 0\n2 0 0 0\n3 10 0 0\n4 10 10 0\n5 0 10 0\n"
              "$EndNodes\n$Elements\n4\n1 2 2 0 1 2 3 1\n2 2 2 0 1 3 4 1\n3 2 2 0 1 4 5 1\n4 2 2 0 1 5 2 1\n"
              "$EndElements\n");
    const ChildResult r = section_mesh(dir, {"msh", "square.msh"});
    ASSERT_EQ(r.status, 0) << r.err;
    const sectionlib::Deck deck = deck_in(dir);
    EXPECT_EQ(deck.nnode(), 5);
    EXPECT_EQ(deck.ntri(), 4);
    EXPECT_EQ(deck.ncont(), 4);
    EXPECT_TRUE(check_deck(deck, solver_capacity(false)).clean());
    // The four triangles around the centre, solved by hand: J = 1.111445e-9 m^4.
    EXPECT_NEAR(torsion_constant_reported(dir), 1111.445, 0.01);
}

}  // namespace
}  // namespace section_mesh
