// File-system faults around the solvers' fixed files: a full device, a name
// that is a directory. Each ends the run with its run-time error and keeps
// what the other files received.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "hostile_fixture.h"

namespace hostile {
namespace {

using testutil::ScratchDir;

enum class Fault { full_device, directory };

struct FileFault {
  const char* name;
  const Solver* solver;
  Fault fault;
  const char* file;  // the file that is made hostile
  int number;        // F-number of the error
  const char* statement;
  const char* description;
};

// The test runner shows a case by its name.
void PrintTo(const FileFault& c, std::ostream* os) { *os << c.name; }

void make_hostile(const ScratchDir& dir, const FileFault& c) {
  if (c.fault == Fault::directory)
    std::filesystem::create_directory(dir / c.file);
  else
    std::filesystem::create_symlink("/dev/full", dir / c.file);
}

class FileFaults : public ::testing::TestWithParam<FileFault> {};

TEST_P(FileFaults, end_the_run_with_the_error_of_the_refused_statement) {
  const FileFault& c = GetParam();
  ScratchDir dir;
  const std::string input = example_input(*c.solver);
  if (std::string(c.file) != c.solver->input) dir.write(c.solver->input, input);
  make_hostile(dir, c);
  const auto r = run_solver(*c.solver, dir, c.solver->answers);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, io_error(c.number, c.statement, c.file, c.description));
  EXPECT_EQ(r.out.find(kStop), std::string::npos) << "the run does not reach its normal end";
  if (std::string(c.file) != c.solver->input) {
    EXPECT_EQ(dir.read(c.solver->input), input);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Solvers, FileFaults,
    ::testing::Values(FileFault{"torsion_report_on_full_device", &kTorsion, Fault::full_device, "VORLP1.RES",
                                6422, "WRITE", "disk full (No space left on device)"},
                      FileFault{"torsion_plot_file_on_full_device", &kTorsion, Fault::full_device,
                                "VORL1.izo", 6422, "WRITE", "disk full (No space left on device)"},
                      FileFault{"torsion_report_only_on_full_device", &kTorsionReport, Fault::full_device,
                                "VORLP1.RES", 6422, "WRITE", "disk full (No space left on device)"},
                      FileFault{"frame_report_on_full_device", &kFrame, Fault::full_device, "VORLP0.RES",
                                6422, "WRITE", "disk full (No space left on device)"},
                      FileFault{"torsion_report_is_a_directory", &kTorsion, Fault::directory, "VORLP1.RES",
                                6414, "OPEN", "access denied (Is a directory)"},
                      FileFault{"torsion_plot_file_is_a_directory", &kTorsion, Fault::directory, "VORL1.izo",
                                6414, "OPEN", "access denied (Is a directory)"},
                      FileFault{"torsion_report_only_report_is_a_directory", &kTorsionReport,
                                Fault::directory, "VORLP1.RES", 6414, "OPEN",
                                "access denied (Is a directory)"},
                      FileFault{"frame_report_is_a_directory", &kFrame, Fault::directory, "VORLP0.RES", 6414,
                                "OPEN", "access denied (Is a directory)"},
                      FileFault{"torsion_input_is_a_directory", &kTorsion, Fault::directory, "VORLP1.DAT",
                                6414, "OPEN", "access denied (Is a directory)"},
                      FileFault{"torsion_report_only_input_is_a_directory", &kTorsionReport, Fault::directory,
                                "VORLP1.DAT", 6414, "OPEN", "access denied (Is a directory)"},
                      FileFault{"frame_input_is_a_directory", &kFrame, Fault::directory, "VORLP0.DAT", 6414,
                                "OPEN", "access denied (Is a directory)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The report's records wait in their buffer until the normal end, where the
// full device refuses them; the plot file, written by the same run, is
// closed on the error path with every record it was given.
TEST(FullDevice, torsion_report_refused_at_the_end_keeps_the_whole_plot_file) {
  ScratchDir dir;
  dir.write("VORLP1.DAT", example_input(kTorsion));
  std::filesystem::create_symlink("/dev/full", dir / "VORLP1.RES");
  const auto r = run_solver(kTorsion, dir, kTorsion.answers);
  ASSERT_EQ(r.status, 1);
  EXPECT_EQ(dir.read("VORL1.izo"),
            read_file(std::filesystem::path(EXAMPLES_DIR) / "torsion/square5/expected/VORL1.izo"));
  EXPECT_NE(r.out.find(recio::utf8_to_cp866("VVEDITE i and j fo [K]-?")), std::string::npos)
      << "the dialogue took place before the refused write";
}

TEST(FullDevice, torsion_plot_file_refused_keeps_the_whole_report) {
  ScratchDir dir;
  dir.write("VORLP1.DAT", example_input(kTorsion));
  std::filesystem::create_symlink("/dev/full", dir / "VORL1.izo");
  const auto r = run_solver(kTorsion, dir, kTorsion.answers);
  ASSERT_EQ(r.status, 1);
  EXPECT_EQ(dir.read("VORLP1.RES"),
            read_file(std::filesystem::path(EXAMPLES_DIR) / "torsion/square5/expected/VORLP1.RES"));
}

// A report directory is refused before the input is read: the run leaves no
// file behind but the input, and the directory stays as it was.
TEST(DirectoryName, refused_report_leaves_the_directory_and_creates_nothing_else) {
  ScratchDir dir;
  dir.write("VORLP0.DAT", example_input(kFrame));
  std::filesystem::create_directory(dir / "VORLP0.RES");
  dir.write("VORLP0.RES/kept", "x");
  const auto r = run_solver(kFrame, dir, kFrame.answers);
  ASSERT_EQ(r.status, 1);
  EXPECT_EQ(dir.read("VORLP0.RES/kept"), "x");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2);
}

}  // namespace
}  // namespace hostile
