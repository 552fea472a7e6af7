// A deck named like the file it is made from is refused before anything is
// meshed or written, and the file stays as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/run_child.h"

namespace {

struct InputAsOutput {
  const char* name;
  std::vector<std::string> args;
  std::string input, text;  // the input named as the deck, and what it holds
};

std::ostream& operator<<(std::ostream& out, const InputAsOutput& c) { return out << c.name; }

class InputsAsOutputs : public testing::TestWithParam<InputAsOutput> {};

TEST_P(InputsAsOutputs, are_refused_and_left_as_they_were) {
  const InputAsOutput& c = GetParam();
  const testutil::ScratchDir dir;
  dir.write(c.input, c.text);
  const testutil::ChildResult run = testutil::run_child(SECTION_MESH_EXE, c.args, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "section-mesh: " + c.args.back() + ": is an input of the run and is not overwritten\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(dir.read(c.input), c.text);
}

const char* const kSquareDeck = "5 4\n0 10 10 0 5\n0 0 10 10 5\n1 2 5 2 3 5 3 4 5 4 1 5\n4\n1 2 3 4\n";

INSTANTIATE_TEST_SUITE_P(
    Inputs, InputsAsOutputs,
    testing::Values(
        InputAsOutput{"polygon", {"polygon", "L.txt", "-o", "L.txt"}, "L.txt", "0 0\n40 0\n40 10\n0 10\n"},
        InputAsOutput{
            "polygon_by_another_path", {"polygon", "L.txt", "-o", "./L.txt"}, "L.txt", "0 0\n4 0\n0 4\n"},
        InputAsOutput{"geometry_script",
                      {"geo", "s.geo", "-o", "s.geo"},
                      "s.geo",
                      "Point(1) = {0,0,0}; Point(2) = {10,0,0}; Point(3) = {0,10,0};\n"},
        InputAsOutput{"checked_deck_renumbered",
                      {"check", "d.dat", "--renumber", "-o", "d.dat"},
                      "d.dat",
                      kSquareDeck}),
    [](const testing::TestParamInfo<InputAsOutput>& info) { return std::string(info.param.name); });

}  // namespace
