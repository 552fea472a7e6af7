// frame-model deck as a process on the 30-member grillage example: reading
// the model, the checks, the rank test, the numbering, the deck and its map
// file; next to the cost of starting a process that does nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "bench/child_run.h"

namespace {

namespace fs = std::filesystem;

void record(benchmark::State& state, const bench::ChildRun& run, long& peak_kbytes) {
  state.SetIterationTime(run.seconds);
  peak_kbytes = std::max(peak_kbytes, run.peak_kbytes);
}

void BM_FrameModelDeck(benchmark::State& state) {
  const fs::path dir = bench::scratch_directory();
  const std::string model = std::string(EXAMPLES_DIR) + "/frame-model/grillage30/grillage30.toml";
  long peak_kbytes = 0;
  for (auto _ : state) {
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
    const bench::ChildRun run =
        bench::run_child(FRAME_MODEL_EXE, dir, "/dev/null", {"deck", model, "-o", dir.string()});
    if (run.exit_status != 0) {
      state.SkipWithError("frame-model deck did not succeed");
      break;
    }
    record(state, run, peak_kbytes);
  }
  state.counters["peak_MB"] = static_cast<double>(peak_kbytes) / 1024.0;
  fs::remove_all(dir);
}
BENCHMARK(BM_FrameModelDeck)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ProcessStart(benchmark::State& state) {
  const fs::path dir = bench::scratch_directory();
  long peak_kbytes = 0;
  for (auto _ : state) record(state, bench::run_child("/bin/true", dir, "/dev/null"), peak_kbytes);
  fs::remove_all(dir);
}
BENCHMARK(BM_ProcessStart)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
