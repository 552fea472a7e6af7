// BAND_SOLVE (factorise and one right-hand side) against the peers' single
// precision banded Cholesky, spbtrf + spbtrs with the upper band, on the same
// SPD matrix: reference LAPACK and OpenBLAS (one thread), each loaded from its
// own file. All of them run interleaved in one loop, so that they share the
// machine's state of the moment; the store is copied in before each solve
// outside the timed region. Each repetition reports every solver's median
// time and the ratios ours / peer of those medians; BAND_SOLVE's routines of
// every instruction set the processor runs are timed alongside.
#include "band/band.h"
#include "band/kernels.h"
#include "bench/lapack_peers.h"
#include "bench/spd_band.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using bench::median;

// Solutions of the solvers agree to single precision on these
// well-conditioned matrices when they differ by no more than this.
constexpr double kAgreement = 1.0E-5;

// One solver on the system: prepare copies its inputs, solve is timed.
struct Contender {
  std::string name;
  std::function<void()> prepare;
  std::function<bool()> solve;
  std::function<const std::vector<float>&()> solution;
  std::vector<double> seconds;
};

struct OursOn {
  const band::Kernels* kernels;  // nullptr: BAND_SOLVE itself
  const bench::BandSystem* system;
  std::vector<float> A, R;
  void prepare() {
    A = system->store;
    R = system->rhs;
  }
  bool solve() {
    std::int32_t IER = 0;
    if (kernels)
      band::BAND_SOLVE_with(*kernels, true, R.data(), A.data(), system->N, 1, system->JH, 1, IER);
    else
      band::BAND_SOLVE(R.data(), A.data(), system->N, 1, system->JH, 1, IER);
    return IER == 0;
  }
};

struct PeerOn {
  const bench::LapackPeer* peer;
  const bench::BandSystem* system;
  std::vector<float> columns, AB, b;
  void prepare() {
    AB = columns;
    b = system->rhs;
  }
  bool solve() { return peer->solve(AB.data(), b.data(), system->N, system->JH) == 0; }
};

void BM_BandSolve(benchmark::State& state) {
  const auto system = bench::random_spd_band(state.range(0), state.range(1), 12345);
  std::vector<OursOn> ours{{nullptr, &system, {}, {}}};
  for (const band::Kernels* k : band::machine_kernels()) ours.push_back({k, &system, {}, {}});
  const std::vector<float> columns = bench::to_column_band(system);
  std::vector<PeerOn> peers{{&bench::reference_lapack(), &system, columns, {}, {}},
                            {&bench::openblas(), &system, columns, {}, {}}};
  std::vector<Contender> contenders;
  for (auto& o : ours)
    contenders.push_back({o.kernels ? o.kernels->name : "ours",
                          [&o] { o.prepare(); },
                          [&o] { return o.solve(); },
                          [&o]() -> const std::vector<float>& { return o.R; },
                          {}});
  for (auto& p : peers)
    contenders.push_back({p.peer == &bench::openblas() ? "openblas" : "lapack",
                          [&p] { p.prepare(); },
                          [&p] { return p.solve(); },
                          [&p]() -> const std::vector<float>& { return p.b; },
                          {}});
  for (auto& c : contenders) {
    c.prepare();
    if (!c.solve()) return state.SkipWithError((c.name + " failed").c_str());
    const double difference = bench::relative_difference(c.solution(), contenders[0].solution());
    if (difference > kAgreement) return state.SkipWithError((c.name + " disagrees with ours").c_str());
    if (c.name == "lapack") state.counters["rel_diff"] = difference;
  }
  for (auto _ : state) {
    for (auto& c : contenders) {
      c.prepare();
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(c.solve());
      c.seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetIterationTime(contenders[0].seconds.back());
  }
  const double ours_median = median(contenders[0].seconds);
  for (auto& c : contenders) {
    const double m = median(c.seconds);
    state.counters[c.name + "_us"] = m * 1e6;
    if (&c != &contenders[0]) state.counters["ours_vs_" + c.name] = ours_median / m;
  }
}

// Each repetition runs until BAND_SOLVE itself has taken 0.05 s (a few
// hundred to a few thousand solves, all contenders taking turns), enough
// for a stable median; the spread comes from the repetitions.
void band_cases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"N", "JH"})->Args({500, 111})->Args({270, 111})->Args({100, 50})->Args({500, 9});
  b->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.05);
}

}  // namespace

BENCHMARK(BM_BandSolve)->Apply(band_cases);

// BAND_SOLVE's steps alone at N = 500 (not in the table): the factorisation
// (MODE 0) at several half-bandwidths, to see how its time grows with JH,
// and the two substitutions of a factorised store (MODE -1).
void BM_BandSteps(benchmark::State& state) {
  bench::time_band_solve(state, bench::random_spd_band(500, state.range(0), 12345),
                         static_cast<std::int32_t>(state.range(1)));
}
BENCHMARK(BM_BandSteps)
    ->ArgNames({"JH", "MODE"})
    ->Args({60, 0})
    ->Args({90, 0})
    ->Args({111, 0})
    ->Args({120, 0})
    ->Args({111, -1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  for (const bench::LapackPeer* peer : {&bench::reference_lapack(), &bench::openblas()}) {
    benchmark::AddCustomContext(peer->name + " library", peer->library);
    benchmark::AddCustomContext(peer->name + " BLAS", peer->blas);
    if (!peer->kernel.empty()) benchmark::AddCustomContext(peer->name + " kernel", peer->kernel);
  }
  benchmark::AddCustomContext("BAND_SOLVE routines", band::machine_kernels().back()->name);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
