// The checks only this package can make: section-props on exactly a torsion
// deck's mesh with the stress function (--p1) against the legacy torsion
// solver's report, and section-mesh's converged line against section-props.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <sstream>

#include "tests/section_props/run_fixture.h"

namespace section_props {
namespace {

std::string file_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The torsion constant (mm^4) of the report torsion writes for VORLP1.DAT in
// `dir`: the number after the first '=' on the line of "M**4", in m^4. The
// answers are those of the examples' answers.txt: report to the file, no
// plot file.
double legacy_j_mm4(const testutil::ScratchDir& dir) {
  const testutil::ChildResult run = testutil::run_child(TORSION_EXE, {}, dir.path(), "1 1\n0\n");
  EXPECT_EQ(run.status, 0) << run.err;
  std::istringstream report(dir.read("VORLP1.RES"));
  for (std::string line; std::getline(report, line);)
    if (line.find("M**4") != std::string::npos) return std::strtod(line.substr(line.find('=') + 1).c_str(), nullptr) * 1e12;
  ADD_FAILURE() << "no torsion constant in the report";
  return 0;
}

// The decks of the examples: section-mesh's and the torsion program's own.
const std::vector<std::string> kDecks = {
    "section-mesh/circle40",  "section-mesh/rect40x10", "section-mesh/i200x100", "section-mesh/angle60x40",
    "section-mesh/lshape",    "torsion/circle",         "torsion/rectangle20x40", "torsion/strip250x4",
};

// The same three-node triangles and the same stress-function problem: within
// the legacy solver's 32-bit arithmetic, its contour condition (a diagonal
// multiplied by 10^4 rather than the value eliminated) and its report's six
// digits. (The torsion example square5, where most nodes lie on the contour,
// is left out: there the multiplied diagonal alone shifts J by 3e-4.)
TEST(CrossCheck, deck_p1_gives_the_torsion_reports_J) {
  for (const std::string& deck : kDecks) {
    const testutil::ScratchDir dir;
    dir.write("VORLP1.DAT", file_bytes(std::string(EXAMPLES_DIR) + "/" + deck + "/VORLP1.DAT"));
    const double legacy = legacy_j_mm4(dir);
    const testutil::ChildResult run =
        testing::section_props(dir, {"deck", "VORLP1.DAT", "--p1", "--json", "p1.json"});
    ASSERT_EQ(run.status, 0) << deck << run.err;
    const double ours = nlohmann::json::parse(dir.read("p1.json"))["torsion_constant_mm4"].get<double>();
    EXPECT_NEAR(ours / legacy, 1, 1e-4) << deck << ": ours " << ours << ", torsion's " << legacy;
    // The six-node triangles on the same vertices bound the deck polygon's J
    // from above, the stress function from below: the estimate is their gap.
    const nlohmann::json p2 = testing::properties({"deck", dir.path().string() + "/VORLP1.DAT"});
    EXPECT_GT(p2["torsion_constant_mm4"].get<double>(), ours) << deck;
  }
}

// "this deck: 65 347 mm^4, 0.954 of the converged 68 462 mm^4": the deck's J
// is the legacy solver's on the deck written (to its rounding), the
// converged one section-props' J of the same shape, the ratio theirs.
TEST(CrossCheck, section_mesh_prints_the_converged_J_of_section_props) {
  const std::vector<std::vector<std::string>> shapes = {{"I", "200", "100", "5.6", "8.5", "12"}, {"rect", "40", "10"}};
  for (const std::vector<std::string>& shape : shapes) {
    const testutil::ScratchDir dir;
    const testutil::ChildResult mesh = testutil::run_child(SECTION_MESH_EXE, shape, dir.path());
    ASSERT_EQ(mesh.status, 0) << mesh.err;
    // "this deck: A mm^4, R of the converged B mm^4 (section-props, to 1e-4)"
    const std::string head = "this deck: ", middle = " of the converged ";
    const std::size_t at = mesh.out.find("\n" + head) + 1;  // a line of its own
    ASSERT_NE(at, 0u) << mesh.out;
    const std::string line = mesh.out.substr(at, mesh.out.find('\n', at) - at);
    ASSERT_NE(line.find(" mm^4 (section-props, to 1e-4)"), std::string::npos) << line;
    auto whole = [](std::string s) {
      s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
      return std::stod(s);
    };
    const std::size_t first_unit = line.find(" mm^4, "), of = line.find(middle);
    ASSERT_TRUE(first_unit != std::string::npos && of != std::string::npos) << line;
    const double deck_j = whole(line.substr(head.size(), first_unit - head.size()));
    const double ratio = std::stod(line.substr(first_unit + 7, of - first_unit - 7));
    const double converged = whole(line.substr(of + middle.size(), line.rfind(" mm^4") - of - middle.size()));
    EXPECT_NEAR(deck_j, legacy_j_mm4(dir), 0.5 + 1e-4 * deck_j) << shape[0];
    const nlohmann::json p = testing::properties(shape);
    EXPECT_NEAR(converged, p["torsion_constant_mm4"].get<double>(), 0.5) << shape[0];
    // Printed to three decimals, from figures printed to whole mm^4.
    EXPECT_NEAR(ratio, deck_j / converged, 0.0005 + 1e-5) << shape[0];
  }
}

// A section with a hole is refused by section-mesh and sent to section-props.
TEST(CrossCheck, section_mesh_refers_a_hollow_section_to_section_props) {
  const testutil::ScratchDir dir;
  const testutil::ChildResult mesh = testutil::run_child(SECTION_MESH_EXE, {"chs", "100", "5"}, dir.path());
  EXPECT_EQ(mesh.status, 1);
  EXPECT_EQ(mesh.err,
            "section-mesh: chs: the section has a hole: the solver holds the stress function at zero on one outer "
            "contour only, so its torsion constant would be wrong; section-props analyses sections with holes\n");
  EXPECT_FALSE(dir.exists("VORLP1.DAT"));
}

}  // namespace
}  // namespace section_props
