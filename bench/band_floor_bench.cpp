// BAND_SOLVE's three steps, each next to its floor on this processor
// (bench/band_floors.h), and OpenBLAS's spbtrf + spbtrs, all taking turns in
// one loop on the same system. Each repetition reports every median, the
// ratio of each step to its floor, and the sum of the three floors over
// OpenBLAS's time: below 1 the summation rule leaves room to match the peer,
// above 1 it does not.
#include "band/band.h"
#include "bench/band_floors.h"
#include "bench/lapack_peers.h"
#include "bench/spd_band.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Step {
  std::string name;
  std::function<void()> prepare, run;
  std::vector<double> seconds;
};

// The factor U, the forward solution Y and the solution X of the system.
struct Solved {
  std::vector<float> U, Y, X;
};

Solved solved(const bench::BandSystem& s) {
  Solved r{s.store, s.rhs, {}};
  std::int32_t IER = 0;
  band::BAND_SOLVE(r.Y.data(), r.U.data(), s.N, 1, s.JH, 3, IER);
  r.X = r.Y;
  band::BAND_SOLVE(r.X.data(), r.U.data(), s.N, 1, s.JH, -2, IER);
  return r;
}

void BM_BandFloors(benchmark::State& state) {
  const auto s = bench::random_spd_band(state.range(0), state.range(1), 12345);
  const std::int32_t N = s.N, JH = s.JH;
  const Solved f = solved(s);
  const auto forward_chains = bench::substitution_chains(f.U, f.Y, N, JH, true);
  const auto back_chains = bench::substitution_chains(f.U, f.X, N, JH, false);
  const std::vector<float> columns = bench::to_column_band(s);
  std::vector<float> A, R, values, AB, b;
  double sink = 0.0;
  std::int32_t IER = 0;
  auto step = [&](std::int32_t MODE) {
    band::BAND_SOLVE(R.data(), A.data(), N, 1, JH, MODE, IER);
  };
  std::vector<Step> steps{
      {"factorise", [&] { A = s.store; }, [&] { step(0); }, {}},
      {"factorise_floor", [] {}, [&] { sink += bench::factorisation_products(s.store.data(), N, JH); }, {}},
      {"forward", [&] { A = f.U, R = s.rhs; }, [&] { step(-3); }, {}},
      {"forward_floor", [&] { values = s.rhs; }, [&] { bench::run_chains(forward_chains, values); }, {}},
      {"back", [&] { A = f.U, R = f.Y; }, [&] { step(-2); }, {}},
      {"back_floor", [&] { values = f.Y; }, [&] { bench::run_chains(back_chains, values); }, {}},
      {"openblas", [&] { AB = columns, b = s.rhs; },
       [&] { sink += bench::openblas().solve(AB.data(), b.data(), N, JH); }, {}}};
  for (auto _ : state) {
    double ours = 0.0;
    for (Step& st : steps) {
      st.prepare();
      const auto start = std::chrono::steady_clock::now();
      st.run();
      st.seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      if (st.name.find('_') == std::string::npos && st.name != "openblas") ours += st.seconds.back();
    }
    benchmark::DoNotOptimize(sink);
    state.SetIterationTime(ours);
  }
  double floors = 0.0, steps_total = 0.0;
  for (std::size_t n = 0; n + 1 < steps.size(); n += 2) {
    const double ours = bench::median(steps[n].seconds), floor = bench::median(steps[n + 1].seconds);
    state.counters[steps[n].name + "_us"] = ours * 1e6;
    state.counters[steps[n + 1].name + "_us"] = floor * 1e6;
    state.counters[steps[n].name + "_vs_floor"] = ours / floor;
    floors += floor;
    steps_total += ours;
  }
  const double peer = bench::median(steps.back().seconds);
  state.counters["openblas_us"] = peer * 1e6;
  state.counters["floors_us"] = floors * 1e6;
  state.counters["floors_vs_openblas"] = floors / peer;
  state.counters["steps_vs_openblas"] = steps_total / peer;
}

// Only where the floors' routines run (eight 64-bit lanes).
const bool registered = bench::floors_available() && benchmark::RegisterBenchmark("BM_BandFloors", BM_BandFloors)
                                                         ->ArgNames({"N", "JH"})
                                                         ->Args({500, 111})
                                                         ->Args({270, 111})
                                                         ->UseManualTime()
                                                         ->Unit(benchmark::kMicrosecond)
                                                         ->MinTime(0.1);

}  // namespace
