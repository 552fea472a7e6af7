/*
 * Solves K X = B by factorising the scaled matrix S K S once and keeping the factor for any later
 * right-hand sides. factorise scales K, hands it to the library the solver's kind selects and
 * reports on the pivots; solve then applies the same scaling before and after using the kept
 * factor. factorise must therefore run before solve, and a further call replaces both the scale
 * and the factor.
 */
#include "companion/frame_engine/sparse_solver.h"

#include <Eigen/SparseCholesky>

#include "companion/sparse/sparse_loader.h"

namespace companion::frame_engine {
namespace {

using Ldlt = Eigen::SimplicialLDLT<SparseMatrix, Eigen::Lower, Eigen::AMDOrdering<int>>;

Factorisation ldlt_pivots(const Ldlt& ldlt) {
  Factorisation result;
  const Eigen::VectorXd& D = ldlt.vectorD();
  const Eigen::Index n = D.size();
  // An empty matrix has no smallest pivot to look for and keeps the defaults: positive definite,
  // ratio 1, weakest −1.
  if (n == 0) return result;
  Eigen::Index at = 0;
  const double smallest = D.minCoeff(&at), largest = D.maxCoeff();
  // D(k) belongs to the unknown that the fill ordering put k-th.
  result.weakest = ldlt.permutationPinv().indices()(at);
  result.positive_definite = ldlt.info() == Eigen::Success && smallest > 0;
  // Pivots between 0.25 and 1 give 0.25; a smallest pivot of zero or below gives 0.
  result.pivot_ratio = largest > 0 && smallest > 0 ? smallest / largest : 0.0;
  return result;
}

}  // namespace

struct SparseSolver::Backend {
  Ldlt ldlt;
  std::unique_ptr<sparse::CholeskyFactor> supernodal;  // in the sparse solvers' module
};

sparse::LowerColumns lower_columns(const SparseMatrix& A) {
  return {static_cast<int>(A.rows()), A.outerIndexPtr(), A.innerIndexPtr(), A.valuePtr()};
}

SolverKind preferred_solver(int n) {
  return n < SUPERNODAL_FROM ? SolverKind::simplicial_ldlt : SolverKind::cholmod_supernodal;
}

const char* solver_name(SolverKind kind) {
  return kind == SolverKind::simplicial_ldlt ? "simplicial LDLT" : "CHOLMOD supernodal";
}

SparseSolver::SparseSolver(SolverKind kind) : kind_(kind), backend_(std::make_unique<Backend>()) {}
SparseSolver::~SparseSolver() = default;

SparseMatrix unit_diagonal(const SparseMatrix& K, Eigen::VectorXd& scale) {
  // K_ii = 4 gives s_i = 0.5 and a scaled entry 0.5 · 4 · 0.5 = 1. A zero or negative K_ii would
  // put an infinity or a NaN here.
  scale = K.diagonal().cwiseSqrt().cwiseInverse();
  SparseMatrix S = K;
  // (S K S)_ij = s_i K_ij s_j
  for (int j = 0; j < S.outerSize(); ++j)
    for (SparseMatrix::InnerIterator it(S, j); it; ++it) it.valueRef() *= scale(it.row()) * scale(j);
  return S;
}

Factorisation SparseSolver::factorise(const SparseMatrix& K) {
  SparseMatrix scaled = unit_diagonal(K, scale_);
  // lower_columns passes the column starts without a count per column, so the arrays must have no
  // gaps.
  scaled.makeCompressed();
  if (kind_ == SolverKind::simplicial_ldlt) {
    backend_->ldlt.compute(scaled);
    return ldlt_pivots(backend_->ldlt);
  }
  backend_->supernodal = sparse::solvers().supernodal_cholesky(lower_columns(scaled));
  const sparse::Pivots pivots = backend_->supernodal->pivots();
  return {pivots.positive_definite, pivots.pivot_ratio, pivots.weakest};
}

// K X = B  ⇔  (S K S)(S⁻¹ X) = S B
Eigen::MatrixXd SparseSolver::solve(const Eigen::MatrixXd& B) const {
  const Eigen::MatrixXd SB = scale_.asDiagonal() * B;
  Eigen::MatrixXd Y(SB.rows(), SB.cols());
  if (kind_ == SolverKind::simplicial_ldlt)
    Y = backend_->ldlt.solve(SB);
  else
    backend_->supernodal->solve(SB.data(), static_cast<int>(SB.cols()), Y.data());
  // Y is S⁻¹ X, so one more multiplication by S gives X.
  return scale_.asDiagonal() * Y;
}

}  // namespace companion::frame_engine
