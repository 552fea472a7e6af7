// The sparse factorisations' module, companion_sparse: CHOLMOD and MUMPS
// linked to it (companion/sparse/sparse_api.h says what it offers). It
// exports one function, the entry point; the rest, Eigen's instantiations
// included, keeps its symbols to itself.
#include "companion/sparse_module/adapters.h"

namespace companion::sparse {
namespace {

class Module : public Api {
 public:
  std::unique_ptr<CholeskyFactor> supernodal_cholesky(const LowerColumns& K) override {
    one_blas_thread();
    return cholmod_supernodal(matrix_of(K));
  }
  InertiaCount multifrontal_inertia(const LowerColumns& A) override {
    one_blas_thread();
    return mumps_inertia(matrix_of(A));
  }
};

}  // namespace

SparseMatrix matrix_of(const LowerColumns& A) {
  const int nonzeros = A.column_starts[A.n];
  return Eigen::Map<const SparseMatrix>(A.n, A.n, nonzeros, A.column_starts, A.rows, A.values);
}

}  // namespace companion::sparse

extern "C" __attribute__((visibility("default"))) companion::sparse::Api* companion_sparse_api() {
  static companion::sparse::Module module;
  return &module;
}
