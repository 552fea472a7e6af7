// Band store positions, the banded square-root solver and the banded
// matrix-vector product.
//
// Every routine walks the store row by row: row r starts right after row r-1
// and holds min(JH+1, N-r+1) coefficients, so moving from one row to the next
// is one addition of a row length instead of an evaluation of BAND_POS.
#include "band/band.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace band {

namespace {

// Length of row r of the band store: K(r,r) .. K(r,min(r+JH,N)).
inline std::int32_t row_length(std::int32_t r, std::int32_t N, std::int32_t JH) {
    return std::min(JH + 1, N - r + 1);
}

bool arguments_are_bad(std::int32_t N, std::int32_t JH, std::int32_t MODE) {
    return MODE > 3 || MODE < -3 || JH < 0 || N < JH + 1;
}

// Sums of one row of the factorisation are formed for this many columns at a
// time: a fixed block of 64-bit accumulators that the compiler keeps in
// vector registers, so the store needs no work array.
constexpr std::int32_t kColumnBlock = 64;

// sum[n] += u * row[n], n = 0..count-1, in 64 bits: four columns per step in
// two-lane vector operations, each lane the same multiply and add as the
// scalar form, so the result does not depend on how the loop is compiled.
inline void add_scaled_row(double* sum, double u, const float* row, std::int32_t count) {
    using Pair = double __attribute__((vector_size(16)));
    const Pair uu = {u, u};
    auto add_pair = [&](std::int32_t n) {
        Pair s;
        __builtin_memcpy(&s, sum + n, sizeof s);
        s += uu * Pair{static_cast<double>(row[n]), static_cast<double>(row[n + 1])};
        __builtin_memcpy(sum + n, &s, sizeof s);
    };
    std::int32_t n = 0;
    for (; n + 3 < count; n += 4) {
        add_pair(n);
        add_pair(n + 2);
    }
    if (n + 1 < count) {
        add_pair(n);
        n += 2;
    }
    if (n < count) sum[n] += u * static_cast<double>(row[n]);
}

// Row k once its sums are known: the pivot s = K(k,k) - sum gives U(k,k) =
// sqrt(s) and, in 64 bits, the reciprocal 1/sqrt(s). False on s <= 0; the
// first positive s at most 1.0E-8 of the diagonal sets IER = k-1.
bool take_pivot(float* row_k, double sum, std::int32_t k, std::int32_t& IER, double& reciprocal) {
    const double tol = kPivotTolerance * static_cast<double>(row_k[0]);
    const double pivot = static_cast<double>(row_k[0]) - sum;
    if (pivot <= 0.0) {
        IER = -1;
        return false;
    }
    if (pivot <= tol && IER == 0) IER = k - 1;
    const double root = std::sqrt(pivot);
    reciprocal = 1.0 / root;
    row_k[0] = static_cast<float>(root);
    return true;
}

// Row k of any band, a block of columns at a time. For column j:
//   s = K(k,j) - sum_{p = k-1 down to max(1, j-JH)} U(p,k) U(p,j)
// with the sum accumulated in 64 bits in that descending order; U(k,k) =
// sqrt(s) and U(k,j) = s / sqrt(s). False on a pivot <= 0.
bool factorise_row(float* A, std::int32_t row_start, std::int32_t k, std::int32_t N, std::int32_t JH,
                   std::int32_t& IER) {
    const std::int32_t last_j = std::min(k + JH, N);
    double reciprocal = 0.0;
    for (std::int32_t j0 = k; j0 <= last_j; j0 += kColumnBlock) {
        const std::int32_t j1 = std::min(j0 + kColumnBlock - 1, last_j);
        double sum[kColumnBlock];
        std::fill_n(sum, j1 - j0 + 1, 0.0);  // only the columns of this block
        // Row p, descending from k-1, holds U(p,k) at offset k-p and
        // U(p,j) at offset j-p; it reaches columns up to p+JH.
        std::int32_t p_start = row_start;
        for (std::int32_t p = k - 1; p >= 1 && p + JH >= j0; --p) {
            p_start -= row_length(p, N, JH);
            const float* row_p = A + p_start;
            const double u_pk = row_p[k - p];
            const std::int32_t j_end = std::min(j1, p + JH);
            const float* u_pj = row_p + (j0 - p);
            add_scaled_row(sum, u_pk, u_pj, j_end - j0 + 1);
        }
        float* row_k = A + row_start + (j0 - k);
        std::int32_t n = 0;
        if (j0 == k) {
            if (!take_pivot(row_k, sum[0], k, IER, reciprocal)) return false;
            n = 1;
        }
        for (; n <= j1 - j0; ++n)
            row_k[n] = static_cast<float>((static_cast<double>(row_k[n]) - sum[n]) * reciprocal);
    }
    return true;
}

// Rows first..last of a narrow band whose JH rows above each are full
// (JH < k <= N-JH): with JH known when compiling, the loops unroll and the
// sums stay in registers, as does the row just finished, whose terms come
// first in every sum of the next row. The terms and their order are those of
// factorise_row.
template <std::int32_t JH>
bool factorise_full_rows(float* A, std::int32_t row_start, std::int32_t first, std::int32_t last,
                         std::int32_t& IER) {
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
        double reciprocal = 0.0;
        if (!take_pivot(row_k, sum[0], k, IER, reciprocal)) return false;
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
bool forward_row(float* R, const float* A, std::int32_t row_start, std::int32_t k, std::int32_t N,
                 std::int32_t NRHS, std::int32_t JH) {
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
bool forward_full_rows(float* Y, const float* A, std::int32_t row_start, std::int32_t first, std::int32_t last) {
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
bool back_row(float* R, const float* A, std::int32_t row_start, std::int32_t k, std::int32_t N,
              std::int32_t NRHS, std::int32_t JH) {
    const std::int32_t length = row_length(k, N, JH);
    const float* row_k = A + row_start;
    if (row_k[0] == 0.0f) return false;
    const double reciprocal = 1.0 / static_cast<double>(row_k[0]);
    for (std::int32_t c = 0; c < NRHS; ++c) {
        float* X = R + static_cast<std::int64_t>(c) * N + (k - 1);  // X[0] is X(k)
        double sum = 0.0;
        for (std::int32_t n = 1; n < length; ++n) sum += static_cast<double>(row_k[n]) * static_cast<double>(X[n]);
        X[0] = static_cast<float>((static_cast<double>(X[0]) - sum) * reciprocal);
    }
    return true;
}

// The same for rows last down to 1 of one right-hand side X[1..N] on a narrow
// band (full rows, k <= N-JH), the last JH values held in registers.
template <std::int32_t JH>
bool back_full_rows(float* X, const float* A, std::int32_t row_start, std::int32_t last) {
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

NarrowBand narrow_band(std::int32_t N, std::int32_t JH) {
    NarrowBand band;
    if (JH < 1 || JH > 16 || N - JH < JH + 1) return band;
    choose_narrow_routines(band, JH, std::make_integer_sequence<std::int32_t, 16>{});
    band.first = JH + 1;
    band.last = N - JH;
    return band;
}

// 0-based position of K(k,k) for a row k of the full rows.
std::int32_t full_row_start(std::int32_t k, std::int32_t JH) { return (k - 1) * (JH + 1); }

// Factorises K = U'U in place, row after row. Returns false on a pivot <= 0.
bool factorise(float* A, std::int32_t N, std::int32_t JH, std::int32_t& IER) {
    const NarrowBand narrow = narrow_band(N, JH);
    std::int32_t row_start = 0;  // 0-based position of K(k,k)
    for (std::int32_t k = 1; k <= N; row_start += row_length(k, N, JH), ++k) {
        if (k == narrow.first) {
            if (!narrow.factorise(A, row_start, k, narrow.last, IER)) return false;
            k = narrow.last;
            row_start = full_row_start(k, JH);
        } else if (!factorise_row(A, row_start, k, N, JH, IER)) {
            return false;
        }
    }
    return true;
}

// U'Y = R, rows k = 1..N. Returns false on a zero diagonal.
bool forward_substitute(float* R, const float* A, std::int32_t N, std::int32_t NRHS, std::int32_t JH) {
    const NarrowBand narrow = NRHS == 1 ? narrow_band(N, JH) : NarrowBand{};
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
bool back_substitute(float* R, const float* A, std::int32_t N, std::int32_t NRHS, std::int32_t JH) {
    const NarrowBand narrow = NRHS == 1 ? narrow_band(N, JH) : NarrowBand{};
    std::int32_t row_start = band_size(N, JH);
    for (std::int32_t k = N; k >= 1; --k) {
        row_start -= row_length(k, N, JH);
        if (k == narrow.last) return narrow.back(R - 1, A, row_start, k);
        if (!back_row(R, A, row_start, k, N, NRHS, JH)) return false;
    }
    return true;
}

}  // namespace

std::int32_t band_size(std::int32_t N, std::int32_t JH) {
    return N * (JH + 1) - JH * (JH + 1) / 2;
}

std::int32_t BAND_POS(std::int32_t I, std::int32_t J, std::int32_t N, std::int32_t JH) {
    const std::int32_t L = std::max(0, I + JH - N - 1);
    return (I - 1) * JH + J - L * (L + 1) / 2;
}

float band_coefficient(const float* A, std::int32_t I, std::int32_t J, std::int32_t N,
                       std::int32_t JH) {
    if (J - I > JH) return 0.0f;
    return A[BAND_POS(I, J, N, JH) - 1];
}

void BAND_SOLVE(float* R, float* A, std::int32_t N, std::int32_t NRHS, std::int32_t JH,
                std::int32_t MODE, std::int32_t& IER) {
    if (arguments_are_bad(N, JH, MODE)) {
        IER = -1;
        return;
    }
    IER = 0;
    if (MODE >= 0 && !factorise(A, N, JH, IER)) return;
    const std::int32_t steps = MODE < 0 ? -MODE : MODE;
    if (NRHS <= 0) return;  // no column to substitute in
    if ((steps == 1 || steps == 3) && !forward_substitute(R, A, N, NRHS, JH)) {
        IER = -1;
        return;
    }
    if ((steps == 1 || steps == 2) && !back_substitute(R, A, N, NRHS, JH)) IER = -1;
}

void BAND_MULT(const float* A, const float* U, float* R, std::int32_t N, std::int32_t JB) {
    std::int32_t row_start = 0;
    for (std::int32_t i = 1; i <= N; ++i) {
        const std::int32_t length = row_length(i, N, JB);
        // Upper part from row i: A(i,j) U(j), j = i .. min(i+JB,N).
        float r = 0.0f;
        for (std::int32_t n = 0; n < length; ++n) r += A[row_start + n] * U[i - 1 + n];
        // Lower part from the earlier rows: A(j,i) U(j), j = i-1 down to max(1,i-JB).
        std::int32_t j_start = row_start;
        for (std::int32_t j = i - 1; j >= std::max(1, i - JB); --j) {
            j_start -= row_length(j, N, JB);
            r += A[j_start + (i - j)] * U[j - 1];
        }
        R[i - 1] = r;
        row_start += length;
    }
}

}  // namespace band
