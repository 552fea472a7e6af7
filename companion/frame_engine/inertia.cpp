/*
 * Counts negative pivots with one of two factorisations, chosen by size unless the caller names
 * one. Both report failure through the factorised flag instead of throwing, so callers must test
 * it before using the count.
 */
#include "companion/frame_engine/inertia.h"

#include <Eigen/SparseCholesky>

#include "companion/sparse/sparse_loader.h"

namespace companion::frame_engine {
namespace {

Inertia simplicial_inertia(const SparseMatrix& A) {
  Eigen::SimplicialLDLT<SparseMatrix, Eigen::Lower, Eigen::AMDOrdering<int>> ldlt(A);
  if (ldlt.info() != Eigen::Success) return {false, 0};
  const Eigen::VectorXd& D = ldlt.vectorD();
  // A zero pivot has no sign to count, so the result is marked as not factorised.
  if ((D.array() == 0.0).any()) return {false, 0};
  return {true, static_cast<int>((D.array() < 0.0).count())};
}

Inertia multifrontal_inertia(const SparseMatrix& A) {
  // The column arrays are handed over as they lie, hence a compressed copy; A itself stays
  // unchanged.
  SparseMatrix compressed = A;
  compressed.makeCompressed();
  const sparse::InertiaCount count = sparse::solvers().multifrontal_inertia(lower_columns(compressed));
  return {count.factorised, count.negative};
}

}  // namespace

InertiaKind preferred_inertia(int n) {
  return n < SUPERNODAL_FROM ? InertiaKind::simplicial_ldlt : InertiaKind::multifrontal_ldlt;
}

Inertia inertia_of(const SparseMatrix& A, InertiaKind kind) {
  // An empty matrix counts as factorised, with no negative eigenvalue.
  if (A.rows() == 0) return {};
  return kind == InertiaKind::simplicial_ldlt ? simplicial_inertia(A) : multifrontal_inertia(A);
}

Inertia inertia_of(const SparseMatrix& A) {
  return inertia_of(A, preferred_inertia(static_cast<int>(A.rows())));
}

}  // namespace companion::frame_engine
