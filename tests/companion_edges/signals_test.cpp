// SIGINT, SIGTERM and SIGHUP at moments drawn at random over a run's length,
// in a loop of runs over the outputs of the run before (or over none): each
// run is ended by its signal or ends by itself, and leaves no temporary file
// and no folder of its own behind, and the set of outputs either as it was
// or wholly the set an undisturbed run writes, never half old, half new.
#include <signal.h>

#include <chrono>
#include <random>

#include "companion_jobs.h"

namespace companion_edges {
namespace {

using hostile::Edge;
using hostile::EdgeResult;

constexpr int kRuns = 24;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The outputs of an undisturbed run, with the folders they are in.
Tree outputs_in(const Tree& tree, const Job& job) {
  Tree outputs;
  for (const std::string& output : job.outputs) {
    outputs[output] = tree.at(output);
    for (fs::path folder = fs::path(output).parent_path(); !folder.empty(); folder = folder.parent_path())
      outputs[folder.string()] = "/";
  }
  return outputs;
}

// The names in which two trees differ, for the failure message.
std::string differences(const Tree& a, const Tree& b) {
  std::string names;
  for (const auto& [name, bytes] : a)
    if (!b.count(name) || b.at(name) != bytes) names += " " + name;
  for (const auto& [name, bytes] : b)
    if (!a.count(name)) names += " " + name;
  return names;
}

class SignalAtRandomMoment : public testing::TestWithParam<Job> {};
INSTANTIATE_TEST_SUITE_P(Jobs, SignalAtRandomMoment, testing::ValuesIn(kJobs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SignalAtRandomMoment, leaves_no_temporary_and_the_outputs_all_old_or_all_new) {
  const Job& job = GetParam();
  const JobFolder undisturbed(job);
  const auto start = std::chrono::steady_clock::now();
  const EdgeResult first = undisturbed.run({});
  const auto length = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(first.status, 0) << first.err;
  const Tree written = outputs_in(tree_of(undisturbed.dir().path()), job);

  const JobFolder folder(job);
  std::mt19937 random(20240611);
  std::uniform_int_distribution<long long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(length * 5 / 4).count());
  for (int k = 0; k < kRuns; ++k) {
    // Over the outputs of an earlier run, or over none.
    if (k % 2 == 0)
      folder.seed_outputs("run " + std::to_string(k) + "\n");
    else
      folder.remove_outputs();
    const Tree before = tree_of(folder.dir().path());
    Tree whole = before;
    for (const auto& [name, bytes] : written) whole[name] = bytes;

    Edge interrupted;
    interrupted.signal = kSignals[k % 3];
    interrupted.signal_after = std::chrono::microseconds(moment(random));
    const EdgeResult r = folder.run(interrupted);
    const std::string run = "run " + std::to_string(k) + ", signal " + std::to_string(interrupted.signal) +
                            " after " + std::to_string(interrupted.signal_after.count()) + " us";
    EXPECT_TRUE(r.signal == interrupted.signal || r.status == 0) << run << ": " << r.err;
    const Tree after = tree_of(folder.dir().path());
    EXPECT_EQ(hidden_entries(after), std::vector<std::string>{}) << run;
    EXPECT_TRUE(after == before || after == whole)
        << run << ": differs from the earlier outputs in" << differences(after, before)
        << " and from the new ones in" << differences(after, whole);
  }
}

}  // namespace
}  // namespace companion_edges
