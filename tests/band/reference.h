// The band solver's steps evaluated term by term from the position formula,
// one sum at a time in the order the solver must keep: the reference that
// every set of solver routines has to match bit for bit. Also random
// symmetric positive-definite band stores to run them on.
#pragma once
#include "band/band.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace band_reference {

using band::BAND_POS;

inline float& at(std::vector<float>& A, int i, int j, int N, int JH) { return A[BAND_POS(i, j, N, JH) - 1]; }

// K = U'U: s = K(k,j) - sum_{p = k-1 down to max(1, j-JH)} U(p,k) U(p,j) in
// 64 bits from zero; U(k,k) = sqrt(s), U(k,j) = s * (1/sqrt(s)).
inline std::vector<float> factor(std::vector<float> A, int N, int JH) {
  for (int k = 1; k <= N; ++k) {
    double reciprocal = 0;
    for (int j = k; j <= std::min(k + JH, N); ++j) {
      double sum = 0;
      for (int p = k - 1; p >= std::max(1, j - JH); --p)
        sum += static_cast<double>(at(A, p, k, N, JH)) * at(A, p, j, N, JH);
      const double s = at(A, k, j, N, JH) - sum;
      if (j == k) {
        reciprocal = 1.0 / std::sqrt(s);
        at(A, k, k, N, JH) = static_cast<float>(std::sqrt(s));
      } else {
        at(A, k, j, N, JH) = static_cast<float>(s * reciprocal);
      }
    }
  }
  return A;
}

// U'Y = R then UX = Y for each column of R, given the factor U.
inline std::vector<float> solve(std::vector<float> U, std::vector<float> R, int N, int JH) {
  const int NRHS = static_cast<int>(R.size()) / N;
  for (int c = 0; c < NRHS; ++c) {
    float* X = R.data() + c * N - 1;  // X[1..N]
    for (int k = 1; k <= N; ++k) {
      double sum = 0;
      for (int p = k - 1; p >= std::max(1, k - JH); --p)
        sum += static_cast<double>(at(U, p, k, N, JH)) * X[p];
      X[k] = static_cast<float>((X[k] - sum) * (1.0 / at(U, k, k, N, JH)));
    }
    for (int k = N; k >= 1; --k) {
      double sum = 0;
      for (int j = k + 1; j <= std::min(k + JH, N); ++j)
        sum += static_cast<double>(at(U, k, j, N, JH)) * X[j];
      X[k] = static_cast<float>((X[k] - sum) * (1.0 / at(U, k, k, N, JH)));
    }
  }
  return R;
}

struct System {
  int N, JH;
  std::vector<float> K, R;
};

// Off-diagonal coefficients of mixed sign and magnitude, the diagonal above
// the sum of the magnitudes in its row and column: safely positive definite,
// with sums that round at every term.
inline System random_system(int N, int JH, int NRHS, std::uint32_t seed) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
  std::uniform_int_distribution<int> decade(-3, 3);
  System s{N, JH, std::vector<float>(band::band_size(N, JH)),
           std::vector<float>(static_cast<std::size_t>(N) * NRHS)};
  std::vector<double> magnitude(N + 1, 0.0);
  for (int i = 1; i <= N; ++i)
    for (int j = i + 1; j <= std::min(i + JH, N); ++j) {
      const float k = uniform(generator) * std::pow(2.0f, static_cast<float>(decade(generator)));
      at(s.K, i, j, N, JH) = k;
      magnitude[i] += std::fabs(k);
      magnitude[j] += std::fabs(k);
    }
  for (int i = 1; i <= N; ++i)
    at(s.K, i, i, N, JH) =
        static_cast<float>(1.0 + magnitude[i] * (1.0 + 0.5 * std::fabs(uniform(generator))));
  for (float& r : s.R) r = uniform(generator) * 100.0f;
  return s;
}

inline bool same_bits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

}  // namespace band_reference
