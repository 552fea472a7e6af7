// Random symmetric positive-definite band matrices for the solver
// benchmarks, in the row-wise band store and in the column band layout of
// the peer's banded Cholesky routines.
#pragma once
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

struct BandSystem {
  std::int32_t N = 0;
  std::int32_t JH = 0;
  std::vector<float> store;  // row-wise band store: K(i,j) at BAND_POS(i,j)
  std::vector<float> rhs;    // one right-hand side, N values
};

// Off-diagonal coefficients uniform in [-1, 1), diagonal larger than the sum
// of the magnitudes in its row and column, so the matrix is safely SPD.
BandSystem random_spd_band(std::int32_t N, std::int32_t JH, std::uint32_t seed);

// The upper band as columns: K(i,j) at [JH + i - j + (j-1) (JH+1)], leading
// dimension JH+1 (1-based i, j; the unused top-left triangle is zero).
std::vector<float> to_column_band(const BandSystem& system);

// Times BAND_SOLVE (by default MODE 1: factorise, forward and back
// substitution) on the system: the store and right-hand side are copied in
// outside the timed region. For a negative MODE the store is factorised
// once beforehand.
void time_band_solve(benchmark::State& state, const BandSystem& system, std::int32_t MODE = 1);

// Largest |a - b| divided by the largest |b|.
double relative_difference(const std::vector<float>& a, const std::vector<float>& b);

// The median of the values (the upper one of an even count).
double median(std::vector<double> v);

}  // namespace bench
