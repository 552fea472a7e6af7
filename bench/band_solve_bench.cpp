// BAND_SOLVE (factorise and one right-hand side) against the peer's
// single-precision banded Cholesky, spbtrf + spbtrs with the upper band, on
// the same SPD matrix. The store is copied in before each solve outside the
// timed region; only the solve itself is timed.
#include "band/band.h"
#include "bench/spd_band.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <vector>

extern "C" {
void spbtrf_(const char* uplo, const int* n, const int* kd, float* ab, const int* ldab, int* info,
             std::size_t uplo_length);
void spbtrs_(const char* uplo, const int* n, const int* kd, const int* nrhs, const float* ab,
             const int* ldab, float* b, const int* ldb, int* info, std::size_t uplo_length);
}

namespace {

// Solutions of the two solvers agree to single precision on these
// well-conditioned matrices when they differ by no more than this.
constexpr double kAgreement = 1.0E-5;

struct Solution {
    std::vector<float> x;
    bool ok = false;
};

Solution solve_ours(const bench::BandSystem& system) {
    Solution solution{system.rhs};
    std::vector<float> A = system.store;
    std::int32_t IER = 0;
    band::BAND_SOLVE(solution.x.data(), A.data(), system.N, 1, system.JH, 1, IER);
    solution.ok = IER == 0;
    return solution;
}

Solution solve_peer(const bench::BandSystem& system, std::vector<float> columns) {
    Solution solution{system.rhs};
    const int n = system.N, kd = system.JH, ldab = kd + 1, nrhs = 1;
    int info = 0;
    spbtrf_("U", &n, &kd, columns.data(), &ldab, &info, 1);
    if (info == 0) spbtrs_("U", &n, &kd, &nrhs, columns.data(), &ldab, solution.x.data(), &n, &info, 1);
    solution.ok = info == 0;
    return solution;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both solvers on the same system once; the benchmark stops with an error
// when they fail or disagree.
bool solvers_agree(benchmark::State& state, const bench::BandSystem& system) {
    const Solution ours = solve_ours(system);
    const Solution peer = solve_peer(system, bench::to_column_band(system));
    const double difference = bench::relative_difference(ours.x, peer.x);
    state.counters["rel_diff"] = difference;
    if (!ours.ok || !peer.ok || difference > kAgreement) {
        state.SkipWithError("the two solvers disagree");
        return false;
    }
    return true;
}

void BM_BandSolve_ours(benchmark::State& state) {
    const auto system = bench::random_spd_band(state.range(0), state.range(1), 12345);
    if (!solvers_agree(state, system)) return;
    bench::time_band_solve(state, system);
}

void BM_BandSolve_peer(benchmark::State& state) {
    const auto system = bench::random_spd_band(state.range(0), state.range(1), 12345);
    if (!solvers_agree(state, system)) return;
    const std::vector<float> columns = bench::to_column_band(system);
    std::vector<float> AB(columns.size()), b(system.rhs.size());
    const int n = system.N, kd = system.JH, ldab = kd + 1, nrhs = 1;
    int info = 0;
    for (auto _ : state) {
        AB = columns;
        b = system.rhs;
        const auto start = std::chrono::steady_clock::now();
        spbtrf_("U", &n, &kd, AB.data(), &ldab, &info, 1);
        spbtrs_("U", &n, &kd, &nrhs, AB.data(), &ldab, b.data(), &n, &info, 1);
        benchmark::DoNotOptimize(b.data());
        state.SetIterationTime(seconds_since(start));
    }
}

void band_cases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"N", "JH"})->Args({500, 111})->Args({100, 50})->Args({500, 9})->UseManualTime();
    b->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_BandSolve_ours)->Apply(band_cases);
BENCHMARK(BM_BandSolve_peer)->Apply(band_cases);
