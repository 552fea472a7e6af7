// frame-model run as a user runs it: one command from the model to a report
// and a summary line per load case. The reports must be frame's own, byte
// for byte (frame run as a program on the same deck is the oracle), and the
// files the same as "deck" and "results" write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/run_child.h"
#include "tests/toml_fixture.h"

namespace {

using testutil::run_child;
namespace fs = std::filesystem;

const std::string STEEL = testutil::UNITS_KG_CM + testutil::STEEL + testutil::I20;

// A column of 300 cm along Z, fixed at A, free at B (roll 0: bending in XZ
// is about z', Iz = 115 cm^4; A = 33.5 cm^2, E = 2.1E6 kg/cm^2).
std::string column(const std::string& loads) {
  return "title = \"column\"\n" + STEEL + "[joints]\nA = [0, 0, 0]\nB = [0, 0, 300]\n" +
         testutil::steel_member("col", "A", "B", "I20") + "[supports]\nA = \"fixed\"\n" + loads;
}

struct Case {
  std::string name;    // the case, or "default"
  std::string folder;  // where its deck and report go
  std::string report;  // its report as the summary names it
  double tip;          // |u| at B by hand, cm
};

struct RunModel {
  const char* name;
  std::string model;
  std::vector<Case> cases;
};
std::ostream& operator<<(std::ostream& out, const RunModel& m) { return out << m.name; }

const RunModel ONE_CASE{
    // 500 kg sideways: P L^3 / (3 E Iz) = 500 * 300^3 / (3 * 2.1E6 * 115) = 18.634 cm.
    "one_case", column("[[loads]]\njoint = \"B\"\nF = [500, 0, 0]\n"), {{"default", ".", "./VORLP0.RES", 18.634}}};
const RunModel TWO_CASES{
    "two_cases",
    column("[[cases]]\nname = \"wind\"\nloads = [{ joint = \"B\", F = [500, 0, 0] }]\n"
           "[[cases]]\nname = \"snow\"\nloads = [{ joint = \"B\", F = [0, 0, -2000] }]\n"),
    // wind as above; snow 2000 kg down: P L / (E A) = 2000 * 300 / (2.1E6 * 33.5) = 0.0085288 cm.
    {{"wind", "wind", "./wind/VORLP0.RES", 18.634}, {"snow", "snow", "./snow/VORLP0.RES", 0.0085288}}};

// The number after "largest displacement " in the line that names the case.
double largest_displacement(const std::string& out, const Case& c) {
  const std::string head = "case " + c.name + ", " + c.report + ": clean";
  const std::size_t line = out.find(head);
  if (line == std::string::npos) return -1;
  const std::string key = "largest displacement ";
  return std::strtod(out.c_str() + out.find(key, line) + key.size(), nullptr);
}

class RunProgram : public testing::TestWithParam<RunModel> {};

TEST_P(RunProgram, writes_frames_own_report_for_every_case_and_a_line_for_each) {
  const RunModel& m = GetParam();
  testutil::ScratchDir dir;
  dir.write("model.toml", m.model);
  const auto run = run_child(FRAME_MODEL_EXE, {"run", "model.toml"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  for (const Case& c : m.cases) {
    const fs::path folder = dir.path() / c.folder;
    // The report's four significant digits.
    EXPECT_NEAR(largest_displacement(run.out, c), c.tip, 5e-4 * c.tip) << run.out;
    EXPECT_NE(run.out.find("at joint B; in equilibrium"), std::string::npos) << run.out;
    // The oracle: frame as a program on a copy of the same deck.
    testutil::ScratchDir solo;
    fs::copy_file(folder / "VORLP0.DAT", solo / "VORLP0.DAT");
    const auto frame = run_child(FRAME_EXE, {}, solo.path(), "1 1\n");
    ASSERT_EQ(frame.status, 0) << frame.out;
    std::ifstream report(folder / "VORLP0.RES", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(report), {}};
    EXPECT_EQ(bytes, solo.read("VORLP0.RES")) << c.name;
    EXPECT_TRUE(fs::exists(folder / "frame-model.map.json")) << c.name;
  }
}

TEST_P(RunProgram, json_and_csv_are_those_that_results_writes) {
  const RunModel& m = GetParam();
  testutil::ScratchDir dir;
  dir.write("model.toml", m.model);
  const auto run = run_child(FRAME_MODEL_EXE, {"run", "model.toml", "--json", "--csv"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  for (const Case& c : m.cases) {
    const auto results = run_child(FRAME_MODEL_EXE,
                                   {"results", "model.toml", (fs::path(c.folder) / "VORLP0.RES").string(),
                                    "--json", "r.json", "--csv", "t"},
                                   dir.path());
    ASSERT_EQ(results.status, 0) << results.err;
    EXPECT_EQ(dir.read(c.folder + "/results.json"), dir.read("r.json")) << c.name;
    for (const char* name : {"joints.csv", "reactions.csv", "members.csv", "equilibrium.csv"})
      EXPECT_EQ(dir.read(c.folder + "/" + name), dir.read(std::string("t/") + name)) << c.name << " " << name;
  }
}

INSTANTIATE_TEST_SUITE_P(FrameModel, RunProgram, testing::Values(ONE_CASE, TWO_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

struct Refused {
  const char* name;
  std::string model;
  std::string blocker;  // a folder made where the report goes, or ""
  std::string message;
  std::vector<std::string> absent;  // files the refusal must not write
};
std::ostream& operator<<(std::ostream& out, const Refused& r) { return out << r.name; }

class RunRefusal : public testing::TestWithParam<Refused> {};

TEST_P(RunRefusal, exits_1_naming_the_fault) {
  const Refused& r = GetParam();
  testutil::ScratchDir dir;
  dir.write("model.toml", r.model);
  if (!r.blocker.empty()) fs::create_directory(dir / r.blocker);
  const auto run = run_child(FRAME_MODEL_EXE, {"run", "model.toml", "--json"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
  for (const std::string& name : r.absent) EXPECT_FALSE(dir.exists(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(
    FrameModel, RunRefusal,
    testing::Values(
        // What deck refuses, run refuses before writing anything.
        Refused{"undefined_joint",
                column("[[loads]]\njoint = \"C\"\nF = [500, 0, 0]\n"),
                "",
                "joint \"C\" is not defined",
                {"VORLP0.DAT", "frame-model.map.json", "VORLP0.RES"}},
        Refused{"mechanism",
                column("[[loads]]\njoint = \"B\"\nF = [500, 0, 0]\n").replace(
                    column("").find("A = \"fixed\""), 11, "A = \"pinned\""),
                "",
                "the model is a mechanism",
                {"VORLP0.DAT", "VORLP0.RES"}},
        // frame cannot write its report: its own message, with the case.
        Refused{"report_is_a_folder",
                column("[[loads]]\njoint = \"B\"\nF = [500, 0, 0]\n"),
                "VORLP0.RES",
                "case \"default\": frame stopped with exit status 1 on ./VORLP0.DAT: run-time error F6414: "
                "OPEN(VORLP0.RES) - access denied",
                {"results.json"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
