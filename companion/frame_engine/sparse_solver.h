// The sparse direct solver behind one small adapter: the symmetric positive
// definite stiffness is scaled to a unit diagonal (so that translations and
// rotations compare by their share of a motion's energy), ordered to reduce
// fill by the library itself and factorised once; any number of load cases
// are then solved against the one factorisation. CHOLMOD's factorisation
// lies in the sparse solvers' module (companion/sparse/sparse_loader.h),
// loaded at its first use: it throws sparse::SolverUnavailable when the
// module cannot be loaded.
#pragma once
#include <Eigen/Sparse>
#include <memory>

#include "companion/sparse/sparse_api.h"

namespace companion::frame_engine {

using SparseMatrix = Eigen::SparseMatrix<double, Eigen::ColMajor, int>;

enum class SolverKind {
  simplicial_ldlt,     // Eigen's own, with its approximate minimum degree ordering
  cholmod_supernodal,  // SuiteSparse CHOLMOD's supernodal Cholesky, its own ordering
};

// The solver that measured faster for n unknowns (bench/frame_engine_run,
// each size in a process of its own): Eigen's below SUPERNODAL_FROM, where
// both factorise in a few milliseconds and Eigen's needs no BLAS or OpenMP
// threads; CHOLMOD's above. Whole analyses (BM_Solve), Eigen's against
// CHOLMOD's: 2 178 unknowns 38 ms against 35 ms; 3 240: 70 against 53;
// 7 938: 179 against 140. Factorisations alone (BM_Factorise): 21 780
// unknowns 1.66 s against 0.26 s; 209 484: 485 s against 18.8 s. CHOLMOD's
// first factorisation in a process may wait up to 0.1 s for the idle
// threads of its OpenMP runtime, which spin on a machine of two cores.
inline constexpr int SUPERNODAL_FROM = 1000;
SolverKind preferred_solver(int n);

const char* solver_name(SolverKind kind);

struct Factorisation {
  bool positive_definite = true;  // false: a pivot was not positive
  // The smallest pivot of the scaled matrix over the largest, and the
  // unknown whose pivot it is (or the first that broke down).
  double pivot_ratio = 1.0;
  int weakest = -1;
};

class SparseSolver {
 public:
  explicit SparseSolver(SolverKind kind);
  ~SparseSolver();
  SparseSolver(const SparseSolver&) = delete;
  SparseSolver& operator=(const SparseSolver&) = delete;

  // K: the lower triangle of a symmetric matrix with a positive diagonal.
  Factorisation factorise(const SparseMatrix& K);
  // X with K X = B, one column per right-hand side.
  Eigen::MatrixXd solve(const Eigen::MatrixXd& B) const;
  SolverKind kind() const { return kind_; }

 private:
  struct Backend;
  SolverKind kind_;
  Eigen::VectorXd scale_;  // S = diag(1/sqrt(K_ii)); the solver factorises S K S
  std::unique_ptr<Backend> backend_;
};

// S K S with S = diag(1/sqrt(K_ii)), lower triangle; and S itself.
SparseMatrix unit_diagonal(const SparseMatrix& K, Eigen::VectorXd& scale);

// The arrays of A, compressed, as the sparse solvers' module takes them.
sparse::LowerColumns lower_columns(const SparseMatrix& A);

}  // namespace companion::frame_engine
