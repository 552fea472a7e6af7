// The example folders hold the decks and map files that frame-model writes
// for their models today, and frame's report of each deck.
#include <gtest/gtest.h>

#include "tests/run_child.h"

namespace {

// The parameter is both the folder name and the stem of the model file in it.
class FrameModelExample : public testing::TestWithParam<std::string> {};

TEST_P(FrameModelExample, deck_map_and_report_are_current) {
  const std::string folder = std::string(EXAMPLES_DIR) + "/frame-model/" + GetParam();
  const std::string model = GetParam() + ".toml";
  // The stored files get a folder of their own, so the programs cannot overwrite them and a file
  // they fail to write is not mistaken for a fresh one.
  testutil::ScratchDir dir;
  testutil::ScratchDir stored;
  for (const char* name : {"VORLP0.DAT", "frame-model.map.json", "VORLP0.RES", "answers.txt"})
    std::filesystem::copy_file(folder + "/" + name, stored / name);
  std::filesystem::copy_file(folder + "/" + model, dir / model);
  // Must succeed before frame runs, since frame reads the deck just written here.
  const testutil::ChildResult deck = testutil::run_child(FRAME_MODEL_EXE, {"deck", model}, dir.path());
  ASSERT_EQ(deck.status, 0) << deck.err;
  EXPECT_EQ(dir.read("VORLP0.DAT"), stored.read("VORLP0.DAT"));
  EXPECT_EQ(dir.read("frame-model.map.json"), stored.read("frame-model.map.json"));
  // The stored answers go to frame as its standard input.
  const testutil::ChildResult run =
      testutil::run_child(FRAME_EXE, {}, dir.path(), stored.read("answers.txt"));
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(dir.read("VORLP0.RES"), stored.read("VORLP0.RES"));
}

// A new example needs its name here and all five files in its folder.
INSTANTIATE_TEST_SUITE_P(Examples, FrameModelExample, testing::Values("portal", "space", "grillage30"));

}  // namespace
