#include "bench/band_floors.h"

#include <immintrin.h>

#include <algorithm>
#include <utility>

#define FLOOR_TARGET __attribute__((target("avx512f,avx512vl,fma")))
#define FLOOR_INLINE FLOOR_TARGET inline __attribute__((always_inline))

namespace bench {

namespace {

using D = __m512d;
constexpr std::int32_t kMaxBlocks = 16;  // rows of up to 128 columns

std::int32_t row_length(std::int32_t r, std::int32_t N, std::int32_t JH) { return std::min(JH + 1, N - r + 1); }

// (The masked form: the unmasked one starts from an undefined register,
// which g++ 12 reports.)
FLOOR_INLINE D widened(const float* p) { return _mm512_maskz_cvtps_pd(0xFF, _mm256_loadu_ps(p)); }

// acc[b] + u * v[8b .. 8b+7] for the blocks b.
template <std::size_t... b>
FLOOR_INLINE void add_blocks([[maybe_unused]] D* acc, [[maybe_unused]] D u, [[maybe_unused]] const float* v,
                             std::index_sequence<b...>) {
  ((acc[b] = _mm512_fmadd_pd(u, widened(v + 8 * b), acc[b])), ...);
}

// The r < 8 values v[0 .. r-1] into acc.
FLOOR_INLINE D add_part(D acc, D u, const float* v, std::int32_t r) {
  const __mmask8 lanes = static_cast<__mmask8>((1u << r) - 1u);
  return _mm512_mask3_fmadd_pd(u, _mm512_maskz_cvtps_pd(lanes, _mm256_maskz_loadu_ps(lanes, v)), acc, lanes);
}

// Row k's products of row p = k-d, U(p,k) U(p,j) for its n columns j from
// k, into sums, if those n values make M full blocks (false otherwise).
template <std::int32_t M>
FLOOR_INLINE bool add_segment(D* sums, const float* A, std::int32_t k, std::int32_t N, std::int32_t JH,
                                     std::int32_t d, std::int32_t& p_start) {
  const std::int32_t n = std::min(JH + 1 - d, N - k + 1);
  if (n / 8 != M) return false;
  p_start -= row_length(k - d, N, JH);
  const D u = _mm512_set1_pd(static_cast<double>(A[p_start + d]));
  const float* v = A + p_start + d;
  add_blocks(sums, u, v, std::make_index_sequence<M>{});
  if constexpr (M < kMaxBlocks) {
    // Inside a full row the part is read whole (the rows below follow it)
    // and its lanes past the band add products the rule does not need: the
    // floor may do more than the rule, never less.
    if (n % 8 > 0) {
      if (k <= N - JH && JH >= 7)
        sums[M] = _mm512_fmadd_pd(u, widened(v + 8 * M), sums[M]);
      else
        sums[M] = add_part(sums[M], u, v + 8 * M, n % 8);
    }
  }
  return true;
}

// The products of rows p = k-d for every d whose n values make M full
// blocks. Where there are few blocks, consecutive d add into two sets of
// accumulators, so that no sum waits for the product before it.
template <std::int32_t M>
FLOOR_INLINE void add_phase(D* acc, D* acc_b, const float* A, std::int32_t k, std::int32_t N, std::int32_t JH,
                            std::int32_t& d, std::int32_t d_max, std::int32_t& p_start) {
  for (; d <= d_max; ++d) {
    if (!add_segment<M>(acc, A, k, N, JH, d, p_start)) return;
    if constexpr (M < 7) {
      if (++d > d_max || !add_segment<M>(acc_b, A, k, N, JH, d, p_start)) return;
    }
  }
}

// Row k's products, phase after phase; block M is complete after its phase,
// and its sum then goes into total, so that the registers it held are free.
template <std::int32_t... M>
FLOOR_INLINE D add_row(D total, const float* A, std::int32_t k, std::int32_t N, std::int32_t JH,
                       std::int32_t row_start, std::integer_sequence<std::int32_t, M...>) {
  D acc[kMaxBlocks + 1], acc_b[7];
  for (D& a : acc) a = _mm512_setzero_pd();
  for (D& a : acc_b) a = _mm512_setzero_pd();
  std::int32_t d = 1, p_start = row_start;
  const std::int32_t d_max = std::min(k - 1, JH);
  ((add_phase<kMaxBlocks - M>(acc, acc_b, A, k, N, JH, d, d_max, p_start),
    total = _mm512_add_pd(total, acc[kMaxBlocks - M])),
   ...);
  for (const D& a : acc_b) total = _mm512_add_pd(total, a);
  return total;
}

FLOOR_TARGET double products_avx512(const float* A, std::int32_t N, std::int32_t JH) {
  D total = _mm512_setzero_pd();
  std::int32_t row_start = 0;
  for (std::int32_t k = 1; k <= N; row_start += row_length(k, N, JH), ++k)
    total = add_row(total, A, k, N, JH, row_start, std::make_integer_sequence<std::int32_t, kMaxBlocks + 1>{});
  alignas(64) double lanes[8];
  _mm512_store_pd(lanes, total);
  double sum = 0.0;
  for (double x : lanes) sum += x;
  return sum;
}

// Position (0-based) of U(i,j) in the store.
std::size_t position(std::int32_t i, std::int32_t j, std::int32_t N, std::int32_t JH) {
  const std::int32_t L = std::max(0, i + JH - N - 1);
  return static_cast<std::size_t>((i - 1) * JH + j - L * (L + 1) / 2 - 1);
}

}  // namespace

bool floors_available() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("fma");
}

double factorisation_products(const float* A, std::int32_t N, std::int32_t JH) {
  return JH < 8 * kMaxBlocks ? products_avx512(A, N, JH) : 0.0;
}

SubstitutionChains substitution_chains(const std::vector<float>& U, const std::vector<float>& right,
                                       std::int32_t N, std::int32_t JH, bool forward) {
  SubstitutionChains c{N, JH, forward, {}, std::vector<double>(N + 1), std::vector<double>(N + 1)};
  for (std::int32_t k = 1; k <= N; ++k) {
    c.reciprocal[k] = 1.0 / U[position(k, k, N, JH)];
    // forward: p = k-1 down to max(1,k-JH), U(p,k); back: j = k+1 up to min(k+JH,N), U(k,j)
    const std::int32_t terms = forward ? std::min(k - 1, JH) : std::min(N - k, JH);
    for (std::int32_t t = 1; t <= terms; ++t) {
      const std::int32_t other = forward ? k - t : k + t;
      const double u = forward ? U[position(other, k, N, JH)] : U[position(k, other, N, JH)];
      if (t == 1)
        c.first_factor[k] = u;
      else
        c.later_terms.push_back(u * right[other - 1]);
    }
  }
  return c;
}

void run_chains(const SubstitutionChains& c, std::vector<float>& values) {
  float* x = values.data() - 1;  // x[1..N]
  const double* term = c.later_terms.data();
  double newest = 0.0;
  for (std::int32_t n = 1; n <= c.N; ++n) {
    const std::int32_t k = c.forward ? n : c.N + 1 - n;
    const std::int32_t terms = c.forward ? std::min(k - 1, c.JH) : std::min(c.N - k, c.JH);
    double sum = 0.0;
    if (terms > 0) {
      sum += c.first_factor[k] * newest;
      for (std::int32_t t = 1; t < terms; ++t) sum += *term++;
    }
    const float value = static_cast<float>((static_cast<double>(x[k]) - sum) * c.reciprocal[k]);
    x[k] = value;
    newest = value;
  }
}

}  // namespace bench
