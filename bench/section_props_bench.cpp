// section-props as a whole process on the rolled I-section IPE 200 (every
// property, J and Iw to 1e-4, the summary printed), next to the cost of
// starting a process that does nothing; and its stresses under one set of
// actions against 100 sets (one solution for all of them: the difference
// is the further sets' passes over the nodes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/child_run.h"

namespace {

void record(benchmark::State& state, const bench::ChildRun& run, long& peak_kbytes) {
  if (run.exit_status != 0) state.SkipWithError("the child failed");
  state.SetIterationTime(run.seconds);
  peak_kbytes = std::max(peak_kbytes, run.peak_kbytes);
}

void BM_SectionPropsIpe200(benchmark::State& state) {
  const std::filesystem::path dir = bench::scratch_directory();
  long peak_kbytes = 0;
  for (auto _ : state)
    record(state, bench::run_child(SECTION_PROPS_EXE, dir, "/dev/null", {"I", "200", "100", "5.6", "8.5", "12"}),
           peak_kbytes);
  state.counters["peak_MB"] = static_cast<double>(peak_kbytes) / 1024.0;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SectionPropsIpe200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Sets k = 1..n: N = 1000 k, Vz = 500 k, T = 2 k, My = 3 k, Mz = -k (N, N m).
std::filesystem::path actions_file(const std::filesystem::path& dir, int n) {
  const std::filesystem::path path = dir / ("sets" + std::to_string(n) + ".csv");
  std::ofstream out(path);
  out << "name,N,Vy,Vz,T,My,Mz\n";
  for (int k = 1; k <= n; ++k)
    out << "set" << k << "," << 1000 * k << ",0," << 500 * k << "," << 2 * k << "," << 3 * k << "," << -k << "\n";
  return path;
}

void BM_SectionPropsIpe200Sets(benchmark::State& state) {
  const std::filesystem::path dir = bench::scratch_directory();
  const std::string sets = actions_file(dir, static_cast<int>(state.range(0))).string();
  long peak_kbytes = 0;
  for (auto _ : state)
    record(state,
           bench::run_child(SECTION_PROPS_EXE, dir, "/dev/null",
                            {"I", "200", "100", "5.6", "8.5", "12", "--actions-file", sets, "--json", "out.json"}),
           peak_kbytes);
  state.counters["peak_MB"] = static_cast<double>(peak_kbytes) / 1024.0;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SectionPropsIpe200Sets)->Arg(1)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ProcessStart(benchmark::State& state) {
  const std::filesystem::path dir = bench::scratch_directory();
  long peak_kbytes = 0;
  for (auto _ : state) record(state, bench::run_child("/bin/true", dir, "/dev/null"), peak_kbytes);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProcessStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
