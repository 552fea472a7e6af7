// section-results as a user runs it: the figures it prints and exports
// against the report's own text, the linear scaling to a torque or a twist,
// and the refusals, after which no file is written or changed.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/section_results/run_fixture.h"

namespace section_results {
namespace {

using nlohmann::json;
using testing::example_dir;
using testing::file_text;
using testing::kSquare5;
using testing::report_number;
using testing::SolvedRun;

// Half a unit of the n-th significant digit of v: how far a value written
// with n digits lies from v at most (a value scaled from the report keeps
// the report's digits in the files).
double half_unit(double v, int n) {
  return 0.5 * std::pow(10.0, std::floor(std::log10(std::abs(v))) - n + 1) * (1 + 1e-9);
}

json run_json(const std::filesystem::path& dir, std::vector<std::string> args) {
  args.insert(args.end(), {"--json", "out.json"});
  const testutil::ChildResult r = testing::section_results(dir, args);
  EXPECT_EQ(r.status, 0) << r.err;
  const json j = json::parse(file_text(dir / "out.json"));
  std::filesystem::remove(dir / "out.json");
  return j;
}

// An example's run copied into a scratch directory.
class ExampleRun {
 public:
  explicit ExampleRun(const std::string& name) {
    dir_.write("VORLP1.DAT", file_text(example_dir(name) / "VORLP1.DAT"));
    dir_.write("VORLP1.RES", file_text(example_dir(name) / "expected" / "VORLP1.RES"));
  }
  const testutil::ScratchDir& dir() const { return dir_; }

 private:
  testutil::ScratchDir dir_;
};

class ExampleFigures : public ::testing::TestWithParam<const char*> {};

// The JSON figures are the report's printed values (read here from the text
// after each label), and the table holds the printed TXY, TXZ of every node.
TEST_P(ExampleFigures, match_the_report) {
  const ExampleRun run(GetParam());
  const std::string report = run.dir().read("VORLP1.RES");
  const json j = run_json(run.dir().path(), {});
  EXPECT_DOUBLE_EQ(j["torsion_constant_m4"], report_number(report, "MOM.ИHEPЦ.ПPИ KPУЧ="));
  EXPECT_DOUBLE_EQ(j["section_modulus_m3"], report_number(report, "MOM.COПP.="));
  EXPECT_DOUBLE_EQ(j["torque_Nm"], report_number(report, "KPУT.MOMEHT="));
  EXPECT_DOUBLE_EQ(j["max_shear_MPa"], report_number(report, "MAX. HAПP.="));
  EXPECT_EQ(j["max_shear_node"], report_number(report, "B TOЧKE"));
  EXPECT_EQ(j["solver_indicator"], 0);
  const std::string deck = run.dir().read("VORLP1.DAT");
  EXPECT_EQ(j["nodes"], std::stoi(deck));
  EXPECT_EQ(j["triangles"], std::stoi(deck.substr(deck.find(' '))));
  EXPECT_EQ(j["table"].size(), j["nodes"]);
  // The stress table's lines, from the line after the third separator
  // following the stress heading: node, TXY, TXZ in 27-column groups.
  const std::string text = recio::cp866_to_utf8(report);
  std::size_t at = text.find("TXY");
  at = text.find('\n', text.find('\n', at) + 1) + 1;
  for (int node = 1; node <= j["nodes"]; ++node) {
    const std::size_t group = (node - 1) % 5;
    const std::size_t line_start = at;
    const std::string line = text.substr(line_start, text.find('\r', line_start) - line_start);
    const json& row = j["table"][node - 1];
    EXPECT_EQ(row["node"], std::stoi(line.substr(27 * group, 5)));
    EXPECT_DOUBLE_EQ(row["txy"], std::stod(line.substr(27 * group + 5, 10)));
    EXPECT_DOUBLE_EQ(row["txz"], std::stod(line.substr(27 * group + 15, 10)));
    // The resultant of two values of three decimals, to three decimals.
    EXPECT_NEAR(row["tau"], std::hypot(double(row["txy"]), double(row["txz"])), 0.0005 + 1e-12);
    if (group == 4) at = text.find('\n', at) + 1;
  }
  // The area of the section is the sum of the triangles' areas.
  EXPECT_GT(j["area_mm2"], 0);
  EXPECT_GE(j["max_shear_recovered_MPa"], j["max_shear_MPa"]);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleFigures, ::testing::Values("square5", "circle", "rectangle20x40"));

// The square's area is 10 x 10 = 100 mm^2, its summary names the constants
// with both units.
TEST(Summary, names_the_figures_with_their_units) {
  const ExampleRun run("square5");
  const testutil::ChildResult r = testing::section_results(run.dir().path(), {});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* text :
       {"1111.45 mm^4 = 1.11145e-09 m^4", "1.55187 N*m", "100 mm^2", "JH, band store MM     4, 15",
        "3.291 MPa at node 4 (y = 0.000 mm, z = 10.000 mm)", "471.546 mm^3",
        "0 (solved; no loss of significance)", "1 degree per metre", "design with this one"})
    EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
  EXPECT_EQ(testing::directory_contents(run.dir().path()).size(), 2u);  // nothing written
}

// A failed solution (indicator -1) is still summarised, under a warning, and
// the indicator is named in words.
TEST(Summary, warns_when_the_solver_failed) {
  const ExampleRun run("square5");
  std::string report = run.dir().read("VORLP1.RES");
  const std::string ok_line = "\r\n     0\r\n";
  ASSERT_NE(report.find(ok_line), std::string::npos);
  report.replace(report.find(ok_line), ok_line.size(), "\r\n    -1\r\n");
  run.dir().write("VORLP1.RES", report);
  const testutil::ChildResult r = testing::section_results(run.dir().path(), {});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("WARNING: the solver failed"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("-1 (the solver failed: a pivot was not positive; the results are NOT a solution)"),
            std::string::npos);
}

// The run is linear in the twist: at a torque T every stress is the run's
// times T / TORQ and the twist T / TORQ degrees per metre; at a twist of t
// degrees per metre the torque is t TORQ. The files give each with the
// report's digits: stresses and PHI four, TORQ and what it scales six.
TEST(Loading, scales_stresses_torque_and_twist_linearly) {
  const ExampleRun run("square5");
  const double TORQ = 1.55187, TAUMAX = 3.291, PHI5 = 23270;
  const json torque = run_json(run.dir().path(), {"--torque", "100"});
  EXPECT_NEAR(torque["torque_Nm"], 100.0, 1e-9);
  EXPECT_NEAR(torque["twist_deg_per_m"], 100 / TORQ, half_unit(100 / TORQ, 6));
  EXPECT_NEAR(torque["max_shear_MPa"], TAUMAX * 100 / TORQ, half_unit(TAUMAX * 100 / TORQ, 4));
  EXPECT_NEAR(torque["table"][4]["phi"], PHI5 * 100 / TORQ, half_unit(PHI5 * 100 / TORQ, 4));
  EXPECT_NEAR(torque["torsion_constant_m4"], 1.11145e-9, 1e-15);  // a constant of the section

  const json twist = run_json(run.dir().path(), {"--twist", "2.5"});
  EXPECT_NEAR(twist["torque_Nm"], 2.5 * TORQ, 1e-5);
  EXPECT_NEAR(twist["max_shear_MPa"], 2.5 * TAUMAX, half_unit(2.5 * TAUMAX, 4));
  EXPECT_NEAR(twist["table"][0]["txy"], 2.5 * 2.327, half_unit(2.5 * 2.327, 4));
}

struct ModulusCase {
  std::vector<std::string> args;
  const char* key;
  double expected;
  int digits;  // that the file gives it with
};

// The run is for G0 = 80000 MPa at 1 degree per metre, and linear in G theta.
// At G = 40000 (g = G / G0 = 0.5), from the square's report (TORQ = 1.55187
// N*m, TAUMAX = 3.291 MPa, TMOD = 4.71546E-07 m^3):
TEST(ShearModulus, rescales_twist_and_stiffness_and_keeps_the_stresses_per_torque) {
  const ExampleRun run("square5");
  const double TORQ = 1.55187, TAUMAX = 3.291, g = 0.5, rad_per_deg = 3.14159265358979 / 180;
  const std::vector<std::string> G = {"--G", "40000"};
  auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), G.begin(), G.end());
    return more;
  };
  for (const ModulusCase& c : std::vector<ModulusCase>{
           {G, "shear_modulus_MPa", 40000, 17},
           {G, "torque_at_unit_twist_Nm", g * TORQ, 6},                // 0.775935
           {G, "torsional_stiffness_Nm2", g * TORQ / rad_per_deg, 6},  // 44.4578
           {G, "max_shear_MPa", g * TAUMAX, 4},                        // 1.6455 at the run's twist
           {G, "twist_deg_per_m", 1.0, 17},                            // the run's twist kept
           {G, "section_modulus_m3", 4.71546e-07, 6},                  // T / tau: unchanged
           {G, "torsion_constant_m4", 1.11145e-09, 6},                 // geometry: unchanged
           {with({"--torque", "10"}), "max_shear_MPa", TAUMAX * 10 / TORQ,
            4},  // 21.207: per torque, unchanged
           {with({"--torque", "10"}), "twist_deg_per_m", 10 / (g * TORQ), 6},  // 12.8877
           {with({"--twist", "2"}), "torque_Nm", 2 * g * TORQ, 6},             // 1.55187
           {with({"--twist", "2"}), "max_shear_MPa", 2 * g * TAUMAX, 4},       // 3.291
       }) {
    const json j = run_json(run.dir().path(), c.args);
    EXPECT_NEAR(j[c.key].get<double>(), c.expected, half_unit(c.expected, c.digits))
        << c.key << " " << c.args.size();
  }
  const testutil::ChildResult r = testing::section_results(run.dir().path(), G);
  EXPECT_NE(r.out.find("Rescaled to G = 40000 MPa"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("G / 80000 = 0.5"), std::string::npos) << r.out;
}

// A clockwise triangle: the report's stresses at its nodes change sign, the
// recovered ones are those of the same triangle listed counter-clockwise.
TEST(Orientation, clockwise_triangle_is_named_and_the_recovery_is_unaffected) {
  std::string clockwise = kSquare5;
  clockwise.replace(clockwise.find("1 2 5"), 5, "1 5 2");
  const SolvedRun plain(kSquare5), turned(clockwise);
  const json a = run_json(plain.dir().path(), {}), b = run_json(turned.dir().path(), {});
  EXPECT_EQ(b["clockwise_triangles"], json::array({1}));
  EXPECT_EQ(b["table"][0]["txy"], -double(a["table"][0]["txy"]));
  for (int n = 0; n < 5; ++n)
    EXPECT_NEAR(b["table"][n]["tau_recovered"], a["table"][n]["tau_recovered"], 1e-9);
  const testutil::ChildResult r = testing::section_results(turned.dir().path(), {});
  EXPECT_NE(r.out.find("WARNING: triangle(s) 1 listed clockwise"), std::string::npos) << r.out;
}

// A triangle of zero area stops the solver with a floating-point error after
// its element check message: the report ends there, and is refused.
TEST(StoppedRun, report_of_a_run_stopped_by_an_error_is_refused) {
  testutil::ScratchDir dir;
  dir.write("VORLP1.DAT", "5 4\n0. 10. 10. 0. 5.\n0. 0. 10. 10. 0.\n1 2 5 2 3 5 3 4 5 4 1 5\n4\n1 2 3 4\n");
  const testutil::ChildResult solver = testutil::run_child(TORSION_EXE, {}, dir.path(), "1 1\n0\n");
  ASSERT_NE(solver.status, 0);
  const testutil::ChildResult r = testing::section_results(dir.path(), {"--json", "out.json"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(
                "ends before the queried coefficient: the run stopped before the stress function was solved"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "out.json"));
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> args;
  std::string deck;    // replaces the deck when not empty
  std::string report;  // "cut": the report up to its stress function; "none": removed
  const char* message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// Every refusal exits 1 with a message, and the directory, which holds an
// older out.json, is left exactly as it was.
TEST_P(Refusal, exits_1_and_changes_no_file) {
  const RefusalCase& c = GetParam();
  const ExampleRun run("square5");
  if (!c.deck.empty()) run.dir().write("VORLP1.DAT", c.deck);
  if (c.report == "cut") {
    const std::string report = run.dir().read("VORLP1.RES");
    std::size_t end = report.size();
    for (int i = 0; i < 9; ++i) end = report.rfind("\r\n", end - 1);  // 22 lines kept
    run.dir().write("VORLP1.RES", report.substr(0, end + 2));
  } else if (c.report == "none") {
    std::filesystem::remove(run.dir() / "VORLP1.RES");
  }
  run.dir().write("out.json", "older contents\n");
  const auto before = testing::directory_contents(run.dir().path());
  const testutil::ChildResult r = testing::section_results(run.dir().path(), c.args);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  EXPECT_EQ(testing::directory_contents(run.dir().path()), before);
}

const std::vector<std::string> kAllOutputs = {"--json", "out.json", "--csv",     "out.csv",
                                              "--vtu",  "out.vtu",  "--picture", "out.svg"};
std::vector<std::string> with_outputs(std::vector<std::string> args) {
  args.insert(args.end(), kAllOutputs.begin(), kAllOutputs.end());
  return args;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    ::testing::Values(
        RefusalCase{
            "coordinate_not_in_the_report", with_outputs({}),
            "5 4\n0. 10. 10.5 0. 5.\n0. 0. 10. 10. 5.\n1 2 5 2 3 5 3 4 5 4 1 5\n4\n1 2 3 4\n", "",
            "node 3: the report shows \"3    10.000    10.000\", the deck gives \"3    10.500    10.000\""},
        RefusalCase{"another_node_count", with_outputs({}),
                    "6 4\n0. 10. 10. 0. 5. 1.\n0. 0. 10. 10. 5. 1.\n1 2 5 2 3 5 3 4 5 4 1 5\n4\n1 2 3 4\n",
                    "", "the report has 5 nodes, the deck 6"},
        RefusalCase{"another_triangle", with_outputs({}),
                    "5 4\n0. 10. 10. 0. 5.\n0. 0. 10. 10. 5.\n1 2 5 2 3 5 3 4 5 1 4 5\n4\n1 2 3 4\n", "",
                    "triangle 4: the report shows"},
        RefusalCase{"another_contour", with_outputs({}),
                    "5 4\n0. 10. 10. 0. 5.\n0. 0. 10. 10. 5.\n1 2 5 2 3 5 3 4 5 4 1 5\n4\n1 2 4 3\n", "",
                    "the contour node lists differ"},
        RefusalCase{"report_cut_before_the_stresses", with_outputs({}), "", "cut",
                    "the run stopped before the stresses"},
        RefusalCase{"no_report", with_outputs({}), "", "none",
                    "./VORLP1.RES: cannot be opened (run `torsion` in this folder first)"},
        RefusalCase{"no_deck_in_the_folder_named", with_outputs({"sub"}), "", "",
                    "sub/VORLP1.DAT: cannot be opened (make the deck with `section-mesh` in sub, then run "
                    "`torsion` there)"},
        RefusalCase{"bad_deck", with_outputs({}), "5 4\n0. 10. x\n", "", "VORLP1.DAT"},
        RefusalCase{"torque_and_twist", with_outputs({"--torque", "1", "--twist", "1"}), "", "", "excludes"},
        RefusalCase{"torque_not_a_number", with_outputs({"--torque", "nan"}), "", "",
                    "--torque: not a finite number"},
        RefusalCase{"shear_modulus_not_positive", with_outputs({"--G", "-3"}), "", "",
                    "--G: the shear modulus must be a positive number of MPa"},
        RefusalCase{"picture_of_unknown_kind",
                    {"--json", "out.json", "--picture", "out.gif"},
                    "",
                    "",
                    "must end in .svg, .png or .pdf"},
        RefusalCase{"page_of_a_picture_too_large", with_outputs({"--size", "2000x100"}), "", "",
                    "--size \"2000x100\": each side from 50 to 1000 mm"},
        RefusalCase{"bands_out_of_range", with_outputs({"--bands", "41"}), "", "", "--bands: Value 41 not in range"},
        RefusalCase{"output_over_the_deck",
                    {"--json", "out.json", "--csv", "VORLP1.DAT"},
                    "",
                    "",
                    "is an input of the run"},
        RefusalCase{"one_file_for_two_outputs",
                    {"--json", "out.json", "--csv", "out.json"},
                    "",
                    "",
                    "named for two outputs"},
        RefusalCase{"output_in_a_missing_directory",
                    {"--json", "out.json", "--csv", "no/such/dir/out.csv"},
                    "",
                    "",
                    "no file can be made in no/such/dir (No such file or directory)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace section_results
