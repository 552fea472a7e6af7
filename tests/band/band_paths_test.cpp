// Every set of solver routines the processor runs (two, four and eight
// 64-bit lanes), with and without the routines compiled for one narrow
// JH, against the term-by-term reference: the same bits in the factor, the
// solutions and the indicator.
#include "band/kernels.h"
#include "tests/band/reference.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace {

using band::BAND_SOLVE_with;
using band::Kernels;
using namespace band_reference;

struct Route {
  const Kernels* kernels;
  bool narrow;
  std::string name() const {
    return std::string(kernels->name) + (narrow ? " with narrow rows" : " generic rows");
  }
};

std::vector<Route> every_route() {
  std::vector<Route> routes;
  for (const Kernels* k : band::machine_kernels())
    for (bool narrow : {false, true}) routes.push_back({k, narrow});
  return routes;
}

struct Result {
  std::vector<float> U, X;
  int IER = 99;
};

Result solve_on(const Route& route, const System& s, int MODE = 1) {
  Result r{s.K, s.R};
  const int NRHS = static_cast<int>(s.R.size()) / s.N;
  BAND_SOLVE_with(*route.kernels, route.narrow, r.X.data(), r.U.data(), s.N, NRHS, s.JH, MODE, r.IER);
  return r;
}

// Fails with the first store on which a route differs from the reference.
void expect_reference_bits(const System& s, const char* what) {
  const std::vector<float> U = factor(s.K, s.N, s.JH);
  const std::vector<float> X = solve(U, s.R, s.N, s.JH);
  for (const Route& route : every_route()) {
    const Result r = solve_on(route, s);
    ASSERT_EQ(r.IER, 0) << route.name() << ", " << what;
    ASSERT_TRUE(same_bits(r.U, U)) << route.name() << ", factor, " << what;
    ASSERT_TRUE(same_bits(r.X, X)) << route.name() << ", solution, " << what;
  }
}

TEST(BandSolvePaths, the_baseline_is_always_there_and_the_widest_comes_last) {
  const auto sets = band::machine_kernels();
  ASSERT_FALSE(sets.empty());
  EXPECT_STREQ(sets.front()->name, "sse2");
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl")) {
    EXPECT_STREQ(sets.back()->name, "avx512");
  }
#endif
}

// Half-bandwidths around every chunk of columns (24, 48 and 128 columns for
// two, four and eight lanes), around the narrow routines' limit of 16, and
// orders that leave no full row, exactly one, or many.
TEST(BandSolvePaths, every_path_gives_the_reference_bits_at_chunk_edges) {
  struct Case {
    int N, JH, NRHS;
  };
  const Case cases[] = {{2, 1, 1},     {3, 1, 2},     {9, 8, 1},     {40, 15, 1},   {40, 16, 3},  {40, 17, 1},
                        {60, 23, 1},   {60, 24, 2},   {61, 25, 1},   {100, 47, 1},  {100, 48, 1}, {97, 49, 2},
                        {130, 127, 1}, {257, 128, 1}, {300, 129, 2}, {140, 139, 1}, {400, 200, 1}};
  for (const Case& c : cases) {
    const System s = random_system(c.N, c.JH, c.NRHS, 7u + c.N * 31u + c.JH);
    expect_reference_bits(s, ("N=" + std::to_string(c.N) + " JH=" + std::to_string(c.JH)).c_str());
  }
}

TEST(BandSolvePaths, every_path_gives_the_reference_bits_on_thousands_of_random_stores) {
  std::mt19937 generator(20240601u);
  for (int n = 0; n < 2000; ++n) {
    const int N = std::uniform_int_distribution<int>(2, 70)(generator);
    const int JH = std::uniform_int_distribution<int>(0, N - 1)(generator);
    const int NRHS = std::uniform_int_distribution<int>(0, 3)(generator);
    const System s = random_system(N, JH, NRHS, generator());
    expect_reference_bits(s, ("store " + std::to_string(n)).c_str());
  }
}

// The routines for one narrow JH take the full rows, the general routine
// the rest: both together must give what the general routine gives alone,
// from no full row (N < 2 JH + 1) to several past the last one.
TEST(BandSolvePaths, narrow_rows_match_generic_rows_for_every_narrow_band) {
  for (const Kernels* kernels : band::machine_kernels())
    for (int JH = 1; JH <= 17; ++JH)
      for (int N = JH + 1; N <= 3 * JH + 4; ++N)
        for (int NRHS : {1, 2}) {
          const System s = random_system(N, JH, NRHS, 1000u * JH + N);
          const Result generic = solve_on({kernels, false}, s);
          const Result narrow = solve_on({kernels, true}, s);
          ASSERT_EQ(generic.IER, 0);
          ASSERT_EQ(narrow.IER, generic.IER);
          ASSERT_TRUE(same_bits(narrow.U, generic.U)) << kernels->name << " N=" << N << " JH=" << JH;
          ASSERT_TRUE(same_bits(narrow.X, generic.X)) << kernels->name << " N=" << N << " JH=" << JH;
        }
}

// The identity with a right-hand side of negative zeros: every product in
// the substitutions is +0 times -0 = -0, and a sum that starts from +0 stays
// +0 (+0 + -0 = +0), so Y(k) = (-0 - (+0)) / 1 = -0 and likewise X(k) = -0,
// while a sum started from its first term would be -0 and give +0. The
// factor is the identity itself, with +0 above the diagonal.
TEST(BandSolvePaths, right_hand_side_of_negative_zeros_keeps_its_sign_as_every_sum_starts_from_plus_zero) {
  for (const auto& [N, JH] : {std::pair{60, 20}, {40, 3}, {300, 130}})
    for (int NRHS : {1, 2}) {
      System s{N, JH, std::vector<float>(band::band_size(N, JH), 0.0f),
               std::vector<float>(static_cast<std::size_t>(N) * NRHS, -0.0f)};
      for (int i = 1; i <= N; ++i) at(s.K, i, i, N, JH) = 1.0f;
      for (const Route& route : every_route()) {
        const Result r = solve_on(route, s);
        ASSERT_EQ(r.IER, 0) << route.name();
        EXPECT_TRUE(same_bits(r.U, s.K)) << route.name() << " N=" << N << " JH=" << JH;
        EXPECT_TRUE(std::all_of(r.X.begin(), r.X.end(), [](float x) { return x == 0.0f && std::signbit(x); }))
            << route.name() << " N=" << N << " JH=" << JH << " NRHS=" << NRHS;
      }
    }
}

// Identity except rows k-1 and k: K(k-1,k-1) = 1, K(k-1,k) = a, K(k,k) = b,
// b the float just above a*a, so that row k's pivot b - a*a is positive but
// below 1.0E-8 b. The sums that form it run through the whole band.
System identity_with_tiny_pivot(int N, int JH, int k) {
  System s{N, JH, std::vector<float>(band::band_size(N, JH), 0.0f), std::vector<float>(N, 1.0f)};
  for (int i = 1; i <= N; ++i) at(s.K, i, i, N, JH) = 1.0f;
  const float a = 1.0f + 2804.0f / 8388608.0f;
  const double square = static_cast<double>(a) * a;
  float b = static_cast<float>(square);
  if (b <= square) b = std::nextafter(b, 2.0f);
  at(s.K, k - 1, k, N, JH) = a;
  at(s.K, k, k, N, JH) = b;
  return s;
}

TEST(BandSolvePaths, tiny_pivot_in_a_wide_band_sets_the_indicator_on_every_path) {
  for (const auto& [N, JH, k] : {std::tuple{120, 40, 61}, {300, 130, 200}, {50, 49, 2}}) {
    const System s = identity_with_tiny_pivot(N, JH, k);
    for (const Route& route : every_route()) {
      const Result r = solve_on(route, s);
      EXPECT_EQ(r.IER, k - 1) << route.name() << " N=" << N << " JH=" << JH;
      EXPECT_TRUE(std::isfinite(r.X[k - 1]) && std::fabs(r.X[k - 1]) > 1e3f) << route.name();
    }
  }
}

// A random store whose row k is made singular: K(k,k) = the sum that row k
// subtracts from it, rounded down, so the pivot is <= 0. The rows above hold
// U, row k and below are untouched, R is untouched.
TEST(BandSolvePaths, pivot_not_positive_leaves_later_rows_and_the_right_hand_side_untouched) {
  for (const auto& [N, JH, k] : {std::tuple{80, 30, 50}, {300, 150, 170}, {40, 5, 20}}) {
    System s = random_system(N, JH, 1, 99u + k);
    const std::vector<float> U = factor(s.K, N, JH);
    double sum = 0;  // of row k's pivot, from the rows above
    for (int p = k - 1; p >= std::max(1, k - JH); --p)
      sum += static_cast<double>(at(const_cast<std::vector<float>&>(U), p, k, N, JH)) *
             at(const_cast<std::vector<float>&>(U), p, k, N, JH);
    float diagonal = static_cast<float>(sum);
    if (diagonal > sum) diagonal = std::nextafter(diagonal, 0.0f);
    at(s.K, k, k, N, JH) = diagonal;
    const int row_k = BAND_POS(k, k, N, JH) - 1;
    for (const Route& route : every_route()) {
      const Result r = solve_on(route, s);
      EXPECT_EQ(r.IER, -1) << route.name();
      EXPECT_TRUE(same_bits(r.X, s.R)) << route.name();
      EXPECT_TRUE(std::equal(r.U.begin(), r.U.begin() + row_k, U.begin())) << route.name();
      EXPECT_TRUE(std::equal(r.U.begin() + row_k, r.U.end(), s.K.begin() + row_k)) << route.name();
    }
  }
}

}  // namespace
