// The substitutions of BAND_SOLVE for one right-hand side, part of
// band/row_kernels.h (the same lane type V and target attribute).
//
// Each solved value comes first in the sum of the next row, so each row
// waits for the row before, and a row's sum is a chain of additions, each
// waiting for the one before: the time is that of the chain. So the newest
// value is held in a register, the other products are formed W at a time
// beforehand, and the chain is made of nothing but the additions, which
// take their terms from memory in order.
#pragma once

namespace band {

namespace {

// The products (or values) just stored into t stay there: each addition then
// takes its term from memory, instead of the compiler moving every lane out
// of a register first, which puts a shuffle before each addition of the
// chain.
BAND_INLINE void keep_in_memory(const double* t) { asm volatile("" : : "r"(t) : "memory"); }

// U'Y = R for one right-hand side Y[1..N], rows k = 1..N:
//   Y(k) = (R(k) - sum_{p = k-1 down to max(1,k-JH)} U(p,k) Y(p)) / U(k,k)
// from zero, in that descending order. Y(p) for p <= k-2 are widened W at a
// time (with four lanes or more); U(p,k) lies in column k of the store, one
// per row. False on a zero diagonal (the rows before it solved).
template <class V>
BAND_KERNEL_TARGET bool forward_substitute_column(float* Y, const float* A, std::int32_t N, std::int32_t JH) {
  [[maybe_unused]] alignas(64) double y[V::W];
  double newest = 0.0;  // Y(k-1)
  std::int32_t row_start = 0;
  for (std::int32_t k = 1; k <= N; row_start += row_length(k, N, JH), ++k) {
    if (A[row_start] == 0.0f) return false;
    const double reciprocal = 1.0 / static_cast<double>(A[row_start]);
    const std::int32_t terms = std::min(k - 1, JH);
    double sum = 0.0;
    if (terms > 0) {
      std::int32_t p_start = row_start - row_length(k - 1, N, JH);  // row p = k-1
      sum += static_cast<double>(A[p_start + 1]) * newest;
      if constexpr (V::W == 2) {
        // Two lanes gain nothing by widening ahead (measured): a value at a time.
        for (std::int32_t d = 2; d <= terms; ++d) {
          p_start -= row_length(k - d, N, JH);
          sum += static_cast<double>(A[p_start + d]) * static_cast<double>(Y[k - d]);
        }
      } else {
        for (std::int32_t d = 2; d <= terms; d += V::W) {
          // Y(k-d-r+1) .. Y(k-d) into y[0..r-1]: p = k-d-i is y[r-1-i].
          const std::int32_t r = std::min(V::W, terms - d + 1);
          const float* from = Y + k - d - r + 1;
          V::store(y, r == V::W ? V::widened(from) : V::widened_part(from, r));
          keep_in_memory(y);
          for (std::int32_t i = 0; i < r; ++i) {
            p_start -= row_length(k - d - i, N, JH);
            sum += static_cast<double>(A[p_start + d + i]) * y[r - 1 - i];
          }
        }
      }
    }
    const float y_k = static_cast<float>((static_cast<double>(Y[k]) - sum) * reciprocal);
    Y[k] = y_k;
    newest = y_k;
  }
  return true;
}

// sum + t[0] + t[1] + ... + t[W-1], in that order.
template <std::size_t... i>
BAND_INLINE double add_in_order(double sum, const double* t, std::index_sequence<i...>) {
  ((sum += t[i]), ...);
  return sum;
}

// UX = Y for one right-hand side X[1..N], rows k = N down to 1:
//   X(k) = (Y(k) - sum_{j = k+1 .. min(k+JH,N)} U(k,j) X(j)) / U(k,k)
// from zero, in that ascending order; U(k,j) and X(j) for j >= k+2 are
// consecutive, their products formed W at a time. False on a zero diagonal
// (the rows after it solved).
template <class V>
BAND_KERNEL_TARGET bool back_substitute_column(float* X, const float* A, std::int32_t N, std::int32_t JH) {
  alignas(64) double t[V::W];
  double newest = 0.0;  // X(k+1)
  std::int32_t row_start = band_size(N, JH);
  for (std::int32_t k = N; k >= 1; --k) {
    const std::int32_t length = row_length(k, N, JH);
    row_start -= length;
    const float* row_k = A + row_start;  // U(k,k) ..
    if (row_k[0] == 0.0f) return false;
    const double reciprocal = 1.0 / static_cast<double>(row_k[0]);
    double sum = 0.0;
    if (length > 1) sum += static_cast<double>(row_k[1]) * newest;
    const float* x = X + k;  // x[n] is X(k+n)
    std::int32_t n = 2;
    for (; n + V::W <= length; n += V::W) {
      V::store(t, V::mul(V::widened(row_k + n), V::widened(x + n)));
      keep_in_memory(t);
      sum = add_in_order(sum, t, std::make_index_sequence<V::W>{});
    }
    if (n < length) {
      const std::int32_t r = length - n;
      V::store(t, V::mul(V::widened_part(row_k + n, r), V::widened_part(x + n, r)));
      keep_in_memory(t);
      for (std::int32_t i = 0; i < r; ++i) sum += t[i];
    }
    const float x_k = static_cast<float>((static_cast<double>(X[k]) - sum) * reciprocal);
    X[k] = x_k;
    newest = x_k;
  }
  return true;
}

}  // namespace

}  // namespace band
