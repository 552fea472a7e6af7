// Whole solver runs on the largest examples, as processes: wall time and
// peak memory, next to the cost of starting a process that does nothing.
// The same jobs run in-process, and BAND_SOLVE alone at the examples' order
// and half-bandwidth, show how much of the run is computing.
#include "bench/child_run.h"
#include "bench/spd_band.h"
#include "frame/run_frame.h"
#include "recio/runtime.h"
#include "torsion/flow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunCase {
  const char* name;
  const char* program;
  const char* example;  // folder under the examples holding the input and answers.txt
  const char* input;
  std::int32_t N;  // order and half-bandwidth of the example's band store
  std::int32_t JH;
  void (*body)(recio::Runtime&);
};

const RunCase kCases[] = {
    {"torsion", TORSION_EXE, "torsion/strip250x4", "VORLP1.DAT", 378, 127, torsion::run_torsion},
    {"frame", FRAME_EXE, "frame/grid30", "VORLP0.DAT", 96, 29, frame::run_frame},
};

fs::path example_dir(const RunCase& c) { return fs::path(EXAMPLES_DIR) / c.example; }

// A scratch directory holding the example's input file.
fs::path prepared_directory(const RunCase& c) {
  const fs::path dir = bench::scratch_directory();
  fs::copy_file(example_dir(c) / c.input, dir / c.input);
  return dir;
}

// Leaves only the input file, so that every run writes its files afresh as
// the first run in a directory does (cutting a report that was just written
// costs the file system far more, and varies more, than writing it).
void remove_outputs(const RunCase& c, const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename() != c.input) fs::remove(entry.path());
}

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void record_child(benchmark::State& state, const bench::ChildRun& run, long& peak_kbytes) {
  state.SetIterationTime(run.seconds);
  peak_kbytes = std::max(peak_kbytes, run.peak_kbytes);
}

double median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// Each run is followed by an empty process started the same way, so that
// the two share the machine's state of the moment; empty_ms and
// whole_vs_empty are their medians and the ratio of those.
void BM_WholeRun(benchmark::State& state, const RunCase& c) {
  const fs::path dir = prepared_directory(c);
  const fs::path answers = example_dir(c) / "answers.txt";
  long peak_kbytes = 0;
  std::vector<double> whole, empty;
  for (auto _ : state) {
    remove_outputs(c, dir);
    const bench::ChildRun run = bench::run_child(c.program, dir, answers);
    if (run.exit_status != 0) {
      state.SkipWithError("the program did not stop normally");
      break;
    }
    record_child(state, run, peak_kbytes);
    whole.push_back(run.seconds);
    empty.push_back(bench::run_child("/bin/true", dir, "/dev/null").seconds);
  }
  state.counters["peak_MB"] = static_cast<double>(peak_kbytes) / 1024.0;
  if (!whole.empty()) {
    state.counters["empty_ms"] = median(empty) * 1e3;
    state.counters["whole_vs_empty"] = median(whole) / median(empty);
  }
  fs::remove_all(dir);
}

// The floor of any run: starting and waiting for a program that does nothing.
void BM_ProcessStart(benchmark::State& state) {
  const fs::path dir = bench::scratch_directory();
  long peak_kbytes = 0;
  for (auto _ : state) record_child(state, bench::run_child("/bin/true", dir, "/dev/null"), peak_kbytes);
  state.counters["peak_MB"] = static_cast<double>(peak_kbytes) / 1024.0;
  fs::remove_all(dir);
}

// The same job inside this process: reading, assembling, solving and writing
// the report, without starting a program.
void BM_InProcessJob(benchmark::State& state, const RunCase& c) {
  const fs::path dir = prepared_directory(c);
  const std::string answers = file_text(example_dir(c) / "answers.txt");
  for (auto _ : state) {
    remove_outputs(c, dir);
    std::istringstream in(answers);
    std::ostringstream out, err;
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    {
      recio::Runtime runtime(dir, recio::Console{in, out, err});
      status = recio::run_program(runtime, c.body);
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (status != 0) {
      state.SkipWithError("the job did not stop normally");
      break;
    }
  }
  fs::remove_all(dir);
}

// BAND_SOLVE with one right-hand side at the example's order and bandwidth.
void BM_Solve(benchmark::State& state, const RunCase& c) {
  bench::time_band_solve(state, bench::random_spd_band(c.N, c.JH, 777));
}

bool register_runs() {
  for (const RunCase& c : kCases) {
    const std::string name = c.name;
    benchmark::RegisterBenchmark(("BM_WholeRun/" + name).c_str(), BM_WholeRun, c)->UseManualTime();
    benchmark::RegisterBenchmark(("BM_InProcessJob/" + name).c_str(), BM_InProcessJob, c)->UseManualTime();
    benchmark::RegisterBenchmark(("BM_Solve/" + name).c_str(), BM_Solve, c)->UseManualTime();
  }
  benchmark::RegisterBenchmark("BM_ProcessStart", BM_ProcessStart)->UseManualTime();
  return true;
}

const bool registered = register_runs();

}  // namespace
