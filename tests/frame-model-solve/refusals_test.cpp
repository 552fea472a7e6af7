// Bad input to solve, and to deck for what frame cannot carry: exit 1, one
// message naming the item, the key and the model file's line, and nothing
// written (an earlier output kept as it was, no temporary file left).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "tests/frame-model-solve/solve_fixture.h"

namespace {

using namespace solvetest;

// A beam A-B of 600 along X; FIXED_A holds A.
const std::string BASE = STEEL_I20 + "[joints]\nA = [0, 0, 0]\nB = [600, 0, 0]\n" + member("b", "A", "B");
// Ends inside the [supports] table, so a row can append a line such as B = { kz = -1.0 } and it is
// read as one more support. BASE likewise ends inside the table of member "b", which is how the
// row with offset_end adds a key to that member.
const std::string FIXED_A = "[supports]\nA = \"fixed\"\n";

// "model.toml:N: " for the line on which `tail` starts after `head`.
std::string at_line(const std::string& head) {
  // Lines count from 1, hence the + 1: an empty head gives "model.toml:1: ", as in the row that
  // puts gravity first. A head may also stop in the middle of a line; the one ending in "dead =
  // 1.35, " has no newline after it, so the tail "snow = 1.5 }" is expected on that same line.
  return "model.toml:" + std::to_string(std::count(head.begin(), head.end(), '\n') + 1) + ": ";
}

// One row of the table. Rows whose message carries a line number are built by on_line; those about
// an option or the structure as a whole are written out directly, without a line.
struct Refusal {
  const char* name;
  // Holds the complete argument list, model name included, and is run as it stands.
  std::vector<std::string> command;  // after "frame-model"; the model is model.toml
  std::string model;
  // Need not be the whole message, as the test looks for it anywhere in the error output.
  std::string message;
};

// A refusal of `tail` on the line it starts on.
Refusal on_line(const char* name, std::vector<std::string> command, const std::string& head,
                const std::string& tail, const std::string& message) {
  // The same head goes into the model and into the line count, so the expected number follows by
  // itself when BASE or another shared piece gains or loses a line. The tail must therefore begin
  // on the line the program reports: the key's own line in most rows, but the
  // [[member_point_loads]] header in the row for --legacy.
  return {name, std::move(command), head + tail, at_line(head) + message};
}

// The output is the file the test has filled beforehand, so a run that wrongly went through would
// change it.
const std::vector<std::string> SOLVE = {"solve", "model.toml", "--json", "out.json"};
// Names no output file, so for these rows the empty standard output and the directory listing show
// that nothing came out.
const std::vector<std::string> DECK = {"deck", "model.toml"};

// The picture pic.svg does not exist before the run and is not among the names expected after it,
// so a picture written despite the refusal fails the test.
std::vector<std::string> draw_with(std::vector<std::string> more) {
  std::vector<std::string> command = {"draw", "model.toml", "-o", "pic.svg"};
  command.insert(command.end(), more.begin(), more.end());
  return command;
}

// Extends a copy, as SOLVE itself serves many rows. The added options come last: {"--stations",
// "1"} gives solve model.toml --json out.json --stations 1.
std::vector<std::string> solve_with(std::vector<std::string> more) {
  std::vector<std::string> command = SOLVE;
  command.insert(command.end(), more.begin(), more.end());
  return command;
}

class Refused : public testing::TestWithParam<Refusal> {};

// Every row goes through the same checks: the exit status, the start and content of the message, a
// silent standard output, and a directory left as it was found.
TEST_P(Refused, exits_1_with_the_message_and_writes_nothing) {
  const Refusal& r = GetParam();
  testutil::ScratchDir dir;
  dir.write("model.toml", r.model);
  // Stands in for the result of a previous run; its exact text is compared after the refusal.
  dir.write("out.json", "an earlier result\n");
  const testutil::ChildResult run = testutil::run_child(FRAME_MODEL_EXE, r.command, dir.path());
  EXPECT_EQ(run.status, 1);
  // A result of 0 means the text starts with the program's name; a match further on is not
  // considered.
  EXPECT_EQ(run.err.rfind("frame-model: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(dir.read("out.json"), "an earlier result\n");
  // Comparing the whole set of names, instead of asking for particular files, also catches a
  // temporary file whatever it is called.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"model.toml", "out.json"}));
}

// Without "from" and "to" the load covers the whole member. The text ends inside the load's table,
// so the rows append the key under test: "to", "from" or "w_end".
const std::string W = "[[member_loads]]\nmember = \"b\"\nw = [0, 0, -1]\n";

// Some rows rest on numbers. Member "b" is 600 long, so to = 700 ends past it. A force of 1e308 at
// B has a moment of 6e310 about A, above the largest double, about 1.8e308. In the mechanism row A
// leaves rz free, so the beam can turn about Z and carry B along uy, the component the message
// names. A page of 40x30 has both sides under the 50 mm minimum. In the vibration row the lack of
// mass is reported, not the mode number 7.
INSTANTIATE_TEST_SUITE_P(
    Models, Refused,
    testing::Values(
        on_line("load_beyond_the_member", SOLVE, BASE + FIXED_A + W, "to = 700\n",
                "member load 1: to = 700 lies beyond the end of member \"b\" (length 600)"),
        on_line("load_ends_before_it_starts", SOLVE, BASE + FIXED_A + W + "from = 300\n", "to = 200\n",
                "member load 1: \"to\" must lie beyond \"from\""),
        on_line("point_load_before_the_member", SOLVE,
                BASE + FIXED_A + "[[member_point_loads]]\nmember = \"b\"\n", "at = -5\n",
                "member point load 1: at must not be negative"),
        on_line("point_load_with_an_unknown_key", SOLVE,
                BASE + FIXED_A + "[[member_point_loads]]\nmember = \"b\"\nat = 5\n", "force = [0, 0, 1]\n",
                "member point load 1: unknown key \"force\""),
        on_line("spring_on_a_held_component", SOLVE, BASE + "[supports]\n",
                "A = { fixed = \"pinned\", kx = 5.0, rx = 1e6 }\n",
                "support \"A\": kx: ux is held by the support; a spring there does nothing"),
        on_line("negative_spring", SOLVE, BASE + FIXED_A, "B = { kz = -1.0 }\n",
                "support \"B\": kz must not be negative"),
        on_line("support_that_holds_nothing", SOLVE, BASE + FIXED_A, "B = { kz = 0.0 }\n",
                "support \"B\": holds nothing: give fixed components or springs"),
        on_line("settlement_of_a_free_component", SOLVE,
                BASE + FIXED_A + "B = [\"uy\", \"uz\"]\n[[settlements]]\njoint = \"B\"\n", "ux = 0.5\n",
                "settlement 1: ux: joint \"B\" ux is not held by a support"),
        on_line("combination_of_an_undefined_case", SOLVE,
                BASE + FIXED_A + "[[cases]]\nname = \"dead\"\n" +
                    "[[combinations]]\nname = \"ULS\"\nfactors = { dead = 1.35, ",
                "snow = 1.5 }\n", "combination \"ULS\": case \"snow\" is not defined"),
        on_line("combination_named_twice", SOLVE,
                BASE + FIXED_A + "[[combinations]]\nname = \"C\"\nfactors = { default = 1.0 }\n",
                "[[combinations]]\nname = \"C\"\nfactors = { default = 2.0 }\n",
                "combination \"C\": the name is used by an earlier combination"),
        on_line("negative_density", SOLVE, testutil::UNITS_KG_CM + testutil::STEEL,
                "density = -1\n" + testutil::I20 + "[joints]\nA = [0, 0, 0]\nB = [600, 0, 0]\n" +
                    member("b", "A", "B") + FIXED_A,
                "material \"steel\": density must not be negative"),
        on_line("gravity_outside_the_cases", SOLVE, "",
                "gravity = [0, 0, -1]\n" + BASE + FIXED_A + "[[cases]]\nname = \"dead\"\n",
                "gravity: with [[cases]] every load belongs to a case"),
        on_line("offset_of_two_numbers", SOLVE, BASE, "offset_end = [1, 2]\n" + FIXED_A,
                "member \"b\": offset_end: must be a list of three numbers"),
        Refusal{"mechanism_names_the_joint_and_component", SOLVE,
                BASE + "[supports]\nA = [\"ux\", \"uy\", \"uz\", \"rx\", \"ry\"]\n",
                "model.toml: the structure is a mechanism: joint \"B\" uy moves without resistance"},
        // the load's own checks leave a member without length to the geometry's
        Refusal{"member_load_on_a_member_without_length", SOLVE,
                STEEL_I20 + "[joints]\nA = [0, 0, 0]\nB = [600, 0, 0]\n" + member("b", "A", "B") +
                    member("stub", "B", "B") + FIXED_A +
                    "[[member_loads]]\nmember = \"stub\"\nw = [0, 0, -1]\n",
                "member \"stub\": zero length"},
        Refusal{"solution_beyond_double_precision", SOLVE,
                BASE + FIXED_A + "[[loads]]\njoint = \"B\"\nF = [0, 0, -1e308]\n",
                "model.toml: \"default\": the solution goes beyond the range of double precision"},
        Refusal{"unknown_case", solve_with({"--case", "wind"}), BASE + FIXED_A,
                "the model has no load case \"wind\" (its cases: \"default\")"},
        Refusal{"unknown_combination", solve_with({"--combination", "ULS"}), BASE + FIXED_A,
                "the model has no combination \"ULS\" (its combinations: none)"},
        Refusal{"case_and_combination", solve_with({"--case", "default", "--combination", "ULS"}),
                BASE + FIXED_A, "--case and --combination: choose one load set, not two"},
        Refusal{"one_station", solve_with({"--stations", "1"}), BASE + FIXED_A,
                "--stations: 1 is not 0 (none) or a number of stations from 2 (the two ends) up"},
        Refusal{"json_over_the_model",
                {"solve", "model.toml", "--json", "model.toml"},
                BASE + FIXED_A,
                "model.toml: is an input of the run and is not overwritten"},
        on_line(
            "legacy_with_a_point_load", solve_with({"--legacy"}), BASE + FIXED_A,
            "[[member_point_loads]]\nmember = \"b\"\nat = 100\nF = [0, 0, -1]\n",
            "member point load 1 on member \"b\": member_point_loads: frame takes no point loads on members"),
        Refusal{"diagram_without_solve", draw_with({"--diagram", "My"}), BASE + FIXED_A,
                "--diagram needs --solve: the forces along the members come from the engine"},
        Refusal{"mode_without_its_kind", draw_with({"--mode", "2"}), BASE + FIXED_A,
                "--mode needs --buckle or --vibration: the kind of mode"},
        Refusal{"buckling_and_vibration_at_once", draw_with({"--buckle", "--vibration"}), BASE + FIXED_A,
                "--buckle and --vibration: draw one kind of mode, not both"},
        Refusal{"vibration_of_a_load_case", draw_with({"--vibration", "--case", "default"}), BASE + FIXED_A,
                "--vibration: the modes have no load case"},
        Refusal{"vibration_of_a_massless_model", draw_with({"--vibration", "--mode", "7"}), BASE + FIXED_A,
                "model.toml: no mass to vibrate: the materials (\"steel\") have no density"},
        Refusal{"buckling_mode_of_a_beam_without_axial_force", draw_with({"--buckle"}), BASE + FIXED_A + W,
                "model.toml: case \"default\": no member carries an axial force"},
        Refusal{"page_size_without_a_height", draw_with({"--solve", "--size", "170"}), BASE + FIXED_A,
                "--size \"170\": expected WIDTHxHEIGHT in millimetres, as in 170x120"},
        Refusal{"page_too_small", draw_with({"--solve", "--size", "40x30"}), BASE + FIXED_A,
                "--size \"40x30\": each side from 50 to 1000 mm"},
        Refusal{"diagram_of_an_unknown_quantity", draw_with({"--solve", "--diagram", "Mx"}), BASE + FIXED_A,
                "--diagram: \"Mx\" is not one of N, Vy, Vz, T, My, Mz"},
        Refusal{"drawing_one_of_several_load_sets_unnamed", draw_with({"--solve"}),
                BASE + FIXED_A + "[[cases]]\nname = \"a\"\n[[cases]]\nname = \"b\"\n",
                "the model has several load cases and combinations: choose one with --case or --combination"},
        // what frame cannot carry, refused by deck with the key
        on_line("deck_offset", DECK, STEEL_I20 + "[joints]\nA = [0, 0, 0]\nB = [600, 0, 0]\n",
                member("b", "A", "B", "offset_start = [0, 0, 10]\n") + FIXED_A,
                "member \"b\": offset_start: frame has no rigid end offsets; \"frame-model solve\" takes it"),
        on_line("deck_spring", DECK, BASE + FIXED_A, "B = { kz = 100.0 }\n",
                "support \"B\": kz: frame has no support springs"),
        on_line("deck_partial_load", DECK, BASE + FIXED_A, W + "from = 100\n",
                "member load 1 on member \"b\": from: frame takes member loads only uniform over the whole "
                "member"),
        on_line("deck_trapezoid", DECK, BASE + FIXED_A, W + "w_end = [0, 0, -2]\n",
                "member load 1 on member \"b\": w_end: frame takes member loads only uniform over the whole "
                "member"),
        on_line("deck_settlement", DECK, BASE + FIXED_A + "[[settlements]]\njoint = \"A\"\n", "uz = -1.0\n",
                "settlement 1 of joint \"A\": uz: frame has no settlements")),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
