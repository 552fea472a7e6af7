// Writes the system refuses: the file-size limit (ulimit -f), standard output
// a pipe whose reader has gone or a full device. The programs are not killed
// by SIGXFSZ or SIGPIPE: they say which output could not be written and why,
// end with status 1, leave no temporary file and keep the outputs of earlier
// runs as they were.
#include "companion_jobs.h"

namespace companion_edges {
namespace {

using hostile::Edge;
using hostile::EdgeResult;

// Far below the first output each job writes beyond it, in the order they
// are written: the deck of rect 40 10 (10 428 bytes), the CSV table of the
// 231 nodes (11 150), the map after the deck of 482 bytes (3 720; in the
// folder "." of the default -o), the JSON file after the four CSV files of
// 249 to 546 bytes (2 160), the picture (33 875).
constexpr rlim_t kFileSizeLimit = 1024;

struct LimitCase {
  const Job* job;
  std::string output;  // the one named in the message
  bool earlier_outputs;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.job->name; }

class FileSizeLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(FileSizeLimit, names_the_output_keeps_the_earlier_ones_and_leaves_no_temporary) {
  const LimitCase& c = GetParam();
  const JobFolder folder(*c.job);
  if (c.earlier_outputs) folder.seed_outputs("an earlier run\n");
  const Tree before = tree_of(folder.dir().path());
  Edge limited;
  limited.file_size_limit = kFileSizeLimit;
  const EdgeResult r = folder.run(limited);
  EXPECT_EQ(r.signal, 0) << "not killed by SIGXFSZ";
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            std::string(c.job->program) + ": " + c.output +
                ": cannot be written: file size limit reached (File too large); no output was changed\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(tree_of(folder.dir().path()), before) << "a file or a folder the run made was left";
}

std::vector<LimitCase> limit_cases() {
  const std::pair<const Job*, std::string> named[] = {{&kSectionMesh, "VORLP1.DAT"},
                                                      {&kSectionResults, "r.csv"},
                                                      {&kFrameModelDeck, "./frame-model.map.json"},
                                                      {&kFrameModelResults, "r.json"},
                                                      {&kFrameModelDraw, "p.png"}};
  std::vector<LimitCase> cases;
  for (const bool earlier : {false, true})
    for (const auto& [job, output] : named) cases.push_back({job, output, earlier});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Jobs, FileSizeLimit, testing::ValuesIn(limit_cases()), [](const auto& info) {
  return std::string(info.param.job->name) + (info.param.earlier_outputs ? "_over_earlier_outputs" : "");
});

class StandardOutputRefused : public testing::TestWithParam<Job> {};
INSTANTIATE_TEST_SUITE_P(Jobs, StandardOutputRefused, testing::ValuesIn(kJobs),
                         [](const auto& info) { return std::string(info.param.name); });

// The files are written before the summary is printed; the summary's
// refused write is the run's failure.
TEST_P(StandardOutputRefused, a_pipe_without_reader_is_a_message_and_status_1) {
  const JobFolder folder(GetParam());
  Edge vanished;
  vanished.stdout_without_reader = true;
  const EdgeResult r = folder.run(vanished);
  EXPECT_EQ(r.signal, 0) << "not killed by SIGPIPE";
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, std::string(GetParam().program) +
                       ": standard output: cannot be written: its reader has gone (Broken pipe)\n");
  EXPECT_EQ(hidden_entries(tree_of(folder.dir().path())), std::vector<std::string>{});
}

TEST_P(StandardOutputRefused, a_full_device_is_a_message_and_status_1) {
  const JobFolder folder(GetParam());
  Edge full;
  full.stdout_path = "/dev/full";
  const EdgeResult r = folder.run(full);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, std::string(GetParam().program) +
                       ": standard output: cannot be written: disk full (No space left on device)\n");
}

}  // namespace
}  // namespace companion_edges
