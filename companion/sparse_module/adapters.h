// The module's parts, each the only code that speaks its library; the entry
// point (sparse_module.cpp) puts them behind companion/sparse/sparse_api.h.
#pragma once
#include <Eigen/Sparse>
#include <memory>

#include "companion/sparse/sparse_api.h"

namespace companion::sparse {

using SparseMatrix = Eigen::SparseMatrix<double, Eigen::ColMajor, int>;

// The matrix the arrays describe, copied.
SparseMatrix matrix_of(const LowerColumns& A);

// The BLAS beneath the module's libraries on one thread, unless the user's
// OPENBLAS_NUM_THREADS says otherwise (blas_threads.cpp says why).
void one_blas_thread();

std::unique_ptr<CholeskyFactor> cholmod_supernodal(const SparseMatrix& K);
InertiaCount mumps_inertia(const SparseMatrix& A);

}  // namespace companion::sparse
