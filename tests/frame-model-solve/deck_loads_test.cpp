// What deck makes of the new load keys that frame can carry: a member's
// self-weight is the uniform load ρ A g over it, and a load over [0, L]
// from w to w is the plain uniform load; both give the very deck (and map)
// of the model that writes those loads out. Combinations get a line, not a
// deck.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/frame-model-solve/solve_fixture.h"

namespace {

using namespace solvetest;
using testutil::run_child;

const std::string FRAME = "[joints]\nA = [0, 0, 0]\nB = [0, 0, 300]\nC = [600, 0, 300]\n" +
                          member("col", "A", "B", "roll = 90\n") + member("beam", "B", "C") +
                          "[supports]\nA = \"fixed\"\nC = \"pinned\"\n";

// deck's files for the model: (VORLP0.DAT, frame-model.map.json, what it printed)
std::tuple<std::string, std::string, std::string> deck_of(const std::string& model) {
  testutil::ScratchDir dir;
  dir.write("model.toml", model);
  const auto run = run_child(FRAME_MODEL_EXE, {"deck", "model.toml"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  return {dir.read("VORLP0.DAT"), dir.read("frame-model.map.json"), run.out};
}

// ρ = 2⁻⁷ kg/cm³ under g = (0, 0, -1): w = ρ A = 33.5 / 128 = 0.26171875 kg/cm
// down, exact in binary, so that even the map's double-precision fixed-end
// forces agree to the last digit.
TEST(DeckLoads, self_weight_goes_into_the_deck_as_the_uniform_load_rho_a_g) {
  const std::string weighed = "gravity = [0, 0, -1]\n" + testutil::UNITS_KG_CM + testutil::STEEL +
                              "density = 0.0078125\n" + testutil::I20 + FRAME;
  const std::string written = STEEL_I20 + FRAME +
                              "[[member_loads]]\nmember = \"col\"\nw = [0, 0, -0.26171875]\n"
                              "[[member_loads]]\nmember = \"beam\"\nw = [0, 0, -0.26171875]\n";
  EXPECT_TRUE(deck_of(weighed) == deck_of(written));
}

TEST(DeckLoads, a_load_over_the_whole_member_from_w_to_w_is_the_plain_uniform_load) {
  const std::string spelled = STEEL_I20 + FRAME +
                              "[[member_loads]]\nmember = \"beam\"\nw = [0, 0, -10]\nfrom = 0\nto = 600\n"
                              "w_end = [0, 0, -10]\n";
  const std::string plain = STEEL_I20 + FRAME + "[[member_loads]]\nmember = \"beam\"\nw = [0, 0, -10]\n";
  EXPECT_TRUE(deck_of(spelled) == deck_of(plain));
}

TEST(DeckLoads, combinations_are_named_in_the_summary_and_get_no_deck) {
  const auto [deck, map, out] = deck_of(STEEL_I20 + FRAME +
                                        "[[loads]]\njoint = \"B\"\nF = [100, 0, 0]\n"
                                        "[[combinations]]\nname = \"ULS\"\nfactors = { default = 1.5 }\n");
  EXPECT_NE(out.find("combinations ULS: no deck of their own (frame solves one case per deck; \"frame-model "
                     "solve\" combines them)"),
            std::string::npos)
      << out;
}

// The example of what only solve takes: deck refuses it at its first member
// with an offset; solve solves every case and combination in equilibrium.
TEST(DeckLoads, the_building_example_is_for_solve_and_deck_says_why_not) {
  testutil::ScratchDir dir;
  std::ifstream f(std::string(EXAMPLES_DIR) + "/frame-model/building/building.toml");
  const std::string model((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  dir.write("building.toml", model);
  const auto deck = run_child(FRAME_MODEL_EXE, {"deck", "building.toml"}, dir.path());
  EXPECT_EQ(deck.status, 1);
  EXPECT_NE(deck.err.find("member \"beamAB1\": offset_start: frame has no rigid end offsets"),
            std::string::npos)
      << deck.err;
  const SolveRun run = solve_in(dir, model, {"--summary"}, "building.toml");
  ASSERT_EQ(run.child.status, 0) << run.child.err;
  EXPECT_EQ(run.doc["cases"].size(), 4u);
  EXPECT_EQ(run.doc["combinations"].size(), 4u);
  for (const char* kind : {"cases", "combinations"})
    for (const auto& [name, r] : run.doc[kind].items())
      EXPECT_TRUE(r["equilibrium"]["holds"].get<bool>()) << name;
}

}  // namespace
