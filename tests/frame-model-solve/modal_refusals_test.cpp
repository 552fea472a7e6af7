// Bad input to buckle, modes and solve --second-order: exit 1, one message
// naming the item, and nothing written (an earlier output kept as it was).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tests/frame-model-solve/column_fixture.h"

namespace {

using namespace columntest;

// One row of the table: the test saves the model text, runs the command on it and looks for the
// message in the error output.
struct Refusal {
  const char* name;
  // The subcommand comes first and must be there, since the test inserts the model and the output
  // options right after it.
  std::vector<std::string> command;  // after "frame-model"; the model is model.toml
  std::string model;
  // Matched as a substring, so a row may give just the beginning of a longer message.
  std::string message;
};

class ModalRefused : public testing::TestWithParam<Refusal> {};

TEST_P(ModalRefused, exits_1_with_the_message_and_writes_nothing) {
  const Refusal& r = GetParam();
  testutil::ScratchDir dir;
  dir.write("model.toml", r.model);
  // With a file already in place, a run that emptied or replaced its output before finding the
  // error is caught by the comparison below.
  dir.write("out.json", "an earlier result\n");
  std::vector<std::string> command = r.command;
  // The shared arguments go between the subcommand and the row's own options: {"buckle", "--case",
  // "wind"} becomes buckle model.toml --json out.json --csv tables --case wind.
  command.insert(command.begin() + 1, {"model.toml", "--json", "out.json", "--csv", "tables"});
  const testutil::ChildResult run = testutil::run_child(FRAME_MODEL_EXE, command, dir.path());
  EXPECT_EQ(run.status, 1);
  // rfind from position 0 can match at the very start only, so this asks for a prefix.
  EXPECT_EQ(run.err.rfind("frame-model: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(dir.read("out.json"), "an earlier result\n");
  // The set puts the names in order, as directory_iterator gives them in none in particular. The
  // --csv target "tables" is not among the expected names, so creating it fails the test even when
  // it stays empty.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"model.toml", "out.json"}));
}

// Two members along X, pinned at J0 and held across at J2: of the 18 joint
// components J0 holds 4 and J2 2, leaving 12 unknowns.
const std::string BEAM =
    line_of_members(2, 4.0) + "[supports]\nJ0 = [\"ux\", \"uy\", \"uz\", \"rx\"]\nJ2 = [\"uy\", \"uz\"]\n";
// J2 is free along X and J0 holds ux, so the force runs through both members as compression.
const std::string PUSH = "[[loads]]\njoint = \"J2\"\nF = [-1.0, 0, 0]\n";
// The same force reversed: the members do carry an axial force, but as tension, which has a
// message of its own.
const std::string PULL = "[[loads]]\njoint = \"J2\"\nF = [1.0, 0, 0]\n";
const std::string ACROSS = "[[loads]]\njoint = \"J1\"\nF = [0, 0, -1.0]\n";
// Euler's load of the 4 m pinned column is 12337 kN: 20000 kN is past it.
const std::string CRUSH =
    "[[loads]]\njoint = \"J2\"\nF = [-20000.0, 0, 0]\n[[loads]]\njoint = \"J1\"\nF = [0, 0, -1.0]\n";

// Edits its own copy, so BEAM keeps its density for the other rows. 14 is the length of "density =
// 7.85"; if that text were absent, find would give npos and replace would throw std::out_of_range
// instead of leaving the mass in.
std::string massless(std::string model) {
  model.replace(model.find("density = 7.85"), 14, "density = 0.0");
  return model;
}

// The mode counts sit at the edges of the range: 0 is just below the smallest, 13 just above the
// 12 unknowns of BEAM. The row names become part of the test names, so they must be unique and
// keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Models, ModalRefused,
    testing::Values(
        Refusal{"buckle_without_axial_force",
                {"buckle"},
                BEAM + ACROSS,
                "model.toml: case \"default\": no member carries an axial force, so nothing can buckle"},
        Refusal{"buckle_in_tension_only",
                {"buckle"},
                BEAM + PULL,
                "model.toml: case \"default\": no member is in compression, so nothing can buckle"},
        Refusal{"buckle_an_unknown_case",
                {"buckle", "--case", "wind"},
                BEAM + PUSH,
                "the model has no load case \"wind\" (its cases: \"default\")"},
        Refusal{"buckle_an_unknown_combination",
                {"buckle", "--combination", "ULS"},
                BEAM + PUSH,
                "the model has no combination \"ULS\" (its combinations: none)"},
        Refusal{"buckle_more_modes_than_unknowns",
                {"buckle", "--modes", "13"},
                BEAM + PUSH,
                "model.toml: 13 modes asked, but the structure has only 12 unknowns"},
        Refusal{"modes_more_than_unknowns",
                {"modes", "--modes", "40"},
                BEAM,
                "model.toml: 40 modes asked, but the structure has only 12 unknowns"},
        Refusal{
            "modes_none", {"modes", "--modes", "0"}, BEAM, "--modes: 0 is not a number of modes from 1 up"},
        Refusal{"modes_without_density_or_masses",
                {"modes"},
                massless(BEAM),
                "model.toml: no mass to vibrate: the materials (\"steel\") have no density and the model has "
                "no [[masses]]"},
        Refusal{"mass_at_an_unknown_joint",
                {"modes"},
                BEAM + "[[masses]]\njoint = \"Q\"\nm = 1.0\n",
                "mass 1: joint \"Q\" is not defined"},
        Refusal{"negative_mass",
                {"modes"},
                BEAM + "[[masses]]\njoint = \"J1\"\nm = -1.0\n",
                "mass 1: m must not be negative"},
        Refusal{"second_order_against_the_legacy_solver", {"solve", "--second-order", "--legacy"}, BEAM + PUSH,
                "--second-order and --legacy: frame solves to first order only"},
        Refusal{"second_order_beyond_the_critical_load",
                {"solve", "--second-order"},
                BEAM + CRUSH,
                "model.toml: case \"default\": the second-order analysis finds no equilibrium"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
