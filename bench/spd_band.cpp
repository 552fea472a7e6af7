/*
 * Makes reproducible random band systems, rearranges them for a column-wise solver and times
 * BAND_SOLVE on them. One BandSystem feeds both layouts, so the solutions of two solvers belong to
 * the same matrix and can be compared with relative_difference.
 */
#include "bench/spd_band.h"

#include "band/band.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace bench {

BandSystem random_spd_band(std::int32_t N, std::int32_t JH, std::uint32_t seed) {
  BandSystem system{N, JH, std::vector<float>(band::band_size(N, JH)), std::vector<float>(N)};
  std::mt19937 generator(seed);
  std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
  std::vector<double> magnitude(N + 1, 0.0);
  for (std::int32_t i = 1; i <= N; ++i)
    for (std::int32_t j = i + 1; j <= std::min(i + JH, N); ++j) {
      const float k = uniform(generator);
      system.store[band::BAND_POS(i, j, N, JH) - 1] = k;
      // A coefficient is stored once but stands in row i and in row j, so its magnitude counts
      // towards both diagonals.
      magnitude[i] += std::fabs(k);
      magnitude[j] += std::fabs(k);
    }
  // Off-diagonals 0.5 and -0.25 in a row give the diagonal 1.75; this strict dominance makes the
  // symmetric matrix positive definite.
  for (std::int32_t i = 1; i <= N; ++i)
    system.store[band::BAND_POS(i, i, N, JH) - 1] = static_cast<float>(1.0 + magnitude[i]);
  for (float& r : system.rhs) r = uniform(generator);
  return system;
}

std::vector<float> to_column_band(const BandSystem& system) {
  const std::int32_t N = system.N, JH = system.JH, leading = JH + 1;
  std::vector<float> columns(static_cast<std::size_t>(leading) * N, 0.0f);
  // With JH = 2, K(1,3) lands at (2+1-3) + 2*3 = 6 and the diagonal K(3,3) at 8.
  for (std::int32_t j = 1; j <= N; ++j)
    for (std::int32_t i = std::max(1, j - JH); i <= j; ++i)
      columns[(JH + i - j) + static_cast<std::size_t>(j - 1) * leading] =
          system.store[band::BAND_POS(i, j, N, JH) - 1];
  return columns;
}

double median(std::vector<double> v) {
  // Only the middle element needs its sorted place; v must not be empty.
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

double relative_difference(const std::vector<float>& a, const std::vector<float>& b) {
  double largest_difference = 0.0, largest = 0.0;
  for (std::size_t n = 0; n < b.size(); ++n) {
    largest_difference = std::max(largest_difference, std::fabs(static_cast<double>(a[n]) - b[n]));
    largest = std::max(largest, std::fabs(static_cast<double>(b[n])));
  }
  // An all-zero b gives the absolute difference instead of dividing by zero.
  return largest > 0.0 ? largest_difference / largest : largest_difference;
}

void time_band_solve(benchmark::State& state, const BandSystem& system, std::int32_t MODE) {
  std::vector<float> store = system.store, A(system.store.size()), R(system.rhs.size());
  std::int32_t IER = 0;
  // MODE 0 leaves the factor in store, which the timed solves then reuse.
  if (MODE < 0) band::BAND_SOLVE(R.data(), store.data(), system.N, 1, system.JH, 0, IER);
  for (auto _ : state) {
    A = store;
    R = system.rhs;
    const auto start = std::chrono::steady_clock::now();
    band::BAND_SOLVE(R.data(), A.data(), system.N, 1, system.JH, MODE, IER);
    benchmark::DoNotOptimize(R.data());
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

}  // namespace bench
