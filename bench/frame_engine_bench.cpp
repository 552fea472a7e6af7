// The frame engine on multi-storey space frames (bench/frame_engine_structures.h)
// of about 100 to 100 000 members, storeys three times the bays per side.
//   BM_Factorise/<solver>/<bays>: the two sparse solvers on the assembled
//     stiffness: factorisation with its fill-reducing ordering, and the
//     solution of the four cases;
//   BM_Solve/<bays>: the whole analysis of the structure as built: checks,
//     assembly, factorisation, four cases and five combinations with 11
//     stations along every member, envelopes and warnings.
#include <benchmark/benchmark.h>

#include "bench/frame_engine_structures.h"
#include "companion/frame_engine/assembly.h"
#include "companion/frame_engine/engine.h"

namespace {

namespace fe = companion::frame_engine;

void set_counters(benchmark::State& state, const fe::Structure& s, int unknowns) {
  state.counters["members"] = static_cast<double>(s.members.size());
  state.counters["unknowns"] = unknowns;
}

void BM_Factorise(benchmark::State& state) {
  const auto kind = static_cast<fe::SolverKind>(state.range(0));
  const int bays = static_cast<int>(state.range(1));
  const fe::Structure s = bench::building(bays, 3 * bays);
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
  const int bays = static_cast<int>(state.range(0));
  const fe::Structure s = bench::building(bays, 3 * bays);
  int unknowns = 0;
  for (auto _ : state) {
    const fe::Solution solution = fe::solve(s);
    unknowns = solution.unknowns;
    benchmark::DoNotOptimize(solution.combinations.back().members.back().stations.size());
  }
  set_counters(state, s, unknowns);
}

// bays 2, 5, 10, 22: 126, 1 440, 10 230 and 101 706 members
void factorise_sizes(benchmark::internal::Benchmark* b) {
  for (int kind : {0, 1})
    for (int bays : {2, 5, 10, 22}) b->Args({kind, bays});
}

BENCHMARK(BM_Factorise)->Apply(factorise_sizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Solve)->Arg(2)->Arg(5)->Arg(10)->Arg(22)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
