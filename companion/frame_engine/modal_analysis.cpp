/*
 * Prepares and tidies an eigenvalue analysis: checks the number of modes asked, factorises the
 * stiffness, and puts the solver's pairs into a settled form. The pairs must come in ascending
 * order of value, since both the grouping of equal values and the cut to the lowest rely on it. A
 * group cut short has lost part of its space, so align_equal_modes belongs before keep_lowest. The
 * directions it turns by hold one row per unknown, as translation_directions builds them.
 */
#include "companion/frame_engine/modal_analysis.h"

#include <algorithm>
#include <cmath>

#include "companion/frame_engine/assembly.h"
#include "companion/frame_engine/mechanism.h"
#include "companion/frame_engine/structure_error.h"

namespace companion::frame_engine {

void check_mode_count(int modes, int unknowns) {
  if (unknowns == 0) throw StructureError("nothing moves: every joint component is held");
  if (modes < 1) throw StructureError("the number of modes must be at least 1, not " + std::to_string(modes));
  if (modes > unknowns)
    throw StructureError(std::to_string(modes) + " modes asked, but the structure has only " +
                         std::to_string(unknowns) + " unknowns");
}

SparseMatrix held_stiffness(const PreparedStructure& model, SparseSolver& solver) {
  SparseMatrix K = assemble_stiffness(model.members, model.dofs, model.supports);
  factorise_held(model, K, solver);
  return K;
}

EigenReport eigen_report(const EigenPairs& pairs, const SparseSolver& solver, int unknowns) {
  return {unknowns, solver.kind(), pairs.method, pairs.sturm_count, pairs.sturm_shift};
}

void keep_lowest(EigenPairs& pairs, int count) {
  if (static_cast<int>(pairs.values.size()) <= count) return;
  pairs.values.resize(count);
  pairs.vectors.conservativeResize(Eigen::NoChange, count);
}

Eigen::MatrixXd translation_directions(const DofMap& dofs) {
  Eigen::MatrixXd r = Eigen::MatrixXd::Zero(dofs.count(), 3);
  // The component number of an unknown serves as its column, so rotations, numbered above uz,
  // leave their rows zero.
  for (int i = 0; i < dofs.count(); ++i)
    if (const int c = dofs.unknowns[i].second; c <= uz) r(i, c) = 1.0;
  return r;
}

namespace {

// An orthonormal c×c basis whose first columns follow the columns of G in
// turn (Gram-Schmidt; a column already spanned is passed over), completed by
// the unit vectors.
Eigen::MatrixXd following_basis(const Eigen::MatrixXd& G) {
  const Eigen::Index c = G.rows();
  Eigen::MatrixXd candidates(c, G.cols() + c);
  candidates << G, Eigen::MatrixXd::Identity(c, c);
  const double size = G.norm();
  Eigen::MatrixXd basis(c, c);
  Eigen::Index kept = 0;
  for (Eigen::Index j = 0; j < candidates.cols() && kept < c; ++j) {
    Eigen::VectorXd v = candidates.col(j);
    // The second pass removes what rounding left of the earlier columns after the first.
    for (int pass = 0; pass < 2; ++pass) v -= basis.leftCols(kept) * (basis.leftCols(kept).transpose() * v);
    const double scale = j < G.cols() ? size : 1.0;  // G's columns against G, unit vectors against 1
    // With columns (3, 4) and (6, 8) in G, the first gives (0.6, 0.8), the second shrinks to
    // nothing and is passed over, and the unit vector (1, 0) leaves (0.64, −0.48), kept as (0.8,
    // −0.6). The test against 0 drops the columns of a G that is all zero.
    if (v.norm() > 1e-8 * scale && v.norm() > 0) basis.col(kept++) = v.normalized();
  }
  return basis;
}

}  // namespace

void align_equal_modes(EigenPairs& pairs, const Eigen::MatrixXd& directions) {
  const std::size_t n = pairs.values.size();
  for (std::size_t a = 0; a < n;) {
    // Values are compared with the group's first, not with their neighbour, so a slow drift cannot
    // chain distant values into one group.
    std::size_t b = a + 1;
    while (b < n && pairs.values[b] - pairs.values[a] <= EQUAL_EIGENVALUES * std::abs(pairs.values[a])) ++b;
    if (b - a > 1) {
      const auto group =
          pairs.vectors.middleCols(static_cast<Eigen::Index>(a), static_cast<Eigen::Index>(b - a));
      // group is a view of the columns overwritten next, so the product goes into a matrix of its
      // own first.
      const Eigen::MatrixXd turned = group * following_basis(group.transpose() * directions);
      pairs.vectors.middleCols(static_cast<Eigen::Index>(a), static_cast<Eigen::Index>(b - a)) = turned;
    }
    a = b;
  }
}

}  // namespace companion::frame_engine
