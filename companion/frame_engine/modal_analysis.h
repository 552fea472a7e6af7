// What buckling and vibration share: their options, the report of the
// eigen-solver with its Sturm check, and the stiffness factorised once for
// both the solver's shift and its steps.
#pragma once
#include <optional>

#include "companion/frame_engine/eigen_solver.h"
#include "companion/frame_engine/load_sets.h"
#include "companion/frame_engine/mode_shape.h"

namespace companion::frame_engine {

struct ModeOptions {
  int modes = 1;
  int stations = 11;  // along each member in the mode shapes; 0: none
  std::optional<SolverKind> solver;
  std::optional<EigenMethod> method;
};

struct EigenReport {
  int unknowns = 0;
  SolverKind solver = SolverKind::simplicial_ldlt;
  EigenMethod method = EigenMethod::dense;
  int sturm_count = 0;     // eigenvalues below sturm_shift
  double sturm_shift = 0;  // ω² (vibration) or the load factor (buckling)
};

// Throws StructureError unless 1 ≤ modes ≤ unknowns.
void check_mode_count(int modes, int unknowns);

// K of the model, factorised into `solver` (mechanisms refused as by solve()).
SparseMatrix held_stiffness(const PreparedStructure& model, SparseSolver& solver);

EigenReport eigen_report(const EigenPairs& pairs, const SparseSolver& solver, int unknowns);

// Equal eigenvalues (EQUAL_EIGENVALUES, eigen_solver.h) share a space of
// modes, of which the solver returns any K-orthonormal basis: a square
// column's two sway modes come out as two diagonal sways. Each such group is
// turned within its space so that its first mode takes all the group's share
// of directions.col(0) (through φᵀ d, d one column of `directions`, one value
// per unknown), the next all of directions.col(1) that is left, and so on:
// the sway along X, then along Y. The basis stays K-orthonormal.
void align_equal_modes(EigenPairs& pairs, const Eigen::MatrixXd& directions);

// The lowest `count` of the pairs.
void keep_lowest(EigenPairs& pairs, int count);

// 1 on every unknown translation along X (column 0), Y and Z: the directions
// a buckling mode's sway is measured by.
Eigen::MatrixXd translation_directions(const DofMap& dofs);

}  // namespace companion::frame_engine
