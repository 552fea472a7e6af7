// The factorisation and the substitutions of BAND_SOLVE, written once for any
// number of 64-bit lanes. Each source file of one instruction set defines
// BAND_KERNEL_TARGET (the target attribute of its routines) and includes this
// file once; everything here has internal linkage, so each instruction set
// keeps its own copy. Its lane type V then provides:
//   W, B        lanes per block, blocks of accumulators per chunk of columns
//   D           a block of W doubles
//   zero(), splat(x)
//   add_product(acc, u, p)         acc + u * p[0..W-1] widened, lane by lane
//   add_widened_product(acc, u, v) acc + u * v
//   splat_lane0(v)                 lane 0 of v in every lane
//   part(r)                        lanes 0..r-1 (r < W; none for r <= 0)
//   add_product_part(acc, u, p, part) the same for the lanes of part, the
//                                  others untouched and the rest of p not read
//   add_product_part_in_store(acc, u, p, part) the same where p[0..W-1] may
//                                  all be read
//   lane0(acc)
//   store_scaled(p, sum, rec)          p[i] = (p[i] - sum[i]) * rec, as 32 bits
//   store_scaled_part(p, sum, rec, r)  the same for i < r
//   widened(p), widened_part(p, r)     p[0..W-1] as doubles; p[0..r-1] and zeros
//   mul(a, b), store(t, x)             a * b lane by lane; x into t[0..W-1]
// A product of two 32-bit values is exact in 64 bits, so each lane forms its
// sum term by term exactly as the scalar form does, and every lane width
// gives the same bits; so does a fused multiply-add, whose one rounding is
// that of the sum.
#pragma once
#include "band/band.h"
#include "band/kernels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#ifndef BAND_KERNEL_TARGET
#error "BAND_KERNEL_TARGET names the instruction set of the including file"
#endif

#define BAND_INLINE BAND_KERNEL_TARGET inline __attribute__((always_inline))

namespace band {

namespace {

// Length of row r of the band store: K(r,r) .. K(r,min(r+JH,N)).
BAND_INLINE std::int32_t row_length(std::int32_t r, std::int32_t N, std::int32_t JH) {
  return std::min(JH + 1, N - r + 1);
}

}  // namespace

}  // namespace band

#include "band/column_substitution.h"

namespace band {

namespace {

// Row k once its sums are known: the pivot s = K(k,k) - sum gives U(k,k) =
// sqrt(s) and, in 64 bits, the reciprocal 1/sqrt(s). False on s <= 0; the
// first positive s at most 1.0E-8 of the diagonal sets IER = k-1.
BAND_INLINE bool take_pivot(float diagonal, double sum, std::int32_t k, std::int32_t& IER, double& root,
                            double& reciprocal) {
  const double tol = kPivotTolerance * static_cast<double>(diagonal);
  const double pivot = static_cast<double>(diagonal) - sum;
  if (pivot <= 0.0) {
    IER = -1;
    return false;
  }
  if (pivot <= tol && IER == 0) IER = k - 1;
  root = std::sqrt(pivot);
  reciprocal = 1.0 / root;
  return true;
}

// One chunk of the columns of row k: j = k+o .. k+o+min(n_k-o, W B)-1, lane
// i of block b holding column k+o+bW+i. For column j:
//   sum = sum_{p = k-1 down to max(1, j-JH)} U(p,k) U(p,j)
// from zero, in that descending order. Row p = k-d reaches the columns of
// this chunk up to a(d) = min(JH+1-d, n_k) - o, which falls by one with each
// d: the terms of one d are M full blocks and a part of block M, and M stays
// the same for W consecutive d. So the terms go by M, from B down to 0, each
// M with its blocks unrolled.
struct Chunk {
  std::int32_t k, N, JH, n_k, o, d_max;
};

template <class V, std::size_t... b>
BAND_INLINE void add_products([[maybe_unused]] typename V::D* acc, [[maybe_unused]] typename V::D u,
                              [[maybe_unused]] const float* v, std::index_sequence<b...>) {
  ((acc[b] = V::add_product(acc[b], u, v + b * V::W)), ...);
}

template <class V, std::size_t... b>
BAND_INLINE void add_products_after_block_0([[maybe_unused]] typename V::D* acc, [[maybe_unused]] typename V::D u,
                                            [[maybe_unused]] const float* v, std::index_sequence<b...>) {
  ((b > 0 ? (acc[b] = V::add_product(acc[b], u, v + b * V::W), 0) : 0), ...);
}

// The terms U(p,k) U(p,j) of one d for the M full blocks from v = U(p,k+o);
// returns U(p,k) in every lane. In the first chunk (o = 0) block 0 begins
// with U(p,k) itself, which is then taken from its widened lanes.
template <class V, std::int32_t M>
BAND_INLINE typename V::D add_full_blocks(typename V::D* acc, const float* u_pk, const float* v, std::int32_t o) {
  if constexpr (M > 0) {
    if (o == 0) {
      const typename V::D v0 = V::widened(v);
      const typename V::D u = V::splat_lane0(v0);
      acc[0] = V::add_widened_product(acc[0], u, v0);
      add_products_after_block_0<V>(acc, u, v, std::make_index_sequence<M>{});
      return u;
    }
  }
  const typename V::D u = V::splat(static_cast<double>(*u_pk));
  add_products<V>(acc, u, v, std::make_index_sequence<M>{});
  return u;
}

// The terms of d = d .. d_last, all with M full blocks. With Full, row k
// and the rows above it are all full rows, JH+1 apart, so U(p,k) is JH
// before U(p+1,k) and each d moves both pointers by JH.
template <class V, std::int32_t M, bool Full>
BAND_INLINE void add_terms(typename V::D* acc, const float* A, const Chunk& c, std::int32_t& d,
                           std::int32_t d_last, std::int32_t& p_start) {
  if constexpr (Full) {
    // Block M takes r = JH+1-d-o-M W lanes (0 <= r < W inside the
    // range), one fewer with each d; an empty part adds nothing. The lanes
    // are formed from d each time: carried from one d to the next, they
    // made every term wait for the mask of the term before. All W values
    // of the part lie inside the store (the rows after p follow it), so
    // they may be read whole.
    if (d > d_last) return;
    const float* u_pk = A + p_start - d * c.JH;  // p_start stays at row k
    [[maybe_unused]] const std::int32_t r0 = c.JH + 1 - c.o - M * V::W;  // r = r0 - d
    for (; d <= d_last; ++d, u_pk -= c.JH) {
      const float* v = u_pk + c.o;  // U(p,k+o) ..
      [[maybe_unused]] const typename V::D u = add_full_blocks<V, M>(acc, u_pk, v, c.o);
      if constexpr (M < V::B) acc[M] = V::add_product_part_in_store(acc[M], u, v + M * V::W, V::part(r0 - d));
    }
  } else {
    for (; d <= d_last; ++d) {
      p_start -= row_length(c.k - d, c.N, c.JH);
      const float* row_p = A + p_start;                                 // U(p,p) ..
      const typename V::D u = V::splat(static_cast<double>(row_p[d]));  // U(p,k)
      const float* v = row_p + d + c.o;                                 // U(p,k+o) ..
      add_products<V>(acc, u, v, std::make_index_sequence<M>{});
      if constexpr (M < V::B) {
        const std::int32_t r = std::min(c.JH + 1 - d, c.n_k) - c.o - M * V::W;
        if (r > 0) acc[M] = V::add_product_part(acc[M], u, v + M * V::W, V::part(r));
      }
    }
  }
}

// Every d whose terms have M full blocks, then those with M-1, .., 0.
template <class V, std::int32_t M, bool Full>
BAND_INLINE void add_terms_from(typename V::D* acc, const float* A, const Chunk& c, std::int32_t& d,
                                std::int32_t& p_start) {
  // a(d) >= M W holds up to d = JH+1-o-M W, and never when row k itself
  // has fewer columns in this chunk.
  if (c.n_k - c.o >= M * V::W) {
    const std::int32_t d_last = M == 0 ? c.d_max : std::min(c.d_max, c.JH + 1 - c.o - M * V::W);
    add_terms<V, M, Full>(acc, A, c, d, d_last, p_start);
  }
  if constexpr (M > 0) add_terms_from<V, M - 1, Full>(acc, A, c, d, p_start);
}

template <class V, std::size_t... b>
BAND_INLINE void clear(typename V::D* acc, std::index_sequence<b...>) {
  ((acc[b] = V::zero()), ...);
}

// U(k,j) = (K(k,j) - sum) / U(k,k) for the columns of block b of the chunk.
template <class V>
BAND_INLINE void store_block(float* row, std::int32_t b, const typename V::D& sum, std::int32_t columns,
                             const typename V::D& reciprocal) {
  const std::int32_t lanes = columns - b * V::W;
  if (lanes >= V::W)
    V::store_scaled(row + b * V::W, sum, reciprocal);
  else if (lanes > 0)
    V::store_scaled_part(row + b * V::W, sum, reciprocal, lanes);
}

template <class V, std::size_t... b>
BAND_INLINE void store_chunk(float* row, const typename V::D* acc, std::int32_t columns,
                             typename V::D reciprocal, std::index_sequence<b...>) {
  (store_block<V>(row, static_cast<std::int32_t>(b), acc[b], columns, reciprocal), ...);
}

// Row k of any band, a chunk of W B columns at a time; the sums of a chunk
// stay in registers. False on a pivot <= 0 (row k then unchanged).
template <class V>
BAND_KERNEL_TARGET bool factorise_row(float* A, std::int32_t row_start, std::int32_t k, std::int32_t N,
                                      std::int32_t JH, std::int32_t& IER) {
  constexpr std::int32_t columns_per_chunk = V::W * V::B;
  const std::int32_t n_k = row_length(k, N, JH);
  float* row_k = A + row_start;
  double root = 0.0, reciprocal = 0.0;
  for (std::int32_t o = 0; o < n_k; o += columns_per_chunk) {
    typename V::D acc[V::B];
    clear<V>(acc, std::make_index_sequence<V::B>{});
    const Chunk c{k, N, JH, n_k, o, std::min(JH - o, k - 1)};
    std::int32_t d = 1, p_start = row_start;
    if (k <= N - JH && JH + 1 >= V::W)
      add_terms_from<V, V::B, true>(acc, A, c, d, p_start);
    else
      add_terms_from<V, V::B, false>(acc, A, c, d, p_start);
    if (o == 0 && !take_pivot(row_k[0], V::lane0(acc[0]), k, IER, root, reciprocal)) return false;
    store_chunk<V>(row_k + o, acc, std::min(n_k - o, columns_per_chunk), V::splat(reciprocal),
                   std::make_index_sequence<V::B>{});
  }
  row_k[0] = static_cast<float>(root);
  return true;
}

// Rows first..last of a narrow band whose JH rows above each are full
// (JH < k <= N-JH): with JH known when compiling, the loops unroll and the
// sums stay in registers, as does the row just finished, whose terms come
// first in every sum of the next row. The terms and their order are those of
// factorise_row.
template <std::int32_t JH>
BAND_KERNEL_TARGET bool factorise_full_rows(float* A, std::int32_t row_start, std::int32_t first,
                                            std::int32_t last, std::int32_t& IER) {
  double previous[JH];  // U(k-1, k+i): the row just finished, from column k on
#pragma GCC unroll 16
  for (std::int32_t i = 0; i < JH; ++i) previous[i] = A[row_start - JH + i];
  for (std::int32_t k = first; k <= last; ++k, row_start += JH + 1) {
    double sum[JH + 1];
#pragma GCC unroll 16
    for (std::int32_t n = 0; n < JH; ++n) sum[n] = 0.0 + previous[0] * previous[n];  // p = k-1
    sum[JH] = 0.0;
#pragma GCC unroll 16
    for (std::int32_t d = 2; d <= JH; ++d) {  // p = k-d
      const float* row_p = A + row_start - d * (JH + 1);
      const double u_pk = row_p[d];
#pragma GCC unroll 16
      for (std::int32_t n = 0; n <= JH - d; ++n) sum[n] += u_pk * static_cast<double>(row_p[d + n]);
    }
    float* row_k = A + row_start;
    double root = 0.0, reciprocal = 0.0;
    if (!take_pivot(row_k[0], sum[0], k, IER, root, reciprocal)) return false;
    row_k[0] = static_cast<float>(root);
#pragma GCC unroll 16
    for (std::int32_t n = 1; n <= JH; ++n) {
      row_k[n] = static_cast<float>((static_cast<double>(row_k[n]) - sum[n]) * reciprocal);
      previous[n - 1] = row_k[n];
    }
  }
  return true;
}

// U'Y = R, row k: Y(k) = (R(k) - sum_{p = k-1 down to max(1,k-JH)} U(p,k) Y(p))
// / U(k,k) for every column. False on a zero diagonal.
BAND_KERNEL_TARGET bool forward_row(float* R, const float* A, std::int32_t row_start, std::int32_t k,
                                    std::int32_t N, std::int32_t NRHS, std::int32_t JH) {
  if (A[row_start] == 0.0f) return false;
  const double reciprocal = 1.0 / static_cast<double>(A[row_start]);
  for (std::int32_t c = 0; c < NRHS; ++c) {
    float* Y = R + static_cast<std::int64_t>(c) * N - 1;  // Y[1..N]
    double sum = 0.0;
    std::int32_t p_start = row_start;
    for (std::int32_t p = k - 1; p >= std::max(1, k - JH); --p) {
      p_start -= row_length(p, N, JH);
      sum += static_cast<double>(A[p_start + (k - p)]) * static_cast<double>(Y[p]);
    }
    Y[k] = static_cast<float>((static_cast<double>(Y[k]) - sum) * reciprocal);
  }
  return true;
}

// The same for rows first..last of one right-hand side Y[1..N] on a narrow
// band (JH < k <= N-JH), the last JH values held in registers: the newest
// one comes first in the sum.
template <std::int32_t JH>
BAND_KERNEL_TARGET bool forward_full_rows(float* Y, const float* A, std::int32_t row_start,
                                          std::int32_t first, std::int32_t last) {
  double recent[JH];  // Y(k-1-i)
#pragma GCC unroll 16
  for (std::int32_t i = 0; i < JH; ++i) recent[i] = Y[first - 1 - i];
  for (std::int32_t k = first; k <= last; ++k, row_start += JH + 1) {
    if (A[row_start] == 0.0f) return false;
    const double reciprocal = 1.0 / static_cast<double>(A[row_start]);
    double sum = 0.0;
#pragma GCC unroll 16
    for (std::int32_t d = 1; d <= JH; ++d)  // U(k-d, k) Y(k-d)
      sum += static_cast<double>(A[row_start - d * (JH + 1) + d]) * recent[d - 1];
    Y[k] = static_cast<float>((static_cast<double>(Y[k]) - sum) * reciprocal);
#pragma GCC unroll 16
    for (std::int32_t i = JH - 1; i > 0; --i) recent[i] = recent[i - 1];
    recent[0] = Y[k];
  }
  return true;
}

// UX = Y, row k: X(k) = (Y(k) - sum_{j = k+1..min(k+JH,N)} U(k,j) X(j)) / U(k,k)
// for every column. False on a zero diagonal.
BAND_KERNEL_TARGET bool back_row(float* R, const float* A, std::int32_t row_start, std::int32_t k,
                                 std::int32_t N, std::int32_t NRHS, std::int32_t JH) {
  const std::int32_t length = row_length(k, N, JH);
  const float* row_k = A + row_start;
  if (row_k[0] == 0.0f) return false;
  const double reciprocal = 1.0 / static_cast<double>(row_k[0]);
  for (std::int32_t c = 0; c < NRHS; ++c) {
    float* X = R + static_cast<std::int64_t>(c) * N + (k - 1);  // X[0] is X(k)
    double sum = 0.0;
    for (std::int32_t n = 1; n < length; ++n)
      sum += static_cast<double>(row_k[n]) * static_cast<double>(X[n]);
    X[0] = static_cast<float>((static_cast<double>(X[0]) - sum) * reciprocal);
  }
  return true;
}

// The same for rows last down to 1 of one right-hand side X[1..N] on a narrow
// band (full rows, k <= N-JH), the last JH values held in registers.
template <std::int32_t JH>
BAND_KERNEL_TARGET bool back_full_rows(float* X, const float* A, std::int32_t row_start, std::int32_t last) {
  double recent[JH];  // X(k+1+i)
#pragma GCC unroll 16
  for (std::int32_t i = 0; i < JH; ++i) recent[i] = X[last + 1 + i];
  for (std::int32_t k = last; k >= 1; --k, row_start -= JH + 1) {
    const float* row_k = A + row_start;
    if (row_k[0] == 0.0f) return false;
    const double reciprocal = 1.0 / static_cast<double>(row_k[0]);
    double sum = 0.0;
#pragma GCC unroll 16
    for (std::int32_t n = 1; n <= JH; ++n) sum += static_cast<double>(row_k[n]) * recent[n - 1];
    X[k] = static_cast<float>((static_cast<double>(X[k]) - sum) * reciprocal);
#pragma GCC unroll 16
    for (std::int32_t i = JH - 1; i > 0; --i) recent[i] = recent[i - 1];
    recent[0] = X[k];
  }
  return true;
}

// The routines for the full rows of a narrow band, JH = 1..16, and the rows
// they take: first..last (JH < k <= N-JH) in the factorisation and the
// forward substitution, last down to 1 in the back substitution.
struct NarrowBand {
  bool (*factorise)(float*, std::int32_t, std::int32_t, std::int32_t, std::int32_t&) = nullptr;
  bool (*forward)(float*, const float*, std::int32_t, std::int32_t, std::int32_t) = nullptr;
  bool (*back)(float*, const float*, std::int32_t, std::int32_t) = nullptr;
  std::int32_t first = 0, last = -1;
};

template <std::int32_t W>
void set_narrow_routines(NarrowBand& band) {
  band.factorise = factorise_full_rows<W>;
  band.forward = forward_full_rows<W>;
  band.back = back_full_rows<W>;
}

template <std::int32_t... Ws>
void choose_narrow_routines(NarrowBand& band, std::int32_t JH, std::integer_sequence<std::int32_t, Ws...>) {
  ((JH == Ws + 1 ? (set_narrow_routines<Ws + 1>(band), 0) : 0), ...);
}

// The narrow routines for N and JH, or none (first = 0 is never reached).
NarrowBand narrow_band(std::int32_t N, std::int32_t JH, bool wanted) {
  NarrowBand band;
  if (!wanted || JH < 1 || JH > 16 || N - JH < JH + 1) return band;
  choose_narrow_routines(band, JH, std::make_integer_sequence<std::int32_t, 16>{});
  band.first = JH + 1;
  band.last = N - JH;
  return band;
}

// 0-based position of K(k,k) for a row k of the full rows.
std::int32_t full_row_start(std::int32_t k, std::int32_t JH) { return (k - 1) * (JH + 1); }

// K = U'U in place, row after row. Returns false on a pivot <= 0.
template <class V>
BAND_KERNEL_TARGET bool factorise(float* A, std::int32_t N, std::int32_t JH, std::int32_t& IER,
                                  bool narrow_rows) {
  const NarrowBand narrow = narrow_band(N, JH, narrow_rows);
  std::int32_t row_start = 0;  // 0-based position of K(k,k)
  for (std::int32_t k = 1; k <= N; row_start += row_length(k, N, JH), ++k) {
    if (k == narrow.first) {
      if (!narrow.factorise(A, row_start, k, narrow.last, IER)) return false;
      k = narrow.last;
      row_start = full_row_start(k, JH);
    } else if (!factorise_row<V>(A, row_start, k, N, JH, IER)) {
      return false;
    }
  }
  return true;
}

// U'Y = R, rows k = 1..N. Returns false on a zero diagonal.
template <class V>
BAND_KERNEL_TARGET bool forward_substitute(float* R, const float* A, std::int32_t N, std::int32_t NRHS,
                                           std::int32_t JH, bool narrow_rows) {
  const NarrowBand narrow = narrow_band(N, JH, narrow_rows && NRHS == 1);
  if (NRHS == 1 && narrow.first == 0) return forward_substitute_column<V>(R - 1, A, N, JH);
  std::int32_t row_start = 0;
  for (std::int32_t k = 1; k <= N; row_start += row_length(k, N, JH), ++k) {
    if (k == narrow.first) {
      if (!narrow.forward(R - 1, A, row_start, k, narrow.last)) return false;
      k = narrow.last;
      row_start = full_row_start(k, JH);
    } else if (!forward_row(R, A, row_start, k, N, NRHS, JH)) {
      return false;
    }
  }
  return true;
}

// UX = Y, rows k = N down to 1. Returns false on a zero diagonal.
template <class V>
BAND_KERNEL_TARGET bool back_substitute(float* R, const float* A, std::int32_t N, std::int32_t NRHS,
                                        std::int32_t JH, bool narrow_rows) {
  const NarrowBand narrow = narrow_band(N, JH, narrow_rows && NRHS == 1);
  if (NRHS == 1 && narrow.first == 0) return back_substitute_column<V>(R - 1, A, N, JH);
  std::int32_t row_start = band_size(N, JH);
  for (std::int32_t k = N; k >= 1; --k) {
    row_start -= row_length(k, N, JH);
    if (k == narrow.last) return narrow.back(R - 1, A, row_start, k);
    if (!back_row(R, A, row_start, k, N, NRHS, JH)) return false;
  }
  return true;
}

}  // namespace

}  // namespace band
