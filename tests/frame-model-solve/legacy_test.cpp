// frame as an independent check of the engine: solve --legacy on every
// example writes the decks that "deck" writes, solves them with frame's own
// routines in this process and compares. Single precision holds some seven
// digits; the decks carry lengths and angles to that precision, and the
// solution of a frame loses about as many digits more as the order of its
// stiffness's condition number (some 10³ here): agreement to 5E-4 of the
// largest displacement is that precision.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "companion/decks/frame_deck.h"
#include "frame-model/results/solved_report.h"
#include "tests/frame-model-solve/solve_fixture.h"

namespace {

using namespace solvetest;

std::string example_file(const std::string& example, const std::string& name) {
  std::ifstream f(std::string(EXAMPLES_DIR) + "/frame-model/" + example + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class LegacyExample : public testing::TestWithParam<std::string> {};

TEST_P(LegacyExample, frame_agrees_with_the_engine_to_single_precision_and_the_decks_are_those_of_deck) {
  const std::string example = GetParam();
  testutil::ScratchDir dir;
  const SolveRun run =
      solve_in(dir, example_file(example, example + ".toml"), {"--legacy", "--summary"}, example + ".toml");
  ASSERT_EQ(run.child.status, 0) << run.child.err;
  const json& legacy = run.doc["legacy"]["default"];
  EXPECT_EQ(legacy["indicator"], 0);
  EXPECT_LT(legacy["relative"].get<double>(), 5e-4);
  EXPECT_GT(legacy["largest_displacement"].get<double>(), 0.0);
  EXPECT_NE(run.child.out.find("frame (single precision) on the deck of case \"default\": indicator 0"),
            std::string::npos)
      << run.child.out;
  EXPECT_TRUE(dir.read("VORLP0.DAT") == example_file(example, "VORLP0.DAT"));
  EXPECT_TRUE(dir.read("frame-model.map.json") == example_file(example, "frame-model.map.json"));
}

// The displacements solved in this process are those frame prints in its
// report, to the report's four digits.
TEST_P(LegacyExample, frame_solved_in_this_process_gives_the_displacements_of_its_report) {
  const std::string example = GetParam();
  const companion::DeckSolution solution =
      companion::frame_deck_solution(example_file(example, "VORLP0.DAT"));
  const frame_model::SolvedReport report =
      frame_model::read_solved_report(example_file(example, "VORLP0.RES"));
  ASSERT_EQ(solution.IER, report.IER);
  ASSERT_EQ(solution.displacements.size(), report.PVEC.size());
  for (std::size_t n = 0; n < report.PVEC.size(); ++n)
    EXPECT_NEAR(solution.displacements[n], report.PVEC[n], 5e-4 * std::abs(report.PVEC[n]) + 1e-30) << n + 1;
}

INSTANTIATE_TEST_SUITE_P(Examples, LegacyExample, testing::Values("portal", "space", "grillage30"));

}  // namespace
