#include "companion/frame_engine/mechanism.h"

#include <Eigen/SparseCholesky>

#include "companion/frame_engine/engine.h"
#include "companion/frame_engine/structure_error.h"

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

std::string unknown_name(const PreparedStructure& model, int unknown) {
  const auto [joint, component] = model.dofs.unknowns[unknown];
  return describe_component(model.structure, joint, component);
}

namespace {

// An unknown with no stiffness at all: no member, spring or support acts on it.
void refuse_unheld(const PreparedStructure& model, const SparseMatrix& K) {
  const Eigen::VectorXd diagonal = K.diagonal();
  for (int i = 0; i < diagonal.size(); ++i)
    if (!(diagonal(i) > 0))
      throw StructureError("the structure is a mechanism: nothing holds " + unknown_name(model, i) +
                           " (no member, spring or support acts on it)");
}

}  // namespace

Factorisation factorise_held(const PreparedStructure& model, const SparseMatrix& K, SparseSolver& solver) {
  refuse_unheld(model, K);
  const Factorisation f = solver.factorise(K);
  if (!f.positive_definite || f.pivot_ratio < MECHANISM_PIVOT)
    throw StructureError("the structure is a mechanism: " + unknown_name(model, weakest_motion(K)) +
                         " moves without resistance (support it, or stiffen or remove a hinge)");
  return f;
}

}  // namespace companion::frame_engine
