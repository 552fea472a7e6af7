// Band store positions, the banded square-root solver and the banded
// matrix-vector product.
//
// Every routine walks the store row by row: row r starts right after row r-1
// and holds min(JH+1, N-r+1) coefficients, so moving from one row to the next
// is one addition of a row length instead of an evaluation of BAND_POS.
#include "band/band.h"

#include <algorithm>
#include <cmath>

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

// Factorises K = U'U in place, row after row. For row k and column j:
//   s = K(k,j) - sum_{p = k-1 down to max(1, j-JH)} U(p,k) U(p,j)
// with the sum accumulated in 64 bits in that descending order; U(k,k) =
// sqrt(s) and U(k,j) = s / sqrt(s). Returns false on a pivot <= 0.
bool factorise(float* A, std::int32_t N, std::int32_t JH, std::int32_t& IER) {
    std::int32_t row_start = 0;  // 0-based position of K(k,k)
    for (std::int32_t k = 1; k <= N; ++k) {
        const std::int32_t last_j = std::min(k + JH, N);
        const double tol = 1.0E-8 * static_cast<double>(A[row_start]);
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
                const double pivot = static_cast<double>(row_k[0]) - sum[0];
                if (pivot <= 0.0) {
                    IER = -1;
                    return false;
                }
                if (pivot <= tol && IER == 0) IER = k - 1;
                const double root = std::sqrt(pivot);
                reciprocal = 1.0 / root;
                row_k[0] = static_cast<float>(root);
                n = 1;
            }
            for (; n <= j1 - j0; ++n)
                row_k[n] = static_cast<float>((static_cast<double>(row_k[n]) - sum[n]) * reciprocal);
        }
        row_start += row_length(k, N, JH);
    }
    return true;
}

// U'Y = R, rows k = 1..N: Y(k) = (R(k) - sum_{p = k-1 down to max(1,k-JH)}
// U(p,k) Y(p)) / U(k,k). Returns false on a zero diagonal.
bool forward_substitute(float* R, const float* A, std::int32_t N, std::int32_t NRHS, std::int32_t JH) {
    std::int32_t row_start = 0;
    for (std::int32_t k = 1; k <= N; ++k) {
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
        row_start += row_length(k, N, JH);
    }
    return true;
}

// UX = Y, rows k = N down to 1: X(k) = (Y(k) - sum_{j = k+1..min(k+JH,N)}
// U(k,j) X(j)) / U(k,k). Returns false on a zero diagonal.
bool back_substitute(float* R, const float* A, std::int32_t N, std::int32_t NRHS, std::int32_t JH) {
    std::int32_t row_start = band_size(N, JH);
    for (std::int32_t k = N; k >= 1; --k) {
        const std::int32_t length = row_length(k, N, JH);
        row_start -= length;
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
