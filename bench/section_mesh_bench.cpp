// section-mesh as a whole process on the rolled I-section 200 x 100 at the
// default size (the finest mesh that fits the solver, adapted), with and
// without the converged torsion constant it prints beside the deck's, next
// to the cost of starting a process that does nothing; and the runs whose
// cost is mostly starting: a rectangle at the default size (gmsh's uniform
// mesh competes with the graded grids, so gmsh is loaded), a rectangle below
// the capacity (graded grids alone: gmsh is never loaded) and the check of
// the example deck (nothing meshed).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/child_run.h"

namespace {

void record(benchmark::State& state, const bench::ChildRun& run, long& peak_kbytes) {
  if (run.exit_status != 0) state.SkipWithError("the child failed");
  state.SetIterationTime(run.seconds);
  peak_kbytes = std::max(peak_kbytes, run.peak_kbytes);
}

void section_mesh(benchmark::State& state, const std::vector<std::string>& args) {
  const std::filesystem::path dir = bench::scratch_directory();
  long peak_kbytes = 0;
  for (auto _ : state) record(state, bench::run_child(SECTION_MESH_EXE, dir, "/dev/null", args), peak_kbytes);
  state.counters["peak_MB"] = static_cast<double>(peak_kbytes) / 1024.0;
  std::filesystem::remove_all(dir);
}

void BM_SectionMeshISection(benchmark::State& state) {
  section_mesh(state, {"--no-converged", "I", "200", "100", "5.6", "8.5", "12"});
}
BENCHMARK(BM_SectionMeshISection)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SectionMeshISectionConverged(benchmark::State& state) {
  section_mesh(state, {"I", "200", "100", "5.6", "8.5", "12"});
}
BENCHMARK(BM_SectionMeshISectionConverged)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SectionMeshRectangle(benchmark::State& state) {
  section_mesh(state, {"--no-converged", "rect", "40", "10"});
}
BENCHMARK(BM_SectionMeshRectangle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SectionMeshRectangleGridsOnly(benchmark::State& state) {
  section_mesh(state, {"--no-converged", "--triangles", "100", "rect", "40", "10"});
}
BENCHMARK(BM_SectionMeshRectangleGridsOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SectionMeshCheck(benchmark::State& state) {
  section_mesh(state, {"check", EXAMPLES_DIR "/section-mesh/rect40x10/VORLP1.DAT"});
}
BENCHMARK(BM_SectionMeshCheck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_EmptyProcess(benchmark::State& state) {
  const std::filesystem::path dir = bench::scratch_directory();
  long peak_kbytes = 0;
  for (auto _ : state) record(state, bench::run_child("/bin/true", dir, "/dev/null"), peak_kbytes);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EmptyProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
