#include "companion/frame_engine/mechanism.h"

#include <Eigen/SparseCholesky>

namespace companion::frame_engine {

int weakest_motion(const SparseMatrix& K) {
  Eigen::VectorXd scale;
  const SparseMatrix scaled = unit_diagonal(K, scale);
  // The scaled K plus SHIFT·I: a free motion then has the pivot SHIFT instead
  // of a zero (or a rounding error of either sign) that would end the
  // factorisation; a motion that K resists does not notice it.
  constexpr double SHIFT = 1e-13;
  Eigen::SimplicialLDLT<SparseMatrix, Eigen::Lower, Eigen::AMDOrdering<int>> ldlt;
  ldlt.setShift(SHIFT);
  ldlt.compute(scaled);
  const Eigen::VectorXd& D = ldlt.vectorD();
  const auto& Pinv = ldlt.permutationPinv().indices();
  Eigen::Index k = 0;
  D.minCoeff(&k);
  Eigen::VectorXd y = Eigen::VectorXd::Unit(D.size(), k);
  ldlt.matrixU().solveInPlace(y);  // y = L⁻ᵀ e_k, in the fill order
  Eigen::Index moves_most = 0;
  y.cwiseAbs().maxCoeff(&moves_most);
  return Pinv(moves_most);
}

}  // namespace companion::frame_engine
