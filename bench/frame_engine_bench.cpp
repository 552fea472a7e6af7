// The frame engine on multi-storey space frames (bench/frame_engine_structures.h)
// of about 100 to 100 000 members, in two families: towers with three times
// as many storeys as bays per side (2/6, 5/15, 7/21, 10/30, 22/66: 126, 1 440,
// 3 696, 10 230, 101 706 members), and three-storey buildings whose plan
// grows (3, 10, 20, 33, 105 bays: 120, 1 023, 3 843, 10 200, 100 488 members).
//   BM_Factorise/<solver>/<bays>/<storeys>: the two sparse solvers on the
//     assembled stiffness: factorisation with its fill-reducing ordering, and
//     the solution of the four cases;
//   BM_Solve/<bays>/<storeys>: the whole analysis of the structure as built:
//     checks, assembly, factorisation, four cases and five combinations with
//     11 stations along every member, envelopes and warnings;
//   BM_SecondOrder/<bays>/<storeys>: the same analysis to second order;
//   BM_Modes/<bays>/<storeys>: the 10 lowest natural frequencies and their
//     mode shapes (11 stations along every member), with the Sturm check;
//   BM_Buckle/<bays>/<storeys>: the 10 lowest critical factors of the dead
//     load and their mode shapes, likewise.
// The last three up to the structures of about 10 000 members.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/frame_engine_structures.h"
#include "companion/frame_engine/assembly.h"
#include "companion/frame_engine/buckling.h"
#include "companion/frame_engine/engine.h"
#include "companion/frame_engine/vibration.h"

namespace {

namespace fe = companion::frame_engine;

void set_counters(benchmark::State& state, const fe::Structure& s, int unknowns) {
  state.counters["members"] = static_cast<double>(s.members.size());
  state.counters["unknowns"] = unknowns;
}

void BM_Factorise(benchmark::State& state) {
  const auto kind = static_cast<fe::SolverKind>(state.range(0));
  const fe::Structure s = bench::building(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  const std::vector<fe::PreparedMember> members = fe::prepare_members(s);
  const std::vector<const fe::Support*> supports = fe::supports_by_joint(s);
  const fe::DofMap dofs = fe::number_dofs(s, members, supports);
  const fe::SparseMatrix K = fe::assemble_stiffness(members, dofs, supports);
  const Eigen::MatrixXd B = Eigen::MatrixXd::Random(dofs.count(), 4);
  for (auto _ : state) {
    fe::SparseSolver solver(kind);
    const fe::Factorisation f = solver.factorise(K);
    if (!f.positive_definite) state.SkipWithError("not positive definite");
    benchmark::DoNotOptimize(solver.solve(B));
  }
  set_counters(state, s, dofs.count());
  state.SetLabel(fe::solver_name(kind));
}

void BM_Solve(benchmark::State& state) {
  const fe::Structure s = bench::building(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int unknowns = 0;
  double equilibrium = 0;
  for (auto _ : state) {
    const fe::Solution solution = fe::solve(s);
    unknowns = solution.unknowns;
    for (const fe::LoadSetResult& r : solution.combinations)
      equilibrium = std::max(equilibrium, r.equilibrium.relative);
    benchmark::DoNotOptimize(solution.combinations.back().members.back().stations.size());
  }
  set_counters(state, s, unknowns);
  state.counters["equilibrium"] = equilibrium;  // the worst relative residual of loads and reactions
}

void BM_SecondOrder(benchmark::State& state) {
  const fe::Structure s = bench::building(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  fe::SolveOptions options;
  options.second_order = true;
  int unknowns = 0, iterations = 0;
  for (auto _ : state) {
    const fe::Solution solution = fe::solve(s, options);
    unknowns = solution.unknowns;
    for (const fe::LoadSetResult& r : solution.combinations)
      iterations = std::max(iterations, r.second_order->iterations);
  }
  set_counters(state, s, unknowns);
  state.counters["iterations"] = iterations;  // the most any combination took
}

constexpr int MODES = 10;

void BM_Modes(benchmark::State& state) {
  const fe::Structure s = bench::building(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  fe::ModeOptions options;
  options.modes = MODES;
  fe::Vibration v;
  for (auto _ : state) v = fe::natural_modes(s, options);
  set_counters(state, s, v.eigen.unknowns);
  state.counters["sturm_count"] = v.eigen.sturm_count;
  state.counters["first_Hz"] = v.modes.front().frequency;
}

void BM_Buckle(benchmark::State& state) {
  const fe::Structure s = bench::building(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  fe::BucklingOptions options;
  options.modes = MODES;
  options.load_set = "dead";
  fe::Buckling b;
  for (auto _ : state) b = fe::critical_loads(s, options);
  set_counters(state, s, b.eigen.unknowns);
  state.counters["sturm_count"] = b.eigen.sturm_count;
  state.counters["first_factor"] = b.modes.front().factor;
}

constexpr int SIZES[][2] = {{2, 6}, {5, 15}, {7, 21}, {10, 30}, {22, 66},
                            {3, 3}, {10, 3}, {20, 3}, {33, 3},  {105, 3}};

void factorise_sizes(benchmark::internal::Benchmark* b) {
  for (int kind : {0, 1})
    for (const auto& [bays, storeys] : SIZES) b->Args({kind, bays, storeys});
}

void solve_sizes(benchmark::internal::Benchmark* b) {
  for (const auto& [bays, storeys] : SIZES) b->Args({bays, storeys});
}

// Up to about 10 000 members: the rows of the targets.
void modal_sizes(benchmark::internal::Benchmark* b) {
  for (const auto& [bays, storeys] : SIZES)
    if (storeys * ((bays + 1) * (bays + 1) + 2 * bays * (bays + 1)) < 20000) b->Args({bays, storeys});
}

BENCHMARK(BM_Factorise)->Apply(factorise_sizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Solve)->Apply(solve_sizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SecondOrder)->Apply(modal_sizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Modes)->Apply(modal_sizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Buckle)->Apply(modal_sizes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
