/*
 * Keeps Eigen's Cholesky factorisation behind a private struct, computed once in the constructor
 * and reused by each solve.
 */
#include "companion/section_engine/sparse_solver.h"

#include <Eigen/SparseCholesky>

namespace companion::section_engine {

struct SparseCholesky::Factor {
  Eigen::SimplicialLLT<Eigen::SparseMatrix<double>> llt;
};

SparseCholesky::SparseCholesky(const Eigen::SparseMatrix<double>& matrix)
    : factor_(std::make_unique<Factor>()) {
  factor_->llt.compute(matrix);
  if (factor_->llt.info() != Eigen::Success) throw SolverError("the matrix is not positive definite");
}

// Defaulted here because unique_ptr needs the complete Factor to delete it.
SparseCholesky::~SparseCholesky() = default;

Eigen::MatrixXd SparseCholesky::solve(const Eigen::MatrixXd& rhs) const { return factor_->llt.solve(rhs); }

}  // namespace companion::section_engine
