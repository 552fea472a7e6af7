// MUMPS's multifrontal LDLᵀ factorisation, sequential, for its count of
// negative pivots.
#include <dmumps_c.h>

#include <vector>

#include "companion/sparse_module/adapters.h"

namespace companion::sparse {
namespace {

// MUMPS without MPI: its own communicator value for "all processes".
constexpr int USE_COMM_WORLD = -987654;
// MUMPS's codes for a workspace estimate that proved too small.
constexpr int WORKSPACE_SHORT[] = {-8, -9};

// One MUMPS instance, ended however the count ends.
class Mumps {
 public:
  Mumps() {
    id_.job = -1;  // initialise
    id_.par = 1;   // this process works too
    id_.sym = 2;   // symmetric, not necessarily positive definite: LDLᵀ
    id_.comm_fortran = USE_COMM_WORLD;
    dmumps_c(&id_);
    id_.icntl[0] = id_.icntl[1] = id_.icntl[2] = -1;  // no messages: ours to word
    id_.icntl[3] = 0;
    id_.icntl[6] = 0;  // approximate minimum degree, as the engine's other factorisations
  }
  ~Mumps() {
    id_.job = -2;
    dmumps_c(&id_);
  }
  Mumps(const Mumps&) = delete;
  Mumps& operator=(const Mumps&) = delete;

  // Analysis and factorisation of the lower triangle given by its entries
  // (1-based); MUMPS's error code, and the negative pivots.
  int factorise(std::vector<int>& rows, std::vector<int>& columns, std::vector<double>& values, int n) {
    id_.n = n;
    id_.nnz = static_cast<MUMPS_INT8>(values.size());
    id_.irn = rows.data();
    id_.jcn = columns.data();
    id_.a = values.data();
    id_.job = 4;
    dmumps_c(&id_);
    return id_.infog[0];
  }
  int negative_pivots() const { return id_.infog[11]; }
  void more_workspace() { id_.icntl[13] *= 2; }  // the percentage the estimate may grow by

 private:
  DMUMPS_STRUC_C id_{};
};

}  // namespace

InertiaCount mumps_inertia(const SparseMatrix& A) {
  std::vector<int> rows, columns;
  std::vector<double> values;
  rows.reserve(A.nonZeros()), columns.reserve(A.nonZeros()), values.reserve(A.nonZeros());
  for (int j = 0; j < A.outerSize(); ++j)
    for (SparseMatrix::InnerIterator it(A, j); it; ++it)
      if (it.row() >= j) {
        rows.push_back(it.row() + 1);
        columns.push_back(j + 1);
        values.push_back(it.value());
      }
  Mumps mumps;
  int status = mumps.factorise(rows, columns, values, static_cast<int>(A.rows()));
  for (int tries = 0; tries < 3 && (status == WORKSPACE_SHORT[0] || status == WORKSPACE_SHORT[1]); ++tries) {
    mumps.more_workspace();
    status = mumps.factorise(rows, columns, values, static_cast<int>(A.rows()));
  }
  if (status < 0) return {false, 0};
  return {true, mumps.negative_pivots()};
}

}  // namespace companion::sparse
