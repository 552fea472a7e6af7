// The companion programs' pictures as processes: section-results' stress
// picture of the circle example's run, and frame-model's drawing of the
// portal example, each to PNG and to SVG; next to the cost of starting a
// process that does nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/child_run.h"

namespace {

namespace fs = std::filesystem;

void timed_runs(benchmark::State& state, const char* program, const fs::path& dir,
                const std::vector<std::string>& args) {
  long peak_kbytes = 0;
  for (auto _ : state) {
    const bench::ChildRun run = bench::run_child(program, dir, "/dev/null", args);
    if (run.exit_status != 0) {
      state.SkipWithError("the picture was not made");
      break;
    }
    state.SetIterationTime(run.seconds);
    peak_kbytes = std::max(peak_kbytes, run.peak_kbytes);
  }
  state.counters["peak_MB"] = static_cast<double>(peak_kbytes) / 1024.0;
}

// The circle example's deck and report, as torsion left them.
void BM_SectionResultsPicture(benchmark::State& state, const char* file) {
  const fs::path dir = bench::scratch_directory();
  const fs::path example = fs::path(EXAMPLES_DIR) / "torsion/circle";
  fs::copy_file(example / "VORLP1.DAT", dir / "VORLP1.DAT");
  fs::copy_file(example / "expected/VORLP1.RES", dir / "VORLP1.RES");
  timed_runs(state, SECTION_RESULTS_EXE, dir, {dir.string(), "--picture", (dir / file).string()});
  fs::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_SectionResultsPicture, png, "p.png")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SectionResultsPicture, svg, "p.svg")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FrameModelDraw(benchmark::State& state, const char* file) {
  const fs::path dir = bench::scratch_directory();
  const fs::path model = fs::path(EXAMPLES_DIR) / "frame-model/portal/portal.toml";
  timed_runs(state, FRAME_MODEL_EXE, dir, {"draw", model.string(), "-o", (dir / file).string()});
  fs::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_FrameModelDraw, png, "f.png")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameModelDraw, svg, "f.svg")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ProcessStart(benchmark::State& state) {
  const fs::path dir = bench::scratch_directory();
  timed_runs(state, "/bin/true", dir, {});
  fs::remove_all(dir);
}
BENCHMARK(BM_ProcessStart)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
