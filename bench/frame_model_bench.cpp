// frame-model deck as a process on the 30-member grillage example: reading
// the model, the checks, the rank test, the numbering, the deck and its map
// file; solve of 300 members of one section, typed in or given by shape;
// next to the cost of starting a process that does nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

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

// A cantilever of 300 members of one section, solved: the section typed in
// (state.range(0) == 0) or given by shape (1), which the section engine
// computes once for all 300 members; the difference is one engine run.
std::string chain_of_300(bool by_shape) {
  std::string model = "units = { force = \"kN\", length = \"m\" }\n[materials.steel]\nE = 2.1e8\nG = 8.1e7\n";
  model += by_shape ? "[sections.HEB200]\nshape = \"I 200 200 9 15 18\"\nunits = \"m\"\n"
                    : "[sections.HEB200]\nA = 0.0078\nJt = 6e-7\nIy = 5.7e-5\nIz = 2e-5\n";
  model += "[joints]\n";
  for (int j = 0; j <= 300; ++j) model += "J" + std::to_string(j) + " = [" + std::to_string(j) + ", 0, 0]\n";
  for (int m = 1; m <= 300; ++m)
    model += "[[members]]\nfrom = \"J" + std::to_string(m - 1) + "\"\nto = \"J" + std::to_string(m) +
             "\"\nsection = \"HEB200\"\nmaterial = \"steel\"\n";
  return model + "[supports]\nJ0 = \"fixed\"\n[[loads]]\njoint = \"J300\"\nF = [0, 0, -1]\n";
}

void BM_FrameModelSolve300Members(benchmark::State& state) {
  const fs::path dir = bench::scratch_directory();
  const fs::path model = dir / "chain.toml";
  std::ofstream(model) << chain_of_300(state.range(0) == 1);
  long peak_kbytes = 0;
  for (auto _ : state) {
    const bench::ChildRun run =
        bench::run_child(FRAME_MODEL_EXE, dir, "/dev/null", {"solve", model.string(), "--summary"});
    if (run.exit_status != 0) {
      state.SkipWithError("frame-model solve did not succeed");
      break;
    }
    record(state, run, peak_kbytes);
  }
  state.counters["peak_MB"] = static_cast<double>(peak_kbytes) / 1024.0;
  fs::remove_all(dir);
}
BENCHMARK(BM_FrameModelSolve300Members)
    ->ArgName("by_shape")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ProcessStart(benchmark::State& state) {
  const fs::path dir = bench::scratch_directory();
  long peak_kbytes = 0;
  for (auto _ : state) record(state, bench::run_child("/bin/true", dir, "/dev/null"), peak_kbytes);
  fs::remove_all(dir);
}
BENCHMARK(BM_ProcessStart)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
