// An output named like one of the run's inputs is refused before anything is
// written, and the input stays as it was: the model, the report and the map
// of a results run, the model of a deck run, the model of a drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/run_child.h"

namespace {

struct InputAsOutput {
  const char* name;
  std::vector<std::string> args;
  std::string input;     // the file named as an output
  std::string model_in;  // the file that holds the model
};

std::string example_file(const std::string& name) {
  std::ifstream in(std::string(EXAMPLES_DIR) + "/frame-model/portal/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::ostream& operator<<(std::ostream& out, const InputAsOutput& c) { return out << c.name; }

class InputsAsOutputs : public testing::TestWithParam<InputAsOutput> {};

TEST_P(InputsAsOutputs, are_refused_and_left_as_they_were) {
  const InputAsOutput& c = GetParam();
  testutil::ScratchDir dir;
  for (const char* file : {"VORLP0.DAT", "VORLP0.RES", "frame-model.map.json"})
    dir.write(file, example_file(file));
  dir.write(c.model_in, example_file("portal.toml"));
  const std::string before = dir.read(c.input);
  const auto files = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> files_before = files();
  const testutil::ChildResult run = testutil::run_child(FRAME_MODEL_EXE, c.args, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "frame-model: " + c.input + ": is an input of the run and is not overwritten\n");
  EXPECT_EQ(dir.read(c.input), before);
  EXPECT_EQ(files(), files_before);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, InputsAsOutputs,
    testing::Values(InputAsOutput{"results_json_over_the_model",
                                  {"results", "portal.toml", "--json", "portal.toml"},
                                  "portal.toml",
                                  "portal.toml"},
                    InputAsOutput{"results_json_over_the_report",
                                  {"results", "portal.toml", "--json", "VORLP0.RES"},
                                  "VORLP0.RES",
                                  "portal.toml"},
                    InputAsOutput{"results_json_over_the_map",
                                  {"results", "portal.toml", "--json", "frame-model.map.json"},
                                  "frame-model.map.json",
                                  "portal.toml"},
                    InputAsOutput{"deck_of_a_model_named_like_the_deck",
                                  {"deck", "VORLP0.DAT"},
                                  "./VORLP0.DAT",
                                  "VORLP0.DAT"}),
    [](const testing::TestParamInfo<InputAsOutput>& info) { return std::string(info.param.name); });

}  // namespace
