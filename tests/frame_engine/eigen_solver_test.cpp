// The eigen-solver adapter and the inertia behind its Sturm check, on
// matrices whose eigenvalues are known in closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "companion/frame_engine/eigen_solver.h"

namespace {

namespace fe = companion::frame_engine;

// The second-difference matrix T = tridiag(−1, 2, −1) of order n has the
// eigenvalues 2 − 2 cos(kπ/(n + 1)), k = 1..n.
fe::SparseMatrix second_difference(int n) {
  std::vector<Eigen::Triplet<double>> entries;
  for (int i = 0; i < n; ++i) {
    entries.emplace_back(i, i, 2.0);
    if (i + 1 < n) entries.emplace_back(i + 1, i, -1.0);
  }
  fe::SparseMatrix T(n, n);
  T.setFromTriplets(entries.begin(), entries.end());
  return T;
}

double second_difference_eigenvalue(int n, int k) { return 2 - 2 * std::cos(k * std::numbers::pi / (n + 1)); }

fe::SparseMatrix diagonal(const std::vector<double>& d) {
  fe::SparseMatrix D(static_cast<int>(d.size()), static_cast<int>(d.size()));
  for (std::size_t i = 0; i < d.size(); ++i) D.insert(static_cast<int>(i), static_cast<int>(i)) = d[i];
  D.makeCompressed();
  return D;
}

fe::SparseMatrix identity(int n) { return diagonal(std::vector<double>(n, 1.0)); }

struct InertiaCase {
  int n;
  double sigma;
  fe::InertiaKind kind;
};

class InertiaOf : public ::testing::TestWithParam<InertiaCase> {};

// T − σI has as many negative eigenvalues as there are k with
// 2 − 2 cos(kπ/(n + 1)) < σ, i.e. k < (n + 1) acos(1 − σ/2)/π.
TEST_P(InertiaOf, counts_the_eigenvalues_below_the_shift) {
  const auto [n, sigma, kind] = GetParam();
  int expected = 0;
  for (int k = 1; k <= n; ++k) expected += second_difference_eigenvalue(n, k) < sigma;
  const fe::Inertia inertia =
      fe::inertia_of(fe::SparseMatrix(second_difference(n) - sigma * identity(n)), kind);
  EXPECT_TRUE(inertia.factorised);
  EXPECT_EQ(inertia.negative, expected);
}

INSTANTIATE_TEST_SUITE_P(Shifts, InertiaOf,
                         ::testing::Values(InertiaCase{50, 0.3, fe::InertiaKind::simplicial_ldlt},
                                           InertiaCase{50, 0.3, fe::InertiaKind::multifrontal_ldlt},
                                           InertiaCase{50, 3.9, fe::InertiaKind::multifrontal_ldlt},
                                           InertiaCase{1500, 0.01, fe::InertiaKind::simplicial_ldlt},
                                           InertiaCase{1500, 0.01, fe::InertiaKind::multifrontal_ldlt},
                                           InertiaCase{1500, -0.5, fe::InertiaKind::multifrontal_ldlt}));

TEST(Inertia, a_shift_on_an_eigenvalue_is_singular) {
  // T of order 2 has the eigenvalues 1 and 3
  for (fe::InertiaKind kind : {fe::InertiaKind::simplicial_ldlt, fe::InertiaKind::multifrontal_ldlt})
    EXPECT_FALSE(fe::inertia_of(fe::SparseMatrix(second_difference(2) - identity(2)), kind).factorised);
}

fe::EigenPairs lowest(const fe::SparseMatrix& K, const fe::SparseMatrix& B, int count,
                      fe::EigenMethod method) {
  fe::SparseSolver solver(fe::SolverKind::simplicial_ldlt);
  solver.factorise(K);
  return fe::lowest_eigenpairs({K, solver, B}, count, method);
}

class EigenSolver : public ::testing::TestWithParam<fe::EigenMethod> {};

// K = T, B = I: λ_k = 2 − 2 cos(kπ/(n + 1)); each φ solves K φ = λ φ and
// φᵀ K φ = 1.
TEST_P(EigenSolver, finds_the_lowest_eigenvalues_and_their_vectors) {
  const int n = 300;
  const fe::SparseMatrix K = second_difference(n), B = identity(n);
  const fe::EigenPairs p = lowest(K, B, 4, GetParam());
  ASSERT_EQ(p.values.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    const double lambda = second_difference_eigenvalue(n, k + 1);
    EXPECT_NEAR(p.values[k], lambda, 1e-9 * lambda) << k;
    const Eigen::VectorXd phi = p.vectors.col(k);
    const Eigen::VectorXd Kphi = K.selfadjointView<Eigen::Lower>() * phi;
    EXPECT_LT((Kphi - p.values[k] * phi).norm(), 1e-8 * Kphi.norm()) << k;
    EXPECT_NEAR(phi.dot(Kphi), 1.0, 1e-10) << k;
  }
  EXPECT_EQ(p.sturm_count, 4);
  EXPECT_EQ(p.method, GetParam());
}

// K = I, B = diag(1/λ) with λ = 1 + ⌊i/3⌋: every eigenvalue three times.
// From one start vector a Krylov space holds one vector of each (B is
// diagonal, nothing mixes them, but for rounding), so the Lanczos iteration
// alone may return fewer copies; the Sturm count at 2(1 + 10⁻⁶) finds 6
// below and the rerun with those found taken out brings the others. Asked
// for 5, the solver gives the third 2 as well: equal modes come whole.
TEST_P(EigenSolver, finds_every_copy_of_a_repeated_eigenvalue) {
  const int n = 300;
  std::vector<double> b(n);
  for (int i = 0; i < n; ++i) b[i] = 1.0 / (1 + i / 3);
  const fe::EigenPairs p = lowest(identity(n), diagonal(b), 5, GetParam());
  ASSERT_EQ(p.values.size(), 6u);
  const double expected[6] = {1, 1, 1, 2, 2, 2};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(p.values[k], expected[k], 1e-9) << k;
  EXPECT_EQ(p.sturm_count, 6);
  EXPECT_NEAR((p.vectors.transpose() * p.vectors - Eigen::MatrixXd::Identity(6, 6)).norm(), 0.0, 1e-9);
}

// B indefinite, as minus a geometric stiffness: b_i = ±1/(1 + i), + for
// even i. Only the positive λ = 1, 3, 5, ... are reported.
TEST_P(EigenSolver, reports_only_positive_eigenvalues) {
  const int n = 300;
  std::vector<double> b(n);
  for (int i = 0; i < n; ++i) b[i] = (i % 2 == 0 ? 1.0 : -1.0) / (1 + i);
  const fe::EigenPairs p = lowest(identity(n), diagonal(b), 3, GetParam());
  ASSERT_EQ(p.values.size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(p.values[k], 1 + 2 * k, 1e-9) << k;
  EXPECT_EQ(p.sturm_count, 3);
}

INSTANTIATE_TEST_SUITE_P(Methods, EigenSolver,
                         ::testing::Values(fe::EigenMethod::dense, fe::EigenMethod::lanczos),
                         [](const auto& info) {
                           return std::string(info.param == fe::EigenMethod::dense ? "dense" : "lanczos");
                         });

}  // namespace
