// The section engine: IPE 200 with every property to 1e-4 as a whole process
// (and the fixed cost of loading the program's libraries), beside the
// FreeFem++ peer reaching the same accuracy of J (bench/section_engine_ipe200.edp)
// and against the converged J; IPE 200 with its stresses under 1 and under
// 100 sets of actions; the three-cell box at tightening tolerances
// in-process, to see how the time grows with the number of unknowns; and the
// sparse factorisations the adapter could use, on the systems of IPE 200
// meshes of halving size.
#include <benchmark/benchmark.h>

#include <Eigen/CholmodSupport>
#include <Eigen/SparseCholesky>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/child_run.h"
#include "bench/section_engine_shapes.h"
#include "companion/section_engine/assembly.h"
#include "companion/section_engine/mesher.h"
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

// The number after "J " in what a command prints (NaN when it prints none).
double printed_j(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return NAN;
  std::string out;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  const std::size_t at = out.rfind("J ");
  return at == std::string::npos ? NAN : std::atof(out.c_str() + at + 2);
}

void BM_Ipe200Process(benchmark::State& state) {
  state.counters["J"] = printed_j(std::string(SECTION_ENGINE_RUN_EXE) + " ipe200 1e-4");
  process(state, {"ipe200", "1e-4"});
}
BENCHMARK(BM_Ipe200Process)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The peer, FreeFem++ on the same outline until its J settles to 1e-4.
void BM_FreeFemIpe200Process(benchmark::State& state) {
  const std::string exe = FREEFEM_EXE;
  if (exe.empty() || !std::filesystem::exists(exe)) {
    state.SkipWithError("FreeFem++ is not installed (Debian package freefem++)");
    return;
  }
  state.counters["J"] = printed_j(exe + " -nw -v 0 " + FREEFEM_SCRIPT + " 2>/dev/null");
  const std::filesystem::path dir = bench::scratch_directory();
  for (auto _ : state) {
    const bench::ChildRun run = bench::run_child(exe, dir, "/dev/null", {"-nw", "-v", "0", FREEFEM_SCRIPT});
    if (run.exit_status != 0) state.SkipWithError("the peer failed");
    state.SetIterationTime(run.seconds);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FreeFemIpe200Process)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The converged J the two are measured against: the engine at 1e-7.
void BM_Ipe200ConvergedJ(benchmark::State& state) {
  se::AnalysisOptions options;
  options.tol = 1e-7;
  double J = 0.0;
  for (auto _ : state) J = se::analyse_section(bench::ipe200(), options).solution.J;
  state.counters["J"] = J;
}
BENCHMARK(BM_Ipe200ConvergedJ)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

// Stresses under 1 and under 100 sets of actions (the mesh refined for the
// shear stresses in both).
void BM_Ipe200ActionsProcess(benchmark::State& state) {
  process(state, {"ipe200", "1e-4", "actions", std::to_string(state.range(0))});
}
BENCHMARK(BM_Ipe200ActionsProcess)
    ->Arg(1)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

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
    it = systems
             .emplace(k, se::assemble(mesh, se::mesh_integrals(mesh, {se::homogeneous_weights(0.3)}).centroid,
                                      {se::homogeneous_weights(0.3)}))
             .first;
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
