// Bad input: the exact message naming the place, exit status 1, and no file
// written (every run asks for all four outputs).
#include <gtest/gtest.h>

#include "tests/section_props/run_fixture.h"

namespace section_props {
namespace {

// One row of the table below: the loop in the first test writes the file if one is named, runs
// section-props with the arguments and compares what comes back with the message. A row holds
// everything its run needs, so rows can be added, moved or dropped without touching the others.
struct Refused {
  std::vector<std::string> args;
  // An empty name means nothing is written: the arguments alone are at fault, or the row is about
  // a file that isn't there. Otherwise the name must be the one in args, since the program looks
  // it up by that argument and quotes it in its message.
  std::string file, text;  // a file to write first, and its text
  // Compared by equality, final newline included, so a further line on standard error fails the
  // row too.
  std::string message;     // the whole standard error
};

const std::string kSquare = "0 0\n10 0\n10 10\n0 10\n";

const std::string kStrip = "region steel\n0 0\n10 0\n10 10\n0 10\n\n";
// Four separate arguments, as the command line would split them: the option, NAME, E in MPa and
// NU. This and the strings above must stay ahead of kRefused, whose initialiser reads them: within
// a file, such constants are initialised in the order they are defined.
const std::vector<std::string> kSteel = {"--material", "steel", "210000", "0.3"};

// Joins two argument lists, which a braced list inside the table can't do by itself. The first is
// taken by value and extended as a copy, so kSteel can serve many rows unchanged.
std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<Refused> kRefused = {
    {{"rect", "10", "10", "--actions", "Mx=3"}, "", "",
     "section-props: --actions Mx=3: \"Mx\" is not an action (the actions are N, Vy, Vz, T, My, Mz)\n"},
    {{"rect", "10", "10", "--actions", "N=1e3,My=2kN"}, "", "",
     "section-props: --actions N=1e3,My=2kN: My \"2kN\" is not a number\n"},
    {{"rect", "10", "10", "--actions", "N=1,N=2"}, "", "", "section-props: --actions N=1,N=2: N is given twice\n"},
    {{"rect", "10", "10", "--actions", "N"}, "", "",
     "section-props: --actions N: \"N\" is not NAME=VALUE (the actions are N, Vy, Vz, T, My, Mz)\n"},
    {{"rect", "10", "10", "--actions-file", "a.csv"}, "a.csv", "name,N,Mx\nA,1,2\n",
     "section-props: a.csv line 1: \"Mx\" is not a column (the columns are name and the actions N, Vy, Vz, T, My, "
     "Mz)\n"},
    {{"rect", "10", "10", "--actions-file", "a.csv"}, "a.csv", "name,N\nA,1\n\nB,1e400\n",
     "section-props: a.csv line 4: N \"1e400\" is not a number\n"},
    {{"rect", "10", "10", "--actions-file", "a.csv"}, "a.csv", "name,N\nA,1,2\n",
     "section-props: a.csv line 2: 3 fields, but the header names 2 columns\n"},
    {{"rect", "10", "10", "--actions-file", "a.csv"}, "a.csv", "N,My\n1,2\n",
     "section-props: a.csv line 1: the header has no column \"name\" (one row per set of actions, each named)\n"},
    {{"rect", "10", "10", "--actions-file", "a.csv"}, "a.csv", "name,N\n",
     "section-props: a.csv: no sets of actions (a header line, then one row per set)\n"},
    {{"rect", "10", "10", "--actions-file", "none.csv"}, "", "", "section-props: none.csv: no such file\n"},
    {{"rect", "10", "10", "--field", "sigma"}, "", "",
     "section-props: --field sigma: a field of the actions needs --actions or --actions-file\n"},
    {{"rect", "10", "10", "--actions", "N=1", "--field", "tension"}, "", "",
     "section-props: --field tension: the field is sigma, tau or vonmises\n"},
    // A region names a material no --material defines: said at its line.
    {with({"polygon", "p.txt"}, kSteel), "p.txt", kStrip + "region timber\n0 10\n10 10\n10 20\n0 20\n",
     "section-props: p.txt line 7: region 2 is made of \"timber\", which is not defined (the materials are "
     "steel)\n"},
    {{"polygon", "p.txt"}, "p.txt", kStrip + "region steel\n0 10\n10 10\n10 20\n0 20\n",
     "section-props: p.txt line 1: region 1 is made of \"steel\", which is not defined (define it with --material "
     "NAME E NU)\n"},
    // The square (5, 5)-(15, 15) over the first: region 2's bottom edge z = 5
    // crosses region 1's right side y = 10 at (10, 5).
    {with({"polygon", "p.txt"}, kSteel), "p.txt", kStrip + "region steel\n5 5\n15 5\n15 15\n5 15\n",
     "section-props: p.txt line 7: region 2 overlaps region 1: their boundaries cross at (10, 5)\n"},
    {with({"polygon", "p.txt"}, kSteel), "p.txt", kStrip + "0 10\n10 10\n10 20\n0 20\n",
     "section-props: p.txt line 7: an outline after the first must start with a line 'hole' (the section is one "
     "piece: the first outline bounds it, the others are its holes) or 'region NAME' (a region of another "
     "material)\n"},
    {{"polygon", "p.txt"}, "p.txt", "region\n" + kSquare,
     "section-props: p.txt line 1: expected 'region NAME', the name of the region's material\n"},
    {{"rect", "10", "10", "--material", "steel", "2.1e5", "x"}, "", "",
     "section-props: --material steel 2.1e5 x: NU \"x\" is not a number\n"},
    {{"rect", "10", "10", "--material", "steel", "-1", "0.3"}, "", "",
     "section-props: --material steel -1 0.3: E must be a positive modulus in MPa\n"},
    {{"rect", "10", "10", "--material", "steel", "1", "0.3", "--material", "steel", "2", "0.3"}, "", "",
     "section-props: --material steel 2 0.3: the material \"steel\" is defined twice\n"},
    {{"rect", "10", "10", "--material", "steel", "1", "0.3", "--reference", "alu"}, "", "",
     "section-props: --reference alu: no such material (the materials are steel)\n"},
    {{"deck", "d.dat", "--material", "steel", "1", "0.3"}, "d.dat", "3 1 3\n",
     "section-props: --material: a mesh file or a deck is one material (composite sections come from a polygon "
     "file's regions or a geometry script's physical surfaces)\n"},
    {{"polygon", "p.txt"}, "p.txt", kSquare + "\nhole\n2 2\n12 2\n8 8\n",
     "section-props: p.txt line 7: hole 1 touches or crosses the outline at (10, 2)\n"},
    {{"polygon", "p.txt"}, "p.txt", "# a bow tie\n0 0\n10 0\n0 10\n10 10\n5 -3\n",
     // Edge 1 (line 2 on) along z = 0 and edge 4 (line 5 on) from (10, 10) to
     // (5, -3), z = 10 - 13 t: they meet at t = 10/13, y = 10 - 50/13 = 6.15385.
     "section-props: p.txt lines 2 and 5: the outline crosses itself: edges 1 and 4 meet at (6.15385, 0)\n"},
    // Hole 2 inside the triangle of hole 1 (2 <= z <= y), clear of its sides.
    {{"polygon", "p.txt"}, "p.txt", kSquare + "\nhole\n2 2\n4 2\n4 4\n\nhole\n3.2 2.5\n3.6 2.5\n3.6 2.9\n",
     "section-props: p.txt line 12: hole 2 lies inside hole 1, in no material\n"},
    {{"polygon", "p.txt"}, "p.txt", kSquare + "\n20 20\n30 20\n30 30\n",
     "section-props: p.txt line 6: an outline after the first must start with a line 'hole' (the section is one "
     "piece: the first outline bounds it, the others are its holes) or 'region NAME' (a region of another "
     "material)\n"},
    {{"polygon", "p.txt"}, "p.txt", "hole\n" + kSquare,
     "section-props: p.txt line 1: the first outline is the section's outer one and cannot be a hole\n"},
    {{"polygon", "p.txt"}, "p.txt", "0 0\n10 0 3\n",
     "section-props: p.txt line 2: expected two numbers \"Y Z\" (or 'hole' to start a hole), found 3 items\n"},
    {{"polygon", "p.txt"}, "p.txt", kSquare + "\nhole\n1 1\n2 1\n",
     "section-props: p.txt line 6: the outline has 2 points; a closed outline needs at least three\n"},
    // A wall of 0.0005 mm in a 10 mm square: thinner than 1e-4 of its size.
    {{"polygon", "p.txt"}, "p.txt", kSquare + "\nhole\n1 1\n9.9995 1\n9.9995 9\n1 9\n",
     "section-props: p.txt line 7: the wall between hole 1 and the outline is 0.0005 mm thick at (9.9995, 1), "
     "thinner than 0.0001 of the section's size (10 mm)\n"},
    {{"polygon", "missing.txt"}, "", "", "section-props: missing.txt: cannot be opened\n"},
    {{"rect", "0", "10"}, "", "", "section-props: rect: B must be a positive length in mm (got 0)\n"},
    {{"chs", "100", "-5"}, "", "", "section-props: chs: T must be a positive length in mm (got -5)\n"},
    {{"chs", "10", "5"}, "", "",
     "section-props: chs: 2 T is not less than D (10 >= 10): the wall leaves no hole (use circle for a bar)\n"},
    {{"rhs", "100", "50", "5", "40"}, "", "",
     "section-props: rhs: RO = 40 mm is more than half the shorter side (25 mm)\n"},
    {{"box", "100", "50", "30", "5"}, "", "",
     "section-props: box: 2 TW is not less than B (60 >= 50): the webs leave no hole\n"},
    {{"rect", "10", "10", "--nu", "0.6"}, "", "",
     "section-props: --nu 0.6: Poisson's ratio must lie between -0.999 and 0.5\n"},
    {{"rect", "10", "10", "--torque", "0"}, "", "",
     "section-props: --torque 0: the torque must be a finite number other than 0, N m\n"},
    {{"rect", "10", "10", "--p1"}, "", "", "section-props: --p1 is for a torsion deck (section-props deck FILE --p1)\n"},
    {{"hex", "3"}, "", "",
     "section-props: unknown shape 'hex' (shapes: rect, circle, ellipse, triangle, I, channel, tee, angle, zed, "
     "chs, rhs, box, polygon, geo, msh, deck)\n"},
    {{"deck", "d.dat"}, "d.dat", "3 1 3\n0 1 0\n", "section-props: d.dat: the file ends in the Z coordinates of the 3 nodes\n"},
    // gmsh is given a millisecond: it cannot start, let alone make the first mesh.
    {{"I", "200", "100", "5.6", "8.5", "12", "--time-limit", "0.001"}, "", "",
     "section-props: the mesher ran past the time limit of 0.001 s (--time-limit sets it)\n"},
    {{"rect", "10", "10", "--time-limit", "0"}, "", "",
     "section-props: --time-limit 0: the mesher's time limit in seconds must lie between 0.001 and 86400\n"},
};

TEST(Refusals, name_the_place_exit_1_and_write_nothing) {
  for (const Refused& r : kRefused) {
    // Made anew for each row, so that no input or output of an earlier row can satisfy or spoil
    // the checks of this one.
    const testutil::ScratchDir dir;
    if (!r.file.empty()) dir.write(r.file, r.text);
    std::vector<std::string> args = r.args;
    // Added after the row's own arguments, so the fault under test keeps its place on the command
    // line. The names differ from every input in the table (a.csv, p.txt, d.dat), so one that
    // exists afterwards can only be an output.
    args.insert(args.end(), {"--json", "o.json", "--csv", "o.csv", "--vtu", "o.vtu", "--picture", "o.png"});
    const testutil::ChildResult run = testing::section_props(dir, args);
    // The expected message is streamed to tell which row failed, as all rows share one test and
    // EXPECT lets the loop go on to the next.
    EXPECT_EQ(run.status, 1) << r.message;
    EXPECT_EQ(run.err, r.message);
    EXPECT_EQ(run.out, "") << r.message;
    // These names must match the four passed above: a name changed only there would leave this
    // check passing without testing anything.
    for (const char* name : {"o.json", "o.csv", "o.vtu", "o.png"}) EXPECT_FALSE(dir.exists(name)) << name << " " << r.message;
  }
}

// An output that is the run's input is refused before anything is written.
TEST(Refusals, an_output_named_like_the_input_keeps_the_input) {
  const testutil::ScratchDir dir;
  dir.write("p.txt", kSquare);
  // The output is spelt "./p.txt" and the input "p.txt": one file under two spellings, which a
  // plain comparison of the two arguments would miss.
  const testutil::ChildResult run = testing::section_props(dir, {"polygon", "p.txt", "--json", "./p.txt"});
  EXPECT_EQ(run.status, 1);
  // Only the file's name is required here, not the whole wording as in the table.
  EXPECT_NE(run.err.find("p.txt"), std::string::npos) << run.err;
  // The whole text is compared, because merely opening the file for writing could already have
  // emptied it.
  EXPECT_EQ(dir.read("p.txt"), kSquare);
}

}  // namespace
}  // namespace section_props
