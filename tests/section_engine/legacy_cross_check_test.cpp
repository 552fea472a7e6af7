// The engine against the legacy torsion solver on the solver's own problem:
// the decks of the section-mesh examples, each solved with three-node
// triangles on exactly the deck's mesh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "companion/decks/torsion_deck.h"
#include "companion/section_engine/mesh.h"
#include "companion/section_engine/stress_function.h"
#include "companion/section_engine/warping_solution.h"
#include "tests/run_child.h"

namespace companion::section_engine {
namespace {

std::string file_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The legacy solver's torsion constant (m^4) from its report: the number after
// the first '=' on the line that ends the constants with "M**4".
double legacy_torsion_constant_mm4(const std::string& deck_path) {
  const testutil::ScratchDir dir;
  dir.write("VORLP1.DAT", file_bytes(deck_path));
  const testutil::ChildResult run = testutil::run_child(TORSION_EXE, {}, dir.path(), "1 1\n0\n");
  EXPECT_EQ(run.status, 0) << run.err;
  std::istringstream report(dir.read("VORLP1.RES"));
  for (std::string line; std::getline(report, line);)
    if (line.find("M**4") != std::string::npos)
      return std::strtod(line.substr(line.find('=') + 1).c_str(), nullptr) * 1e12;
  ADD_FAILURE() << "no torsion constant in the report";
  return 0.0;
}

class LegacyDeck : public ::testing::TestWithParam<const char*> {
 protected:
  std::string path() const {
    return std::string(EXAMPLES_DIR) + "/section-mesh/" + GetParam() + "/VORLP1.DAT";
  }
};

// The same linear triangles, the same stress-function problem: the solvers
// agree to the legacy one's 32-bit arithmetic, its contour condition (a
// diagonal multiplied by 10000 rather than the value eliminated) and its
// report's six digits, within 1e-4.
TEST_P(LegacyDeck, stress_function_on_the_decks_mesh_gives_the_reports_torsion_constant) {
  const Deck deck = read_deck_file(path());
  const double ours = solve_stress_function(mesh_of_deck(deck), deck.contour).J;
  const double legacy = legacy_torsion_constant_mm4(path());
  EXPECT_NEAR(ours / legacy, 1.0, 1e-4) << "ours " << ours << ", legacy " << legacy;
}

// The stress function gives a lower bound of the deck polygon's J and the
// warping function an upper one, tighter for six-node than for three-node
// triangles on the same vertices.
TEST_P(LegacyDeck, the_two_formulations_bracket_the_torsion_constant) {
  const Deck deck = read_deck_file(path());
  const Mesh linear = mesh_of_deck(deck);
  const double lower = solve_stress_function(linear, deck.contour).J;
  const double upper_p2 = solve_warping(quadratic_from_linear(linear), 0.3).J;
  const double upper_p1 = solve_warping(linear, 0.3).J;
  EXPECT_LT(lower, upper_p2);
  EXPECT_LT(upper_p2, upper_p1);
}

INSTANTIATE_TEST_SUITE_P(Examples, LegacyDeck,
                         ::testing::Values("circle40", "rect40x10", "i200x100", "angle60x40", "lshape"));

}  // namespace
}  // namespace companion::section_engine
