// frame-model results and draw as a user runs them: deck, frame, then the
// results read back, in a scratch folder. The JSON contract is read with an
// independent reader; refusals exit 1, name the fault and write nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "recio/cp866.h"
#include "tests/run_child.h"
#include "tests/toml_fixture.h"

namespace {

using nlohmann::json;
using testutil::run_child;

const std::string STEEL = testutil::UNITS_KG_CM + testutil::STEEL + testutil::I20;

std::string member(const std::string& name, const std::string& from, const std::string& to) {
  return testutil::steel_member(name, from, to, "I20");
}

// A beam of 600 fixed at both ends, in two members, under w = 10 down.
const std::string FIXED_BEAM = "title = \"fixed beam\"\n" + STEEL +
                               "[joints]\nA = [0, 0, 0]\nM = [300, 0, 0]\nB = [600, 0, 0]\n" +
                               member("left", "A", "M") + member("right", "M", "B") +
                               "[supports]\nA = \"fixed\"\nB = \"fixed\"\n"
                               "[[member_loads]]\nmember = \"left\"\nw = [0, 0, -10]\n"
                               "[[member_loads]]\nmember = \"right\"\nw = [0, 0, -10]\n";

// A cantilever column of 300 under a horizontal tip load, in two cases.
const std::string COLUMN_CASES =
    "title = \"column\"\n" + STEEL + "[joints]\nA = [0, 0, 0]\nB = [0, 0, 300]\n" + member("col", "A", "B") +
    "[supports]\nA = \"fixed\"\n" +
    "[[cases]]\nname = \"wind\"\nloads = [{ joint = \"B\", F = [500, 0, 0] }]\n"
    "[[cases]]\nname = \"snow\"\nloads = [{ joint = \"B\", F = [0, 0, -2000] }]\n";

// Leaves dir with the model, its deck and the solver's report, ready for the results or draw
// command. The folder is where the deck was written: "." for a model without named cases, the
// case's name otherwise. The function returns void because the ASSERT macros leave it with a plain
// return.
void solve_in(const testutil::ScratchDir& dir, const std::filesystem::path& folder,
              const std::string& model) {
  dir.write("model.toml", model);
  const auto deck = run_child(FRAME_MODEL_EXE, {"deck", "model.toml"}, dir.path());
  ASSERT_EQ(deck.status, 0) << deck.err;
  // The solver runs inside the deck's folder, so with several cases only the one named by folder
  // gets a report.
  const auto frame = run_child(FRAME_EXE, {}, dir.path() / folder, "1 1\n");
  ASSERT_EQ(frame.status, 0) << frame.out;
}

json read_json(const testutil::ScratchDir& dir, const std::string& name) {
  return json::parse(dir.read(name));
}

TEST(ResultsProgram, fixed_beam_json_holds_the_contract_keys_and_the_wl2_over_12_end_moments) {
  // w = 10 over L = 600: each support carries w L / 2 = 3000 up and the
  // hogging end moment w L² / 12 = 300000 (about Y: -300000 at A, + at B).
  testutil::ScratchDir dir;
  solve_in(dir, ".", FIXED_BEAM);
  const auto run = run_child(FRAME_MODEL_EXE, {"results", "model.toml", "--json", "out.json"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const json r = read_json(dir, "out.json");
  EXPECT_EQ(r["indicator"], 0);
  const std::vector<double> A = r["reactions"]["A"], B = r["reactions"]["B"];
  // Components run Fx, Fy, Fz, Mx, My, Mz, so index 2 is the upward force and index 4 the moment
  // about Y.
  const std::vector<double> expected_A = {0, 0, 3000, 0, -300000, 0}, expected_B = {0, 0, 3000, 0, 300000, 0};
  for (std::size_t c = 0; c < 6; ++c) {
    EXPECT_NEAR(A[c], expected_A[c], 2.0) << "A " << c;
    EXPECT_NEAR(B[c], expected_B[c], 2.0) << "B " << c;
  }
  // The left member starts at A and the right one ends at B, so their outer end moments must
  // repeat the support moments.
  EXPECT_NEAR(r["members"]["left"]["start"][4].get<double>(), -300000, 2.0);
  EXPECT_NEAR(r["members"]["right"]["end"][4].get<double>(), 300000, 2.0);
  EXPECT_EQ(r["joints"]["M"]["u"].size(), 6u);
  // Compared exactly, not within a tolerance: a held joint must be reported with true zeros.
  EXPECT_EQ(r["joints"]["A"]["u"], json::array({0.0, 0.0, 0.0, 0.0, 0.0, 0.0}));
  // Midspan deflection of a fixed beam: w L⁴ / (384 E Iy) = 10·600⁴ / (384·2.1E6·1840) = 0.8734 down.
  EXPECT_NEAR(r["joints"]["M"]["u"][2].get<double>(), -0.8734, 0.0005);
  EXPECT_EQ(r["equilibrium"]["force"].size(), 3u);
  EXPECT_EQ(r["equilibrium"]["moment"].size(), 3u);
  // The residual is judged as a ratio, because the forces here are in the thousands and the
  // moments in the hundred thousands.
  EXPECT_LT(r["equilibrium"]["relative"].get<double>(), 1e-4);
  EXPECT_NE(run.out.find("Solver: clean"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("My [kg·cm]"), std::string::npos) << run.out;
}

TEST(ResultsProgram, csv_files_hold_the_same_numbers_as_the_json) {
  testutil::ScratchDir dir;
  solve_in(dir, ".", FIXED_BEAM);
  const auto run = run_child(FRAME_MODEL_EXE,
                             {"results", "model.toml", "--json", "r.json", "--csv", "tables"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  // Each file's first line: the deck's SHA-256, as sha256sum gives it.
  const auto sum = run_child("/usr/bin/sha256sum", {"VORLP0.DAT"}, dir.path());
  const std::string identity = "# deck_sha256 " + sum.out.substr(0, 64) + "\r\n";
  const std::string reactions = dir.read("tables/reactions.csv");
  const std::string header = identity + "joint,Fx [kg],Fy [kg],Fz [kg],Mx [kg·cm],My [kg·cm],Mz [kg·cm]\r\n";
  ASSERT_EQ(reactions.substr(0, header.size()), header);
  // Second line: A and six numbers, read with strtod.
  const std::string line =
      reactions.substr(header.size(), reactions.find("\r\n", header.size()) - header.size());
  ASSERT_EQ(line.substr(0, 2), "A,");
  std::vector<double> values;
  for (std::size_t at = 2; at <= line.size();) {
    const std::size_t comma = std::min(line.find(',', at), line.size());
    values.push_back(std::strtod(line.substr(at, comma - at).c_str(), nullptr));
    at = comma + 1;
  }
  const std::vector<double> json_A = read_json(dir, "r.json")["reactions"]["A"];
  EXPECT_EQ(values, json_A);
  for (const char* name : {"joints.csv", "members.csv", "equilibrium.csv"})
    EXPECT_EQ(dir.read(std::string("tables/") + name).substr(0, identity.size()), identity) << name;
  EXPECT_EQ(read_json(dir, "r.json")["deck_sha256"], sum.out.substr(0, 64));
}

// The significant digits a decimal text shows: from its first non-zero
// digit to its last non-zero one ("-0.00021876" 5, "212660" 5, "2.125e-08" 4).
int shown_digits(const std::string& text) {
  const std::string mantissa = text.substr(0, text.find_first_of("eE"));
  std::string digits;
  for (char c : mantissa)
    if (c >= '0' && c <= '9') digits += c;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  return static_cast<int>(digits.find_last_not_of('0') - first + 1);
}

TEST(ResultsProgram, csv_numbers_carry_the_digits_of_the_report) {
  // The report prints displacements with four significant digits (E12.4)
  // and end forces with five (E12.5); reactions and member forces are sums
  // of such forces and carry no more than five.
  testutil::ScratchDir dir;
  solve_in(dir, ".", FIXED_BEAM);
  const auto run = run_child(FRAME_MODEL_EXE, {"results", "model.toml", "--csv", "t"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  for (const auto& [name, most] : {std::pair{"joints.csv", 4}, std::pair{"reactions.csv", 5},
                                   std::pair{"members.csv", 5}, std::pair{"equilibrium.csv", 5}}) {
    const std::string csv = dir.read(std::string("t/") + name);
    std::size_t fields = 0;
    for (std::size_t line = csv.find("\r\n") + 2; line < csv.size(); line = csv.find("\r\n", line) + 2) {
      const std::string row = csv.substr(line, csv.find("\r\n", line) - line);
      for (std::size_t at = 0; at <= row.size();) {
        const std::size_t comma = std::min(row.find(',', at), row.size());
        const std::string field = row.substr(at, comma - at);
        if (!field.empty() && (std::isdigit(static_cast<unsigned char>(field.back())))) {
          EXPECT_LE(shown_digits(field), most) << name << ": " << field;
          ++fields;
        }
        at = comma + 1;
      }
    }
    EXPECT_GT(fields, 0u) << name;
  }
}

TEST(ResultsProgram, case_picks_its_folder_and_several_cases_need_one) {
  // Column of 300 under 500 sideways: base moment about Y = -(300 · 500) = -150000
  // (the load's moment about A, (0,0,300) × (500,0,0) = (0, 150000, 0), balanced).
  testutil::ScratchDir dir;
  solve_in(dir, "wind", COLUMN_CASES);
  // The model has two cases and the command names neither, so it must refuse even though only wind
  // has been solved.
  const auto none = run_child(FRAME_MODEL_EXE, {"results", "model.toml"}, dir.path());
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("choose one with --case"), std::string::npos) << none.err;
  const auto wind =
      run_child(FRAME_MODEL_EXE, {"results", "model.toml", "--case", "wind", "--json", "w.json"}, dir.path());
  ASSERT_EQ(wind.status, 0) << wind.err;
  const json r = read_json(dir, "w.json");
  EXPECT_EQ(r["case"], "wind");
  // The support pushes back against the tip load of +500, hence the minus sign.
  EXPECT_NEAR(r["reactions"]["A"][0].get<double>(), -500, 0.05);
  EXPECT_NEAR(r["reactions"]["A"][4].get<double>(), -150000, 10);
  // The report is given by path while --case asks for the other case. The report is sound in
  // itself, so the refusal has to come from the case recorded in the map.
  const auto other =
      run_child(FRAME_MODEL_EXE, {"results", "model.toml", "wind/VORLP0.RES", "--case", "snow"}, dir.path());
  EXPECT_EQ(other.status, 1);
  EXPECT_NE(other.err.find("is the map of load case \"wind\", not \"snow\""), std::string::npos) << other.err;
}

// One way in which model, map and report stop belonging together. The word in change selects a
// branch of the test below; a word with no branch would leave the folder as solved, and the
// expected refusal would not come.
struct Foreign {
  const char* name;
  std::string change;   // what happens to the folder after the run
  std::string message;  // in stderr
};
// Lets GoogleTest print the case's name where it would otherwise dump the parameter's bytes.
std::ostream& operator<<(std::ostream& out, const Foreign& f) { return out << f.name; }

class ForeignReport : public testing::TestWithParam<Foreign> {};

TEST_P(ForeignReport, is_refused_with_exit_1_and_no_file_written) {
  const Foreign& f = GetParam();
  testutil::ScratchDir dir;
  solve_in(dir, ".", FIXED_BEAM);
  if (f.change == "section") {
    std::string model = FIXED_BEAM;
    model.replace(model.find("Iy = 1840.0"), 11, "Iy = 2000.0");
    dir.write("model.toml", model);
  } else if (f.change == "load") {
    std::string model = FIXED_BEAM;
    model.replace(model.find("w = [0, 0, -10]"), 15, "w = [0, 0, -12]");
    dir.write("model.toml", model);
  } else if (f.change == "moved joint") {
    std::string model = FIXED_BEAM;
    model.replace(model.find("M = [300, 0, 0]"), 15, "M = [310, 0, 0]");
    dir.write("model.toml", model);
  } else if (f.change == "other report") {
    testutil::ScratchDir other;
    solve_in(other, ".",
             "title = \"column\"\n" + STEEL + "[joints]\nA = [0, 0, 0]\nB = [0, 0, 300]\n" +
                 member("col", "A", "B") + "[supports]\nA = \"fixed\"\n" +
                 "[[loads]]\njoint = \"B\"\nF = [500, 0, 0]\n");
    dir.write("VORLP0.RES", other.read("VORLP0.RES"));
  } else if (f.change == "earlier map") {
    // Deck and report of a heavier load on "left", beside the map of the
    // first deck: a set cut in two between its renames.
    const std::string earlier_map = dir.read("frame-model.map.json");
    std::string model = FIXED_BEAM;
    model.replace(model.find("w = [0, 0, -10]"), 15, "w = [0, 0, -12]");
    solve_in(dir, ".", model);
    dir.write("frame-model.map.json", earlier_map);
  } else if (f.change == "cut report") {
    const std::string report = dir.read("VORLP0.RES");
    dir.write("VORLP0.RES", report.substr(0, report.size() - 200));
  } else if (f.change == "no report") {
    std::filesystem::remove(dir / "VORLP0.RES");
  }
  const auto run =
      run_child(FRAME_MODEL_EXE, {"results", "model.toml", "--json", "r.json", "--csv", "t"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(f.message), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "r.json"));
  EXPECT_FALSE(std::filesystem::exists(dir / "t"));
}

INSTANTIATE_TEST_SUITE_P(
    Results, ForeignReport,
    // Iy = 1840 and 2000 both overflow the echo's F8.4 field: only the
    // assembled matrix tells the two models apart.
    testing::Values(
        Foreign{"section_changed_after_the_run", "section", "line 1 of its stiffness matrix differs"},
        // Records: title, empty, heading and two empty, counts, E, A, G, l,
        // two of angles, sections, index heading, two of codes, load heading,
        // empty: the load vector is line 19.
        Foreign{"load_changed_after_the_run", "load", "line 19 of its input echo differs"},
        Foreign{"joint_moved_after_the_deck", "moved joint", "joint \"M\" is at (310"},
        Foreign{"report_of_another_model", "other report", "the number of rods is 1 in the report but 2"},
        Foreign{"map_of_an_earlier_deck", "earlier map",
                "frame-model.map.json: the map of another deck than the one model.toml gives for case "
                "\"default\" (its deck_sha256 differs)"},
        Foreign{"report_cut_short", "cut report", "the end forces of rod 2"},
        Foreign{"report_missing", "no report", "VORLP0.RES: cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Indicator {
  const char* name;
  std::string printed;  // the error parameter's two columns
  int status;
  std::string words;
};
std::ostream& operator<<(std::ostream& out, const Indicator& i) { return out << i.name; }

class SolverIndicator : public testing::TestWithParam<Indicator> {};

// The indicator is changed in the text of a good report, so each case tests how the value is read
// and worded without needing a frame that makes the solver produce it.
TEST_P(SolverIndicator, is_said_in_words_with_the_unknown_it_points_at) {
  // The fixed beam has one free joint, M, numbered 1..6 (ux uy uz rx ry rz):
  // indicator 3 says row 4 lost significance, and unknown 4 is M's rx.
  testutil::ScratchDir dir;
  solve_in(dir, ".", FIXED_BEAM);
  std::string report = dir.read("VORLP0.RES");
  // The report is in code page 866 while this source is UTF-8, so the heading must be converted
  // before its bytes can be found.
  const std::string line = recio::utf8_to_cp866("     ПAPAMETP OШИБKИ=");
  // Searching with " 0" and the line end included also confirms that the untouched report was
  // clean.
  const std::size_t at = report.find(line + " 0\r\n");
  ASSERT_NE(at, std::string::npos);
  // Two characters replace two, so the line keeps its width and the columns that follow do not
  // shift.
  report.replace(at + line.size(), 2, GetParam().printed);
  dir.write("VORLP0.RES", report);
  const auto run = run_child(FRAME_MODEL_EXE, {"results", "model.toml", "--json", "r.json"}, dir.path());
  EXPECT_EQ(run.status, GetParam().status) << run.err;
  EXPECT_NE(run.out.find(GetParam().words), std::string::npos) << run.out;
  // The JSON is expected even when the exit status is 2: a frame that is not held gets a warning,
  // not a refusal. stoi skips the leading blank, so " 3" gives 3.
  EXPECT_EQ(read_json(dir, "r.json")["indicator"], std::stoi(GetParam().printed));
}

// A positive indicator is only reported and leaves the exit status at 0, while -1 raises it to 2.
INSTANTIATE_TEST_SUITE_P(Results, SolverIndicator,
                         testing::Values(Indicator{"clean", " 0", 0, "Solver: clean (indicator 0)"},
                                         Indicator{"lost_significance", " 3", 0,
                                                   "significance lost at row 4 (indicator 3, joint M rx)"},
                                         Indicator{
                                             "not_held", "-1", 2,
                                             "WARNING: NOT HELD against rigid-body motion (indicator -1)"}),
                         [](const auto& info) { return std::string(info.param.name); });

class ExampleResults : public testing::TestWithParam<const char*> {};

// The shipped examples with their reports: skew members, roll angles,
// hinges, member loads and 30 members; loads and reactions must balance in
// all six components to the report's printed digits.
TEST_P(ExampleResults, balance_loads_and_reactions) {
  // The parameter serves as both folder and file name: "portal" stands for portal/portal.toml
  // under the frame-model examples.
  const std::filesystem::path example = std::filesystem::path(EXAMPLES_DIR) / "frame-model" / GetParam();
  testutil::ScratchDir dir;
  // The stored report and map are used as they are, without running the solver. Copying them keeps
  // r.json out of the examples folder.
  for (const char* name : {"VORLP0.RES", "frame-model.map.json"})
    std::filesystem::copy_file(example / name, dir / name);
  const std::string model = std::string(GetParam()) + ".toml";
  std::filesystem::copy_file(example / model, dir / model);
  const auto run = run_child(FRAME_MODEL_EXE, {"results", model, "--json", "r.json"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const json r = read_json(dir, "r.json");
  EXPECT_EQ(r["indicator"], 0);
  // The program's own verdict and the number behind it are checked separately, so a looser limit
  // inside the program would not pass unnoticed.
  EXPECT_TRUE(r["equilibrium"]["holds"].get<bool>());
  EXPECT_LT(r["equilibrium"]["relative"].get<double>(), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(FrameModel, ExampleResults, testing::Values("portal", "space", "grillage30"));

// The frame is solved first, so a refusal can come only from the bad option and not from a missing
// report.
TEST(DrawProgram, refuses_an_unknown_picture_kind_and_view_and_writes_nothing) {
  testutil::ScratchDir dir;
  solve_in(dir, ".", FIXED_BEAM);
  const auto kind = run_child(FRAME_MODEL_EXE, {"draw", "model.toml", "-o", "frame.gif"}, dir.path());
  EXPECT_EQ(kind.status, 1);
  EXPECT_NE(kind.err.find("must end in .svg, .png or .pdf"), std::string::npos) << kind.err;
  // This run names no output file, which is why frame.svg is looked for below as well as
  // frame.gif.
  const auto view = run_child(FRAME_MODEL_EXE, {"draw", "model.toml", "--view", "top"}, dir.path());
  EXPECT_EQ(view.status, 1);
  EXPECT_NE(view.err.find("view \"top\" is not one of iso, xy, xz, yz"), std::string::npos) << view.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "frame.gif"));
  EXPECT_FALSE(std::filesystem::exists(dir / "frame.svg"));
}

// One solved frame serves all three pictures, and the extension alone selects the format. The
// opening bytes are compared because a file with the right name could still hold another format.
TEST(DrawProgram, writes_each_kind_with_its_signature) {
  testutil::ScratchDir dir;
  solve_in(dir, ".", FIXED_BEAM);
  // The hex escape ends at P, which is not a hex digit, so the PNG signature here is four bytes
  // long.
  for (const auto& [name, magic] :
       {std::pair{"f.png", std::string("\x89PNG")}, std::pair{"f.pdf", std::string("%PDF")},
        std::pair{"f.svg", std::string("<?xml")}}) {
    const auto run =
        run_child(FRAME_MODEL_EXE, {"draw", "model.toml", "-o", name, "--deformed", "50"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read(name).substr(0, magic.size()), magic) << name;
    // The scale given to --deformed must be repeated in the printed output.
    EXPECT_NE(run.out.find("x 50"), std::string::npos) << run.out;
  }
}

}  // namespace
