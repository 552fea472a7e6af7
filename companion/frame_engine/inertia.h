// How many eigenvalues of a symmetric matrix are negative: by Sylvester's
// law of inertia, as many as the pivots of its LDLᵀ factorisation
// (A = L D Lᵀ, D diagonal or with 2×2 blocks) that are negative. With A =
// K − σB and K positive definite this counts the eigenvalues λ of
// K φ = λ B φ in (0, σ): the Sturm count of the eigen-solver (eigen_solver.h).
//
// Two factorisations behind this adapter: Eigen's simplicial LDLᵀ (no
// pivoting; K − σB away from an eigenvalue needs none) where it is fast,
// and above SUPERNODAL_FROM unknowns the multifrontal LDLᵀ of MUMPS, whose
// dense frontal blocks go through the BLAS: 21 780 unknowns (10 230
// members) take 0.26 s there against 2.2 s in Eigen's and 2.5 s in
// CHOLMOD's simplicial LDLᵀ (CHOLMOD's supernodal factorisation, 0.19 s,
// is a Cholesky factorisation and stops at the first negative pivot).
// MUMPS lies in the sparse solvers' module (companion/sparse/sparse_loader.h).
#pragma once
#include "companion/frame_engine/sparse_solver.h"

namespace companion::frame_engine {

enum class InertiaKind { simplicial_ldlt, multifrontal_ldlt };
InertiaKind preferred_inertia(int n);

struct Inertia {
  bool factorised = true;  // false: a pivot was zero (A singular, σ at an eigenvalue)
  int negative = 0;
};

// A: the lower triangle of a symmetric matrix.
Inertia inertia_of(const SparseMatrix& A, InertiaKind kind);
Inertia inertia_of(const SparseMatrix& A);

}  // namespace companion::frame_engine
