// The section engine: IPE 200 with every property to 1e-4 as a whole process
// (and the fixed cost of loading the program's libraries); the three-cell
// box at tightening tolerances in-process, to see how the time grows with
// the number of unknowns; and the sparse factorisations the adapter could
// use, on the systems of IPE 200 meshes of halving size.
#include <benchmark/benchmark.h>

#include <Eigen/CholmodSupport>
#include <Eigen/SparseCholesky>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "bench/child_run.h"
#include "bench/section_engine_shapes.h"
#include "companion/section_engine/assembly.h"
#include "companion/section_engine/gmsh_adapter.h"
#include "companion/section_engine/section_analysis.h"

namespace {

namespace se = companion::section_engine;

void process(benchmark::State& state, const std::vector<std::string>& args) {
  const std::filesystem::path dir = bench::scratch_directory();
  long peak = 0;
  for (auto _ : state) {
    const bench::ChildRun run = bench::run_child(SECTION_ENGINE_RUN_EXE, dir, "/dev/null", args);
    if (run.exit_status != 0) state.SkipWithError("the run failed");
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peak_kbytes);
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
  std::filesystem::remove_all(dir);
}

void BM_Ipe200Process(benchmark::State& state) { process(state, {"ipe200", "1e-4"}); }
BENCHMARK(BM_Ipe200Process)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LoadOnlyProcess(benchmark::State& state) { process(state, {"none"}); }
BENCHMARK(BM_LoadOnlyProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// tol = 10^-k
void BM_ThreeCellBox(benchmark::State& state) {
  se::AnalysisOptions options;
  options.tol = std::pow(10.0, -static_cast<double>(state.range(0)));
  std::size_t nodes = 0;
  for (auto _ : state) nodes = se::analyse_section(bench::three_cell_box(), options).mesh.nodes.size();
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_ThreeCellBox)->DenseRange(3, 6)->Unit(benchmark::kMillisecond)->Iterations(3);

// The system of an IPE 200 mesh of element size 3 / 2^k mm.
const se::Assembly& system_of_level(int k) {
  static std::map<int, se::Assembly> systems;
  auto it = systems.find(k);
  if (it == systems.end()) {
    const se::Section s = bench::ipe200();
    const se::Mesh mesh = se::mesh_region(s.regions[0], {2, 3.0 / std::pow(2.0, k), {}, 600});
    it = systems.emplace(k, se::assemble(mesh, se::mesh_integrals(mesh, {se::homogeneous_weights(0.3)}).centroid, {se::homogeneous_weights(0.3)})).first;
  }
  return it->second;
}

template <class Solver>
void BM_Factorise(benchmark::State& state) {
  const se::Assembly& a = system_of_level(static_cast<int>(state.range(0)));
  const Eigen::MatrixXd rhs = a.loads.bottomRows(a.loads.rows() - 1);
  for (auto _ : state) {
    Solver solver(a.K);
    Eigen::MatrixXd x = solver.solve(rhs);
    benchmark::DoNotOptimize(x.data());
  }
  state.counters["unknowns"] = static_cast<double>(a.K.rows());
}
using Matrix = Eigen::SparseMatrix<double>;
BENCHMARK_TEMPLATE(BM_Factorise, Eigen::SimplicialLLT<Matrix>)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Factorise, Eigen::CholmodSimplicialLLT<Matrix>)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Factorise, Eigen::CholmodSupernodalLLT<Matrix>)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
