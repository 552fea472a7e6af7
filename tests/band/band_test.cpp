/*
 * Tests the band solver, the band product and the storage index against hand-worked numbers, plain
 * loops and the equations themselves. Stores hold the upper half of a symmetric matrix row by row
 * from the diagonal, and BAND_POS counts from 1, hence the - 1 at vector accesses. BAND_SOLVE
 * works in place on both the store and the right-hand sides, so tests that need the originals keep
 * copies. IER starts at 99 so that a call that leaves it unset shows. Bits are compared where the
 * arithmetic must be identical, tolerances where rounding may differ.
 */
#include "band/band.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using band::BAND_MULT;
using band::BAND_POS;
using band::band_size;
using band::BAND_SOLVE;

// A band store built from a full symmetric matrix given by a function K(i,j).
template <class F>
std::vector<float> store_of(std::int32_t N, std::int32_t JH, F K) {
  // Rows near the end are cut off at column N, so the store has no padding and its size must come
  // from band_size.
  std::vector<float> A(band_size(N, JH));
  for (std::int32_t i = 1; i <= N; ++i)
    for (std::int32_t j = i; j <= std::min(i + JH, N); ++j) A[BAND_POS(i, j, N, JH) - 1] = K(i, j);
  return A;
}

// Diagonally dominant symmetric band matrix with unequal entries.
std::vector<float> sample_store(std::int32_t N, std::int32_t JH) {
  // Off-diagonals are at most 1/5 in size, as K(1,2) = -1/(1 + 4), against diagonals above 10, so
  // the pivots stay well above zero.
  return store_of(N, JH, [](int i, int j) {
    if (i == j) return 10.0f + 0.37f * static_cast<float>(i);
    return -1.0f / static_cast<float>(i + 2 * j);
  });
}

// Right-hand sides lie one after another, N values each. The falling term makes them differ: with
// N = 25 the first starts at 1 and the second at 1 + 1 - 2.5 = -0.5.
std::vector<float> sample_rhs(std::int32_t N, std::int32_t NRHS) {
  std::vector<float> R(static_cast<std::size_t>(N) * NRHS);
  for (std::size_t n = 0; n < R.size(); ++n)
    R[n] = 1.0f + 0.25f * static_cast<float>(n % 7) - 0.1f * static_cast<float>(n);
  return R;
}

// Stricter than == on floats: 0 and -0 differ here, while NaNs with the same bits match.
bool same_bits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(BandPos, five_equations_half_bandwidth_two_in_storage_order) {
  // Rows 1-3 hold three entries, row 4 two, row 5 one: 12 in all.
  const int expected[5][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 0}, {12, 0, 0}};
  // The limit of 5 on j leaves the zeros that fill up the table's short rows unread.
  for (int i = 1; i <= 5; ++i)
    for (int j = i; j <= std::min(i + 2, 5); ++j)
      EXPECT_EQ(BAND_POS(i, j, 5, 2), expected[i - 1][j - i]) << i << "," << j;
  EXPECT_EQ(band_size(5, 2), 12);
}

// Row N holds its diagonal alone, and positions count from 1, so that diagonal's position equals
// the number of entries.
TEST(BandPos, last_diagonal_is_band_size_for_every_order_and_bandwidth) {
  for (int N = 1; N <= 40; ++N)
    for (int JH = 0; JH < N; ++JH) ASSERT_EQ(BAND_POS(N, N, N, JH), band_size(N, JH)) << N << " " << JH;
}

TEST(BandPos, positions_follow_each_other_without_gaps) {
  for (int N : {1, 2, 7, 30})
    for (int JH = 0; JH < N; ++JH) {
      int next = 1;
      for (int i = 1; i <= N; ++i)
        for (int j = i; j <= std::min(i + JH, N); ++j) ASSERT_EQ(BAND_POS(i, j, N, JH), next++);
    }
  // 500 x 112 - 111 x 112 / 2 = 56000 - 6216 = 49784.
  EXPECT_EQ(band_size(500, 111), 49784);
}

// By hand: U11 = 2, U12 = 2/2 = 1, U22 = sqrt(5 - 1) = 2. Forward gives 8/2 = 4 and (9 - 4)/2 =
// 2.5; back gives 2.5/2 = 1.25 and (4 - 1.25)/2 = 1.375.
TEST(BandSolve, two_by_two_factorises_and_solves) {
  std::vector<float> A = {4, 2, 5};
  std::vector<float> R = {8, 9};
  int IER = 99;
  BAND_SOLVE(R.data(), A.data(), 2, 1, 1, 1, IER);
  EXPECT_EQ(IER, 0);
  EXPECT_EQ(A, (std::vector<float>{2, 1, 2}));
  EXPECT_FLOAT_EQ(R[0], 1.375f);
  EXPECT_FLOAT_EQ(R[1], 1.25f);
}

TEST(BandSolve, solution_satisfies_the_system) {
  const int N = 150, JH = 90;  // more columns than one accumulator block
  const std::vector<float> K = sample_store(N, JH);
  const std::vector<float> R0 = sample_rhs(N, 1);
  std::vector<float> A = K, X = R0;
  int IER = 99;
  BAND_SOLVE(X.data(), A.data(), N, 1, JH, 1, IER);
  ASSERT_EQ(IER, 0);
  std::vector<float> KX(N);
  // The product needs the matrix as it was, so it uses K; A holds the factor by now.
  BAND_MULT(K.data(), X.data(), KX.data(), N, JH);
  for (int i = 0; i < N; ++i) EXPECT_NEAR(KX[i], R0[i], 2e-5 * (1 + std::fabs(R0[i]))) << i;
}

// Factorisation in 64-bit with the sum over p descending, evaluated directly
// from the BAND_POS formula: the reference the blocked solver must match bit
// for bit.
std::vector<float> reference_factor(std::vector<float> A, int N, int JH) {
  // Refers into the function's own copy of A, so rows above k are read as already factorised while
  // row k and below still hold the matrix.
  auto at = [&](int i, int j) -> float& { return A[BAND_POS(i, j, N, JH) - 1]; };
  for (int k = 1; k <= N; ++k) {
    double reciprocal = 0;
    for (int j = k; j <= std::min(k + JH, N); ++j) {
      double sum = 0;
      // Row j - JH is the first whose band reaches column j, and it reaches column k too because k
      // <= j. The descending order matters: another order could round differently and change the
      // last bit.
      for (int p = k - 1; p >= std::max(1, j - JH); --p) sum += static_cast<double>(at(p, k)) * at(p, j);
      const double s = at(k, j) - sum;
      if (j == k) {
        // Kept in 64 bits from the unrounded root. Dividing by the stored 32-bit diagonal instead
        // could give other bits in the rest of the row.
        reciprocal = 1.0 / std::sqrt(s);
        at(k, k) = static_cast<float>(std::sqrt(s));
      } else {
        at(k, j) = static_cast<float>(s * reciprocal);
      }
    }
  }
  return A;
}

TEST(BandSolve, factor_matches_term_by_term_reference_bit_for_bit) {
  // The pairs include a pure diagonal (JH = 0) and full triangles (JH = N - 1), where the band is
  // never cut off by JH.
  for (auto [N, JH] : {std::pair{6, 0}, {6, 5}, {40, 7}, {200, 70}, {130, 129}}) {
    std::vector<float> A = sample_store(N, JH);
    const std::vector<float> expected = reference_factor(A, N, JH);
    // Left empty: with NRHS = 0 and mode 0 the call only factorises.
    std::vector<float> R;
    int IER = 99;
    BAND_SOLVE(R.data(), A.data(), N, 0, JH, 0, IER);
    EXPECT_EQ(IER, 0);
    EXPECT_TRUE(same_bits(A, expected)) << N << " " << JH;
  }
}

TEST(BandSolve, split_modes_reproduce_mode_one_exactly) {
  const int N = 60, JH = 12, NRHS = 2;
  std::vector<float> A1 = sample_store(N, JH), R1 = sample_rhs(N, NRHS);
  int IER = 99;
  BAND_SOLVE(R1.data(), A1.data(), N, NRHS, JH, 1, IER);
  ASSERT_EQ(IER, 0);
  // Mode 0 factorises and -1 does both substitutions; 3 factorises and runs the forward step,
  // which leaves the back step to -2. A second value of 0 selects the three separate calls
  // instead.
  for (auto [first, second] : {std::pair{0, -1}, {3, -2}, {2, 0}}) {
    std::vector<float> A = sample_store(N, JH), R = sample_rhs(N, NRHS);
    if (second == 0) {  // factorise and back after a separate forward step
      BAND_SOLVE(R.data(), A.data(), N, NRHS, JH, 0, IER);
      BAND_SOLVE(R.data(), A.data(), N, NRHS, JH, -3, IER);
      BAND_SOLVE(R.data(), A.data(), N, NRHS, JH, -2, IER);
    } else {
      BAND_SOLVE(R.data(), A.data(), N, NRHS, JH, first, IER);
      EXPECT_EQ(IER, 0);
      BAND_SOLVE(R.data(), A.data(), N, NRHS, JH, second, IER);
    }
    EXPECT_EQ(IER, 0);
    EXPECT_TRUE(same_bits(A, A1)) << first << " " << second;
    EXPECT_TRUE(same_bits(R, R1)) << first << " " << second;
  }
}

TEST(BandSolve, modes_run_only_their_steps) {
  const int N = 8, JH = 3;
  const std::vector<float> K = sample_store(N, JH), R0 = sample_rhs(N, 1);
  int IER = 99;
  std::vector<float> A = K, R = R0;
  BAND_SOLVE(R.data(), A.data(), N, 1, JH, 0, IER);
  EXPECT_TRUE(same_bits(R, R0));
  EXPECT_FALSE(same_bits(A, K));
  const std::vector<float> U = A;
  BAND_SOLVE(R.data(), A.data(), N, 1, JH, -3, IER);  // forward only: U' Y = R
  EXPECT_TRUE(same_bits(A, U));
  // Multiplies the transposed factor by the forward result. Row k of U' is column k of U, so the
  // row index p runs and k stays fixed, starting at the first row whose band reaches k.
  for (int k = 1; k <= N; ++k) {
    double lhs = 0;
    for (int p = std::max(1, k - JH); p <= k; ++p)
      lhs += U[BAND_POS(p, k, N, JH) - 1] * static_cast<double>(R[p - 1]);
    EXPECT_NEAR(lhs, R0[k - 1], 1e-5);
  }
}

TEST(BandSolve, several_right_hand_sides_are_each_solved_as_if_alone) {
  const int N = 25, JH = 4, NRHS = 3;
  std::vector<float> A = sample_store(N, JH), R = sample_rhs(N, NRHS);
  const std::vector<float> all = R;
  int IER = 99;
  BAND_SOLVE(R.data(), A.data(), N, NRHS, JH, 1, IER);
  ASSERT_EQ(IER, 0);
  for (int c = 0; c < NRHS; ++c) {
    std::vector<float> Ac = sample_store(N, JH), Rc(all.begin() + c * N, all.begin() + (c + 1) * N);
    BAND_SOLVE(Rc.data(), Ac.data(), N, 1, JH, 1, IER);
    // Compared by bits, so solving columns together may not change even the rounding of one of
    // them.
    EXPECT_TRUE(same_bits(Rc, std::vector<float>(R.begin() + c * N, R.begin() + (c + 1) * N))) << c;
  }
}

TEST(BandSolve, bad_arguments_change_nothing) {
  struct Case {
    int N, JH, MODE;
  };
  // Modes 4 and -4 lie outside the accepted range; the other cases break 0 <= JH < N, as with JH =
  // 3 for N = 3. The store has the 5 x 2 - 1 = 9 entries that N = 5, JH = 1 needs.
  for (Case c : {Case{5, 1, 4}, {5, 1, -4}, {5, -1, 1}, {3, 3, 1}, {1, 1, 1}, {0, 0, 1}}) {
    std::vector<float> A = {4, 1, 4, 1, 4, 1, 4, 1, 4}, R = {1, 2, 3, 4, 5};
    const std::vector<float> A0 = A, R0 = R;
    int IER = 99;
    BAND_SOLVE(R.data(), A.data(), c.N, 1, c.JH, c.MODE, IER);
    EXPECT_EQ(IER, -1) << c.N << " " << c.JH << " " << c.MODE;
    EXPECT_TRUE(same_bits(A, A0));
    EXPECT_TRUE(same_bits(R, R0));
  }
}

// With JH = 0 the store is just the diagonal. U holds its roots, and the two substitutions each
// divide by them: 7 / 0.1 / 0.1 = 700.
TEST(BandSolve, diagonal_matrix_divides_by_its_diagonal) {
  std::vector<float> A = {4, 9, 2.5f, 0.01f}, R = {2, 3, 5, 7};
  int IER = 99;
  BAND_SOLVE(R.data(), A.data(), 4, 1, 0, 1, IER);
  EXPECT_EQ(IER, 0);
  const float expected_U[] = {2, 3, std::sqrt(2.5f), 0.1f};
  const float expected_X[] = {0.5f, 1.0f / 3, 2, 700};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(A[i], expected_U[i]);
    EXPECT_FLOAT_EQ(R[i], expected_X[i]);
  }
}

// K(k-1,k-1) = 1, K(k-1,k) = a, K(k,k) = b with b the float just above a*a:
// the pivot of row k, b - a*a, is positive but below 1.0E-8 b.
struct TinyPivot {
  // 8388608 is 2^23, the number of float steps between 1 and 2, so a is held exactly. It must stay
  // declared before b, whose initialiser reads it.
  float a = 1.0f + 2804.0f / 8388608.0f;
  float b = smallest_float_above(static_cast<double>(a) * a);
  // The conversion can round down or hit x exactly; in both cases the next float up is taken, so
  // the result is strictly greater than x.
  static float smallest_float_above(double x) {
    const float f = static_cast<float>(x);
    return f > x ? f : std::nextafter(f, 2.0f * f);
  }
  // The product of two 32-bit floats fits a double without rounding, so this tiny difference is
  // not lost in the multiplication.
  double pivot() const { return b - static_cast<double>(a) * a; }
};

TEST(BandSolve, first_tiny_positive_pivot_sets_indicator_and_solution_is_computed) {
  const TinyPivot t;
  // Confirms that the constants land in the narrow range under test before any solver result is
  // judged.
  ASSERT_GT(t.pivot(), 0.0);
  ASSERT_LE(t.pivot(), 1.0E-8 * t.b);
  // Band stores of order 4, JH = 1 (diagonal, off-diagonal per row).
  struct Case {
    std::vector<float> A;
    int IER;
  };
  for (const Case& c : {Case{{1, t.a, t.b, 0, 1, t.a, t.b}, 1},  // rows 2 and 4 tiny
                        Case{{1, 0, 1, t.a, t.b, 0, 1}, 2}}) {   // row 3 tiny
    std::vector<float> A = c.A, R = {1, 1, 1, 1};
    int IER = 99;
    BAND_SOLVE(R.data(), A.data(), 4, 1, 1, 1, IER);
    // The indicator is the number of the row before the first tiny pivot: row 2 gives 1, even
    // though row 4 is tiny as well, and row 3 gives 2.
    EXPECT_EQ(IER, c.IER);
    for (float x : R) EXPECT_TRUE(std::isfinite(x));
    EXPECT_GT(std::fabs(R[2]), 1e3f);  // the near-singular system was solved, not skipped
  }
}

TEST(BandSolve, pivot_not_positive_fails_with_right_hand_side_untouched) {
  // Row 1 negative; row 3 singular (rows 1-2 factorised, row 3 untouched).
  struct Case {
    std::vector<float> A;
    int failing_row_start;
  };
  // In the second store rows 1 and 2 factorise to ones, and row 3's pivot is 1 - 1 x 1 = 0. Row 3
  // starts at index 4, from where the store must be unchanged.
  for (const Case& c : {Case{{-1, 0, 2, 0, 3}, 0}, Case{{1, 1, 2, 1, 1}, 4}}) {
    std::vector<float> A = c.A, R = {1, 2, 3};
    int IER = 99;
    BAND_SOLVE(R.data(), A.data(), 3, 1, 1, 1, IER);
    EXPECT_EQ(IER, -1);
    EXPECT_EQ(R, (std::vector<float>{1, 2, 3}));
    for (std::size_t n = c.failing_row_start; n < A.size(); ++n) EXPECT_EQ(A[n], c.A[n]) << n;
  }
}

// Mode -1 takes the store as a finished factor, here with U22 = 0. Only R[1] is checked, since the
// forward step may already have replaced R[0] before it meets the zero.
TEST(BandSolve, zero_diagonal_of_given_factor_fails_substitution) {
  std::vector<float> A = {2, 1, 0}, R = {4, 6};
  int IER = 99;
  BAND_SOLVE(R.data(), A.data(), 2, 1, 1, -1, IER);
  EXPECT_EQ(IER, -1);
  EXPECT_EQ(R[1], 6.0f);
}

TEST(BandMult, equals_full_symmetric_product_for_every_bandwidth) {
  const int N = 12;
  const std::vector<float> U = sample_rhs(N, 1);
  for (int JB = 0; JB < N; ++JB) {
    const std::vector<float> A = sample_store(N, JB);
    // The filler -7 exposes a product that adds to what R held or leaves a row unwritten.
    std::vector<float> R(N, -7.0f);
    BAND_MULT(A.data(), U.data(), R.data(), N, JB);
    for (int i = 1; i <= N; ++i) {
      // 32-bit products and sums: upper part ascending, then lower part descending.
      float expected = 0.0f;
      for (int j = i; j <= std::min(i + JB, N); ++j) expected += A[BAND_POS(i, j, N, JB) - 1] * U[j - 1];
      for (int j = i - 1; j >= std::max(1, i - JB); --j) expected += A[BAND_POS(j, i, N, JB) - 1] * U[j - 1];
      EXPECT_EQ(R[i - 1], expected) << i << " " << JB;
    }
  }
}

// The product of the full symmetric matrix, formed in 64 bits from K(i,j)
// itself rather than from the store: BAND_MULT's 32-bit sums of the n terms
// of a row may differ from it by at most n eps sum |K(i,j) U(j)| (the bound
// of recursive summation), and by nothing near that when an index is wrong.
TEST(BandMult, agrees_with_a_double_precision_product_within_the_rounding_bound) {
  // Arguments arrive by value, so the swap is local; it mirrors the lower half, which the store
  // does not hold, onto the upper.
  auto K = [](int i, int j) {
    if (i > j) std::swap(i, j);
    if (i == j) return 10.0f + 0.37f * static_cast<float>(i);
    return -1.0f / static_cast<float>(i + 2 * j);
  };
  for (int N : {1, 2, 12, 40})
    for (int JB = 0; JB < N; JB += (N > 12 ? 7 : 1)) {
      const std::vector<float> A = store_of(N, JB, K), U = sample_rhs(N, 1);
      std::vector<float> R(N, -7.0f);
      BAND_MULT(A.data(), U.data(), R.data(), N, JB);
      for (int i = 1; i <= N; ++i) {
        double exact = 0, magnitude = 0;
        int terms = 0;
        // terms counts the entries inside the band for this row, fewer near the first and last
        // rows, so the bound tightens there.
        for (int j = std::max(1, i - JB); j <= std::min(N, i + JB); ++j, ++terms) {
          exact += static_cast<double>(K(i, j)) * U[j - 1];
          magnitude += std::fabs(static_cast<double>(K(i, j)) * U[j - 1]);
        }
        const double bound = terms * std::numeric_limits<float>::epsilon() * magnitude;
        EXPECT_LE(std::fabs(R[i - 1] - exact), bound) << "N=" << N << " JB=" << JB << " row " << i;
      }
    }
}

// Undoes the two-by-two solve: 4 x 1.375 + 2 x 1.25 = 8 and 2 x 1.375 + 5 x 1.25 = 9. These values
// are exact in binary, so plain equality holds.
TEST(BandMult, two_by_two) {
  const std::vector<float> A = {4, 2, 5}, U = {1.375f, 1.25f};
  std::vector<float> R(2);
  BAND_MULT(A.data(), U.data(), R.data(), 2, 1);
  EXPECT_EQ(R, (std::vector<float>{8, 9}));
}

}  // namespace
