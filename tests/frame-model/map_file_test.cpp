// The map file read back with a JSON reader: joints in deck order with their
// unknowns, rods with their code numbers as in the deck, fixed-end forces of
// member loads, the applied joint loads; one folder per load case.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "companion/decks/frame_deck.h"
#include "tests/run_child.h"
#include "tests/toml_fixture.h"

namespace {

// Two spans A-B-C along X, 600 cm each, A and C fixed; span AB under a
// uniform load of 10 per cm downwards.
const std::string BEAM = "title = \"Two spans\"\n" + testutil::UNITS_KG_CM + testutil::STEEL +
                         testutil::SECTION_S +
                         "[joints]\nA = [0, 0, 0]\nB = [600, 0, 0]\nC = [1200, 0, 0]\n" +
                         testutil::steel_member("ab", "A", "B", "s") +
                         testutil::steel_member("bc", "B", "C", "s", "release = \"end\"\n") +
                         "[supports]\nA = \"fixed\"\nC = \"fixed\"\n";

const std::string DEFAULT_LOADS = R"([[loads]]
joint = "B"
F = [0, 50, 0]
M = [0, 0, 700]
[[member_loads]]
member = "ab"
w = [0, 0, -10]
)";

TEST(MapFile, ties_every_unknown_and_rod_to_the_model) {
  testutil::ScratchDir dir;
  dir.write("beam.toml", BEAM + DEFAULT_LOADS);
  dir.write("VORLP0.DAT", "an earlier deck\r\n");
  const testutil::ChildResult run = testutil::run_child(FRAME_MODEL_EXE, {"deck", "beam.toml"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json map = nlohmann::json::parse(dir.read("frame-model.map.json"));
  EXPECT_EQ(map["format"], "frame-model map");
  EXPECT_EQ(map["version"], 1);
  EXPECT_EQ(map["model"], "beam.toml");
  EXPECT_EQ(map["case"], "default");
  EXPECT_EQ(map["title"], "Two spans");
  EXPECT_EQ(map["units"]["force"], "kg");
  EXPECT_EQ(map["units"]["length"], "cm");
  // B has 6 unknowns, member bc its own 3 rotations at C (hinged there, C fixed)
  EXPECT_EQ(map["neq"], 9);

  const companion::ReadFrameDeck deck = companion::read_frame_deck((dir / "VORLP0.DAT").string());
  EXPECT_EQ(map["neq"], deck.deck.NEQ);
  ASSERT_EQ(map["members"].size(), 2u);
  for (int r = 0; r < 2; ++r)
    EXPECT_EQ(map["members"][r]["codes"], deck.deck.rods[r].codes) << "rod " << r + 1;
  EXPECT_EQ(map["members"][1]["release"], "end");
  EXPECT_EQ(map["members"][1]["codes"], (std::array<int, 12>{1, 2, 3, 4, 5, 6, 0, 0, 0, 7, 8, 9}));

  // joints in deck order, their unknowns as the codes use them
  std::map<std::string, std::vector<int>> dof;
  for (const auto& joint : map["joints"]) dof[joint["name"]] = joint["dof"].get<std::vector<int>>();
  EXPECT_EQ(dof["A"], (std::vector<int>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(dof["B"], (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(map["members"][0]["length"], 600.0);
  EXPECT_EQ(map["members"][0]["axes"], (std::vector<std::vector<double>>{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));

  // Fixed ends of span ab under qz = -10, l = 600: Vz = -qz l/2 = 3000 at both
  // ends, My = qz l^2/12 = -300000 at the start, +300000 at the end.
  EXPECT_EQ(map["members"][0]["fixed_end"],
            (std::vector<double>{0, 0, 3000, 0, -300000, 0, 0, 0, 3000, 0, 300000, 0}));
  EXPECT_EQ(map["members"][1]["fixed_end"], (std::vector<double>(12, 0.0)));

  ASSERT_EQ(map["joint_loads"].size(), 1u);
  EXPECT_EQ(map["joint_loads"][0]["joint"], "B");
  EXPECT_EQ(map["joint_loads"][0]["F"], (std::vector<double>{0, 50, 0}));
  EXPECT_EQ(map["joint_loads"][0]["M"], (std::vector<double>{0, 0, 700}));
  // The deck's loads at B: the joint load plus the end of span ab turned back
  // into a load: Fz = -3000, My = -300000 (the fixed end's +300000 reversed).
  EXPECT_EQ(deck.deck.loads, (std::vector<float>{0, 50, -3000, 0, -300000, 700, 0, 0, 0}));
  EXPECT_EQ(map["unknowns"][6]["member"], "bc");
  EXPECT_EQ(map["unknowns"][6]["joint"], "C");
  EXPECT_EQ(map["unknowns"][6]["component"], "rx");
}

TEST(MapFile, several_cases_get_a_folder_each) {
  testutil::ScratchDir dir;
  dir.write("beam.toml", BEAM + R"([[cases]]
name = "dead load"
member_loads = [{ member = "ab", w = [0, 0, -10] }]
[[cases]]
name = "wind"
loads = [{ joint = "B", F = [0, 80, 0] }]
)");
  const testutil::ChildResult run =
      testutil::run_child(FRAME_MODEL_EXE, {"deck", "beam.toml", "-o", "out"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json dead = nlohmann::json::parse(dir.read("out/dead_load/frame-model.map.json"));
  const nlohmann::json wind = nlohmann::json::parse(dir.read("out/wind/frame-model.map.json"));
  EXPECT_EQ(dead["case"], "dead load");
  EXPECT_EQ(wind["case"], "wind");
  EXPECT_EQ(dead["joint_loads"].size(), 0u);
  EXPECT_EQ(wind["joint_loads"][0]["F"], (std::vector<double>{0, 80, 0}));
  EXPECT_EQ(companion::read_frame_deck(dir / "out/wind/VORLP0.DAT").deck.loads,
            (std::vector<float>{0, 80, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(dir.exists("out/VORLP0.DAT"));
  EXPECT_NE(run.out.find("case wind: out/wind/VORLP0.DAT\n"), std::string::npos) << run.out;
}

}  // namespace
