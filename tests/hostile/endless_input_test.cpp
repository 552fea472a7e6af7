// Inputs without end or without line ends, and memory that runs out: the
// solvers read with bounded memory, stop a value that outgrows the reader's
// bound with the invalid-value error of its type, and end an allocation
// failure with a message and exit status 1, never an abort.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "edge_process.h"
#include "fifo_writer.h"
#include "hostile_fixture.h"

namespace hostile {
namespace {

namespace fs = std::filesystem;
using testutil::ScratchDir;

// AddressSanitizer reserves terabytes of address space for its shadow
// memory, so a limit on the address space stops the program before main in
// that build; the memory-limit cases run in the ordinary build only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceLimitWorks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSpaceLimitWorks = false;
#else
constexpr bool kAddressSpaceLimitWorks = true;
#endif
#else
constexpr bool kAddressSpaceLimitWorks = true;
#endif

// Far below the 896 MB the whole line once took, far above what a run needs.
constexpr rlim_t kMemoryLimit = 64u << 20;

const std::string kNuls32(32, '\0');

Edge limited(const std::string& answers) {
  Edge e;
  e.input = answers;
  if (kAddressSpaceLimitWorks) e.address_space_limit = kMemoryLimit;
  return e;
}

// The first value of the input, NUL bytes without end, is longer than the
// 65536 characters a value may have: the invalid integer of the count, its
// first 32 bytes shown as \x00.
std::string endless_nul_count_message(const Solver& s) {
  std::string shown;
  for (int k = 0; k < 32; ++k) shown += "\\x00";
  return io_error(
      6101, "READ", s.input,
      "invalid integer '" + shown + "...' at line 1, column 1 (a value has at most 65536 characters)");
}

class EndlessInput : public ::testing::TestWithParam<const Solver*> {};
INSTANTIATE_TEST_SUITE_P(Torsion, EndlessInput, ::testing::Values(&kTorsion, &kTorsionReport),
                         [](const auto& info) { return std::string(info.param->name); });

TEST_P(EndlessInput, dev_zero_as_input_is_an_invalid_integer_under_a_memory_limit) {
  const Solver& s = *GetParam();
  ScratchDir dir;
  fs::create_symlink("/dev/zero", dir / s.input);
  const EdgeResult r = run_at_edge(s.exe, dir.path(), limited(s.answers));
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, endless_nul_count_message(s));
  EXPECT_EQ(dir.read(s.report), "");
}

// A file of 1 GiB of NUL bytes, sparse so that it takes no disk: the run
// stops at the bound, long before the end of the file.
TEST_P(EndlessInput, gigabyte_of_nul_bytes_is_an_invalid_integer) {
  const Solver& s = *GetParam();
  ScratchDir dir;
  {
    const int fd = ::open((dir / s.input).c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
    ::close(fd);
  }
  const EdgeResult r = run_at_edge(s.exe, dir.path(), limited(s.answers));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, endless_nul_count_message(s));
  EXPECT_EQ(fs::file_size(dir / s.input), std::uintmax_t{1} << 30) << "the input is never changed";
}

struct FifoCase {
  const char* name;
  const Solver* solver;
  int line;  // the long run of filler bytes ends this line of the example
  char filler;
};
void PrintTo(const FifoCase& c, std::ostream* os) { *os << c.name; }

class LineLongerThanTheMemory : public ::testing::TestWithParam<FifoCase> {};

// 256 MB on one line, four times the memory the run may take: the rest of a
// statement's last line is skipped as it streams by, and so is a title line
// after its 80 characters (blanks, as the shorter title is filled up with);
// the run gives the example's report.
TEST_P(LineLongerThanTheMemory, is_skipped_as_it_streams_and_the_run_completes) {
  const FifoCase& c = GetParam();
  const Solver& s = *c.solver;
  const std::string example = example_input(s);
  std::size_t split = std::string::npos;
  for (int k = 0; k < c.line; ++k) split = example.find('\n', split + 1);
  ASSERT_NE(split, std::string::npos);
  if (split > 0 && example[split - 1] == '\r') --split;
  ScratchDir dir;
  ASSERT_EQ(::mkfifo((dir / s.input).c_str(), 0644), 0);
  const IgnoringSigpipe quiet;
  constexpr std::size_t kLine = 256u << 20;
  EdgeResult r;
  {
    FifoWriter writer(dir / s.input, example.substr(0, split) + " ", kLine, c.filler, example.substr(split));
    r = run_at_edge(s.exe, dir.path(), limited(s.answers));
  }
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 0) << r.err;
  ScratchDir plain;
  plain.write(s.input, example);
  const EdgeResult ordinary = run_at_edge(s.exe, plain.path(), limited(s.answers));
  ASSERT_EQ(ordinary.status, 0) << ordinary.err;
  EXPECT_EQ(dir.read(s.report), plain.read(s.report));
  EXPECT_EQ(r.out, ordinary.out);
}

INSTANTIATE_TEST_SUITE_P(Fifo, LineLongerThanTheMemory,
                         ::testing::Values(FifoCase{"torsion_blanks_after_the_counts", &kTorsion, 1, ' '},
                                           FifoCase{"torsion_letters_after_the_counts", &kTorsion, 1, 'x'},
                                           FifoCase{"frame_title_of_256_megabytes", &kFrame, 1, ' '},
                                           FifoCase{"frame_letters_after_the_counts", &kFrame, 2, 'x'}),
                         [](const auto& info) { return std::string(info.param.name); });

// Lowering the address-space limit step by step moves the first refused
// allocation from the program's own work into the loading of its libraries.
// Wherever it falls inside the program, the run ends with the out-of-memory
// message and exit status 1, the input unchanged; never with an abort.
class MemoryRunsOut : public ::testing::TestWithParam<const Solver*> {};
INSTANTIATE_TEST_SUITE_P(Solvers, MemoryRunsOut, ::testing::Values(&kTorsion, &kFrame),
                         [](const auto& info) { return std::string(info.param->name); });

TEST_P(MemoryRunsOut, every_refused_allocation_ends_with_a_message_and_status_1) {
  if (!kAddressSpaceLimitWorks) GTEST_SKIP() << "the sanitizer build cannot run under an address-space limit";
  const Solver& s = *GetParam();
  const std::string input = example_input(s);
  int out_of_memory = 0, completed = 0;
  // From 2.25 MB: a little more than loading the static solvers takes, less
  // than the smallest of their runs.
  for (rlim_t limit = 9u << 18; limit <= 12u << 20; limit += 64u << 10) {
    ScratchDir dir;
    dir.write(s.input, input);
    Edge e;
    e.input = s.answers;
    e.address_space_limit = limit;
    const EdgeResult r = run_at_edge(s.exe, dir.path(), e);
    ASSERT_EQ(r.signal, 0) << "limit " << limit << ": " << r.err;
    EXPECT_EQ(dir.read(s.input), input) << limit;
    if (r.status == 127) continue;  // the system's loader could not map a library
    if (r.status == 0) {
      ++completed;
      continue;
    }
    EXPECT_EQ(r.status, 1) << limit;
    EXPECT_EQ(r.err, "\r\nrun-time error: out of memory\r\n- the system refused memory to the run\r\n")
        << limit;
    ++out_of_memory;
  }
  EXPECT_GT(out_of_memory, 0) << "no limit fell inside the program's allocations";
  EXPECT_GT(completed, 0);
}

}  // namespace
}  // namespace hostile
