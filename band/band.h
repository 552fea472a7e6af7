// The band store of a symmetric matrix and the banded solver shared by the
// solver programs.
//
// A matrix K of order N and half-bandwidth JH is held as its diagonal and
// upper band, row after row without gaps: row i holds K(i,i) .. K(i,min(i+JH,N)).
// All positions are 1-based, as in the reports.
#pragma once
#include <concepts>
#include <cstdint>

namespace band {

// Number of stored coefficients: MM = N (JH+1) - JH (JH+1) / 2, in the
// integer type of the arguments (a wider one for counts beyond a store).
template <std::integral Int>
constexpr Int band_size(Int N, Int JH) {
  return N * (JH + 1) - JH * (JH + 1) / 2;
}

// Position of K(I,J), I <= J <= I+JH: (I-1) JH + J - L (L+1)/2,
// L = max(0, I + JH - N - 1).
std::int32_t BAND_POS(std::int32_t I, std::int32_t J, std::int32_t N, std::int32_t JH);

// The coefficient K(I,J), 1 <= I <= J <= N, of the band store A (1-based
// positions): its stored entry, or 0 for a pair farther apart than JH.
float band_coefficient(const float* A, std::int32_t I, std::int32_t J, std::int32_t N, std::int32_t JH);

// Loss of significance: a pivot at most this factor (a 64-bit real) times
// the diagonal coefficient it came from.
inline constexpr double kPivotTolerance = 1.0E-8;

// Solves K X = R in place by the square-root method for NRHS right-hand sides
// held column after column in R (N each). A holds the band store (1-based:
// A[0] is K(1,1)). MODE selects the steps (0 factorise; 1 all three; 2
// factorise and back; 3 factorise and forward; -1 forward and back; -2 back;
// -3 forward). IER: 0, k-1 for the first row k >= 2 with loss of
// significance, -1 for bad arguments or failure.
void BAND_SOLVE(float* R, float* A, std::int32_t N, std::int32_t NRHS, std::int32_t JH, std::int32_t MODE,
                std::int32_t& IER);

// R = A U for the band store A of order N and half-bandwidth JB; 32-bit
// products and sums, upper part ascending then lower part descending.
void BAND_MULT(const float* A, const float* U, float* R, std::int32_t N, std::int32_t JB);

}  // namespace band
