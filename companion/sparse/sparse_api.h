// The large sparse factorisations' interface: what the frame engine asks of
// CHOLMOD (a supernodal Cholesky factorisation and its solves) and of MUMPS
// (the inertia of a symmetric indefinite matrix), in plain arrays. Its one
// implementation (companion/sparse_module/) is the only code that speaks
// those libraries; it is built into a module of its own that the program
// opens at the first factorisation that needs it
// (companion/sparse/sparse_loader.h), so a run that factorises nothing
// large never loads them, nor the BLAS, LAPACK and OpenMP runtimes beneath
// them. std::bad_alloc passes through.
#pragma once
#include <memory>

namespace companion::sparse {

// A sparse symmetric n×n matrix by its lower triangle, in compressed
// columns: the entries of column j are rows[k], values[k] for k from
// column_starts[j] to column_starts[j + 1] − 1. Entries above the diagonal
// are ignored.
struct LowerColumns {
  int n = 0;
  const int* column_starts = nullptr;  // n + 1 of them
  const int* rows = nullptr;
  const double* values = nullptr;
};

struct Pivots {
  bool positive_definite = true;  // false: a pivot was not positive
  // The smallest pivot over the largest, and the unknown whose pivot it is
  // (or the first that broke down).
  double pivot_ratio = 1.0;
  int weakest = -1;
};

// A factorisation K = L Lᵀ held by the module.
class CholeskyFactor {
 public:
  virtual ~CholeskyFactor() = default;
  virtual Pivots pivots() const = 0;
  // x with K x = b for each of the `columns` columns of b (column-major,
  // n rows); x has the same shape.
  virtual void solve(const double* b, int columns, double* x) const = 0;
};

struct InertiaCount {
  bool factorised = true;  // false: a pivot was zero (A singular)
  int negative = 0;        // negative pivots of A = L D Lᵀ
};

class Api {
 public:
  virtual ~Api() = default;
  // CHOLMOD's supernodal Cholesky factorisation with its AMD ordering; the
  // BLAS on one thread unless OPENBLAS_NUM_THREADS says otherwise.
  virtual std::unique_ptr<CholeskyFactor> supernodal_cholesky(const LowerColumns& K) = 0;
  // MUMPS's multifrontal LDLᵀ factorisation with approximate minimum
  // degree ordering, its negative pivots.
  virtual InertiaCount multifrontal_inertia(const LowerColumns& A) = 0;
};

// The module's one exported function.
using ApiEntry = Api*();
inline constexpr const char* kApiEntryName = "companion_sparse_api";

}  // namespace companion::sparse
