// The eigen-solver behind one adapter: the lowest positive eigenvalues λ of
//   K φ = λ B φ,
// K the positive definite stiffness, B symmetric: the mass (vibration, λ =
// ω²) or minus the geometric stiffness (buckling, λ the load factor; B is
// then indefinite and λ of either sign, the negative ones belonging to the
// loads reversed).
//
// Shift-invert at σ = 0 over the stiffness's factorisation: with μ = 1/λ
// the problem is B φ = μ K φ, whose operator K⁻¹B is symmetric in the
// K inner product, and the lowest positive λ are its largest μ, which the
// Lanczos iteration (Spectra's symmetric solver in its regular-inverse mode,
// one solve with K per step) finds first. Small systems go to a dense
// generalised symmetric eigen-solver (Eigen's) instead.
//
// Checked by a Sturm count. With σ a little above the last λ reported, the
// number of negative eigenvalues of K − σB (inertia.h) is the number of
// eigenvalues in (0, σ); if it exceeds those found, the Lanczos iteration
// (which can miss one of a pair of equal eigenvalues, as a symmetric section
// has in its two planes) runs again with the found modes taken out of its
// operator, (I − Φ Φᵀ K) K⁻¹ B, until the count and the modes agree.
#pragma once
#include <Eigen/Dense>
#include <optional>
#include <vector>

#include "companion/frame_engine/inertia.h"
#include "companion/frame_engine/sparse_solver.h"

namespace companion::frame_engine {

enum class EigenMethod { dense, lanczos };

// At most this many unknowns go to the dense solver.
inline constexpr int DENSE_EIGEN_UP_TO = 200;
// The Sturm count's shift lies this share above the last λ reported, well
// beyond the solver's error (its tolerance is 1e-10 of μ).
inline constexpr double STURM_MARGIN = 1e-6;
// A μ below this share of the largest found is 0: no finite λ (a component
// without mass, or without an axial force that could buckle it).
inline constexpr double ZERO_MU = 1e-10;

struct EigenProblem {
  const SparseMatrix& K;       // lower triangle, positive definite
  const SparseSolver& factor;  // K, factorised
  const SparseMatrix& B;       // lower triangle
};

// Eigenvalues closer than this share are equal: their modes share a space.
inline constexpr double EQUAL_EIGENVALUES = 1e-7;

struct EigenPairs {
  // The lowest positive λ, ascending: the count asked (fewer where there are
  // no more), and beyond it those equal to the last, so that a space of
  // equal modes comes whole.
  std::vector<double> values;
  Eigen::MatrixXd vectors;  // column j: φ_j with φ_jᵀ K φ_j = 1
  int sturm_count = 0;      // eigenvalues in (0, sturm_shift), by the inertia of K − σB
  double sturm_shift = 0;
  EigenMethod method = EigenMethod::dense;
};

EigenMethod preferred_eigen_method(int unknowns, int count);

// Throws StructureError when the solver does not converge or the Sturm
// count stays above the modes found.
EigenPairs lowest_eigenpairs(const EigenProblem& problem, int count,
                             std::optional<EigenMethod> method = std::nullopt);

}  // namespace companion::frame_engine
