// The three solvers at the edges of their process: closed standard
// descriptors, an output linked to the input, a file-size limit, a console
// pipe whose reader is gone, a refusal of the input's capacities. Each run
// leaves the input byte for byte as it was and every other file with whole
// records.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "edge_process.h"
#include "hostile_fixture.h"

namespace hostile {
namespace {

namespace fs = std::filesystem;
using testutil::ScratchDir;

const Solver* const kSolvers[] = {&kTorsion, &kTorsionReport, &kFrame};

std::string solver_name(const ::testing::TestParamInfo<const Solver*>& info) { return info.param->name; }

// The report of the example job, as the program writes it on a sound system.
std::string expected_report(const Solver& s) {
  const fs::path example = fs::path(EXAMPLES_DIR) / s.example;
  if (&s == &kFrame) return read_file(example / s.report);
  if (&s == &kTorsion) return read_file(example / "expected" / s.report);
  return "";  // the report-only build's report differs; its records are checked as whole
}

Edge closing(std::vector<int> fds) {
  Edge e;
  e.closed = std::move(fds);
  return e;
}
Edge limiting_file_size(rlim_t bytes) {
  Edge e;
  e.file_size_limit = bytes;
  return e;
}
Edge stdout_without_reader() {
  Edge e;
  e.stdout_without_reader = true;
  return e;
}
Edge answering(std::string answers) {
  Edge e;
  e.input = std::move(answers);
  return e;
}

std::string example_answers(const Solver& s) {
  const fs::path answers = fs::path(EXAMPLES_DIR) / s.example / "answers.txt";
  return fs::exists(answers) ? read_file(answers) : s.answers;
}

// A directory holding the example's input file.
struct Job {
  explicit Job(const Solver& s) : solver(s), input(example_input(s)) { dir.write(s.input, input); }
  // With the example's own answers, the ones its stored report was made with.
  EdgeResult run(Edge how) const {
    if (how.input.empty()) how.input = example_answers(solver);
    return run_at_edge(solver.exe, dir.path(), how);
  }
  void expect_input_unchanged() const {
    EXPECT_EQ(dir.read(solver.input), input) << "the input is never changed";
  }
  // The report holds whole records, each one of the complete report.
  void expect_report_prefix() const {
    const std::string report = dir.read(solver.report);
    EXPECT_TRUE(whole_records(report)) << report;
    const std::string full = expected_report(solver);
    if (!full.empty()) {
      EXPECT_EQ(full.substr(0, report.size()), report);
    }
  }
  const Solver& solver;
  ScratchDir dir;
  std::string input;
};

class ProcessEdges : public ::testing::TestWithParam<const Solver*> {};
INSTANTIATE_TEST_SUITE_P(Solvers, ProcessEdges, ::testing::ValuesIn(kSolvers), solver_name);

// Opened first, the input file would take descriptor 1 and receive the
// console text; on /dev/null the console writes nowhere and the run goes on.
TEST_P(ProcessEdges, closed_standard_output_writes_nowhere_and_the_run_completes) {
  const Job job(*GetParam());
  const EdgeResult r = job.run(closing({1}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  job.expect_input_unchanged();
  const std::string full = expected_report(job.solver);
  if (!full.empty()) {
    EXPECT_EQ(job.dir.read(job.solver.report), full);
  }
}

// A closed console reads end of file: the first console read stops the run.
TEST_P(ProcessEdges, closed_standard_input_reads_end_of_file_at_the_console) {
  const Job job(*GetParam());
  const EdgeResult r = job.run(closing({0}));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            io_error(6501, "READ", "CON",
                     "end of file encountered at the console (still needed: the row and column I, J of the "
                     "coefficient, value 1 of 2)"));
  job.expect_input_unchanged();
  job.expect_report_prefix();
}

TEST_P(ProcessEdges, all_standard_descriptors_closed_leave_the_input_unchanged) {
  const Job job(*GetParam());
  const EdgeResult r = job.run(closing({0, 1, 2}));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  job.expect_input_unchanged();
  job.expect_report_prefix();
  EXPECT_EQ(names_in(job.dir.path()).size(), &job.solver == &kTorsion ? 3u : 2u)
      << "no file but the unit files";
}

// The kernel cuts the write at the limit; the program, with SIGXFSZ
// ignored, takes the refusal as a full disk and keeps whole records.
TEST_P(ProcessEdges, file_size_limit_is_a_full_disk_with_whole_records) {
  const Job job(*GetParam());
  constexpr rlim_t kLimit = 1024;  // below the 1457 and 2730 bytes of the example reports
  const EdgeResult r = job.run(limiting_file_size(kLimit));
  EXPECT_EQ(r.signal, 0) << "not killed by SIGXFSZ";
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, io_error(6422, "WRITE", job.solver.report, "disk full (File too large)"));
  EXPECT_EQ(r.out.find(kStop), std::string::npos);
  job.expect_input_unchanged();
  job.expect_report_prefix();
  EXPECT_LE(job.dir.read(job.solver.report).size(), kLimit);
}

// The console's reader went away before the first prompt was shown: the
// refused console write is the WRITE error of CON, not a SIGPIPE death.
TEST_P(ProcessEdges, console_pipe_without_reader_is_the_write_error_of_the_console) {
  const Job job(*GetParam());
  const EdgeResult r = job.run(stdout_without_reader());
  EXPECT_EQ(r.signal, 0) << "not killed by SIGPIPE";
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, io_error(6421, "WRITE", "CON", "write refused (Broken pipe)"));
  job.expect_input_unchanged();
  job.expect_report_prefix();
  EXPECT_FALSE(job.dir.read(job.solver.report).empty()) << "the records before the prompt are kept";
}

// A capacity refusal goes to standard error, where the run-time errors go.
TEST_P(ProcessEdges, capacity_refusal_goes_to_standard_error) {
  const Solver& s = *GetParam();
  ScratchDir dir;
  // More than the 500 nodes (torsion), 30 rods (frame) of the capacities.
  const bool frame = &s == &kFrame;
  dir.write(s.input, frame ? "TITLE\r\n12 31\r\n" : "501 1\r\n");
  const EdgeResult r = run_at_edge(s.exe, dir.path(), answering(s.answers));
  EXPECT_EQ(r.status, 1);
  const std::string message = recio::utf8_to_cp866(frame ? "ЧИСЛО СТЕРЖНЕЙ 31 ВНЕ ПРЕДЕЛОВ 1..30"
                                                         : "ЧИСЛО УЗЛОВ 501 ВНЕ ПРЕДЕЛОВ 1..500");
  EXPECT_EQ(r.err, "\r\n" + message + "\r\n");
  EXPECT_EQ(r.out.find(message), std::string::npos);
}

struct LinkCase {
  const char* name;
  const Solver* solver;
  const char* output;  // the output made a link to the input
  bool hard;
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class OutputLinkedToInput : public ::testing::TestWithParam<LinkCase> {};

// Cutting the output would destroy the input: the opening is refused before
// anything is written, and the input stays as it was.
TEST_P(OutputLinkedToInput, is_refused_with_the_open_error_and_the_input_kept) {
  const LinkCase& c = GetParam();
  const Job job(*c.solver);
  if (c.hard)
    fs::create_hard_link(job.dir / c.solver->input, job.dir / c.output);
  else
    fs::create_symlink(c.solver->input, job.dir / c.output);
  const EdgeResult r = job.run(Edge{});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, io_error(6414, "OPEN", c.output,
                            std::string("access denied: ") + c.output + " is the same file as " +
                                c.solver->input + ", left unchanged"));
  EXPECT_EQ(r.out, "");
  job.expect_input_unchanged();
}

INSTANTIATE_TEST_SUITE_P(
    Links, OutputLinkedToInput,
    ::testing::Values(LinkCase{"torsion_report_symlink", &kTorsion, "VORLP1.RES", false},
                      LinkCase{"torsion_report_hard_link", &kTorsion, "VORLP1.RES", true},
                      LinkCase{"torsion_plot_file_symlink", &kTorsion, "VORL1.izo", false},
                      LinkCase{"torsion_plot_file_hard_link", &kTorsion, "VORL1.izo", true},
                      LinkCase{"torsion_report_only_report_symlink", &kTorsionReport, "VORLP1.RES", false},
                      LinkCase{"frame_report_symlink", &kFrame, "VORLP0.RES", false},
                      LinkCase{"frame_report_hard_link", &kFrame, "VORLP0.RES", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A link to any other file is followed as usual: that file gets the report.
TEST(OutputLink, to_another_file_is_followed) {
  const Job job(kFrame);
  job.dir.write("elsewhere.txt", "old contents\r\n");
  fs::create_symlink("elsewhere.txt", job.dir / "VORLP0.RES");
  const EdgeResult r = job.run(Edge{});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(job.dir.read("elsewhere.txt"), expected_report(kFrame));
  EXPECT_TRUE(fs::is_symlink(job.dir / "VORLP0.RES"));
}

struct ArgumentCase {
  const char* name;
  const Solver* solver;
  std::vector<std::string> args;
  int status;
  std::string out, err;  // err exactly; out: the text it begins with
};
void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }

std::string refusal(const std::string& program, const std::string& input) {
  return program + ": takes no arguments; it reads " + input + " from the current directory (" + program +
         " --help tells more)\n";
}

class SolverArguments : public ::testing::TestWithParam<ArgumentCase> {};

// The solvers take no arguments: --help explains them, anything else is
// refused; neither opens, creates or changes a file.
TEST_P(SolverArguments, are_answered_without_touching_a_file) {
  const ArgumentCase& c = GetParam();
  ScratchDir dir;
  Edge e;
  e.args = c.args;
  EdgeResult r = run_at_edge(c.solver->exe, dir.path(), e);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.out.substr(0, c.out.size()), c.out);
  EXPECT_TRUE(names_in(dir.path()).empty()) << "no file appears";
  // With its input file there, the input stays as it is and nothing is added.
  const std::string input = example_input(*c.solver);
  dir.write(c.solver->input, input);
  r = run_at_edge(c.solver->exe, dir.path(), e);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{c.solver->input});
  EXPECT_EQ(dir.read(c.solver->input), input);
}

const std::string kTorsionUsage = "Usage: torsion\nSaint-Venant torsion of a bar";
const std::string kTorsionReportUsage = "Usage: torsion-report\nSaint-Venant torsion of a bar";
const std::string kFrameUsage = "Usage: frame\nA spatial rod system";

INSTANTIATE_TEST_SUITE_P(
    Solvers, SolverArguments,
    ::testing::Values(
        ArgumentCase{"torsion_help", &kTorsion, {"--help"}, 0, kTorsionUsage, ""},
        ArgumentCase{"torsion_report_help", &kTorsionReport, {"--help"}, 0, kTorsionReportUsage, ""},
        ArgumentCase{"frame_help", &kFrame, {"--help"}, 0, kFrameUsage, ""},
        ArgumentCase{"torsion_deck_name", &kTorsion, {"mydeck.dat"}, 1, "", refusal("torsion", "VORLP1.DAT")},
        ArgumentCase{"torsion_report_short_option",
                     &kTorsionReport,
                     {"-h"},
                     1,
                     "",
                     refusal("torsion-report", "VORLP1.DAT")},
        ArgumentCase{"frame_help_and_more", &kFrame, {"--help", "x"}, 1, "", refusal("frame", "VORLP0.DAT")},
        ArgumentCase{"frame_empty_argument", &kFrame, {""}, 1, "", refusal("frame", "VORLP0.DAT")}),
    [](const auto& info) { return std::string(info.param.name); });

// The usage text says what the program reads and writes, where, and where
// to read more.
TEST(SolverHelp, names_the_files_the_directory_and_the_readme) {
  const std::vector<std::pair<const Solver*, std::vector<std::string>>> expected = {
      {&kTorsion, {"VORLP1.DAT", "VORLP1.RES", "VORL1.izo", "current directory", "README.md"}},
      {&kTorsionReport, {"VORLP1.DAT", "VORLP1.RES", "no plot file", "current directory", "README.md"}},
      {&kFrame, {"VORLP0.DAT", "VORLP0.RES", "current directory", "README.md"}},
  };
  for (const auto& [solver, words] : expected) {
    ScratchDir dir;
    Edge e;
    e.args = {"--help"};
    const EdgeResult r = run_at_edge(solver->exe, dir.path(), e);
    for (const std::string& w : words)
      EXPECT_NE(r.out.find(w), std::string::npos) << solver->name << ": " << w;
  }
}

// A name typed at the console from an input without end (/dev/zero) is cut
// at one character beyond the 50 a name may have: the refusal echoes those
// 51 characters, not the input's gigabytes.
TEST(PlotterTypedName, from_an_endless_input_is_cut_at_its_limit) {
  ScratchDir dir;
  Edge e;
  e.args = {"--headless"};
  e.stdin_path = "/dev/zero";
  e.utf8 = true;
  const EdgeResult r = run_at_edge(PLOTTER_EXE, dir.path(), e);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "\n\n\n Введите имя файла исходных данных :\n Имя файла длиннее 50 символов : " +
                       std::string(51, '\0'));
  EXPECT_TRUE(names_in(dir.path()).empty());
}

}  // namespace
}  // namespace hostile
