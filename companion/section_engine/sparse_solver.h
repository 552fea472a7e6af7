// The sparse direct solver behind one small adapter: a symmetric positive
// definite matrix factorised once, then solved for any number of right-hand
// sides.
#pragma once
#include <Eigen/SparseCore>
#include <memory>
#include <stdexcept>

namespace companion::section_engine {

class SolverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SparseCholesky {
 public:
  // Throws SolverError when the matrix is not positive definite.
  explicit SparseCholesky(const Eigen::SparseMatrix<double>& matrix);
  ~SparseCholesky();
  SparseCholesky(const SparseCholesky&) = delete;
  SparseCholesky& operator=(const SparseCholesky&) = delete;

  Eigen::MatrixXd solve(const Eigen::MatrixXd& rhs) const;

 private:
  struct Factor;
  std::unique_ptr<Factor> factor_;
};

}  // namespace companion::section_engine
