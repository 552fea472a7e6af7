// Second-order analysis (P-Δ and P-δ): each load set solved with the
// geometric stiffness of its members' axial forces,
//   (K + Kg(N)) u = b,
// N taken from the previous solution (the first-order one to start), until
// the displacements change by less than SECOND_ORDER_TOLERANCE of
// themselves (in the energy measure of K's diagonal, so that translations
// and rotations compare). The sway of the joints (P-Δ) is in Kg; the bow of
// a member between its ends (P-δ) is in Kg as far as the member is cut into
// shorter ones, and in its second-order diagram (member_diagram.h). Results
// of second order do not superpose: every case and every combination is
// solved on its own.
#pragma once
#include <string>
#include <vector>

#include "companion/frame_engine/load_sets.h"

namespace companion::frame_engine {

inline constexpr double SECOND_ORDER_TOLERANCE = 1e-8;
inline constexpr int SECOND_ORDER_ITERATIONS = 50;

struct SecondOrderInput {
  const PreparedStructure& model;
  const SparseMatrix& K;  // lower triangle, checked (not a mechanism)
  SolverKind solver;
  const CaseSolutions& cases;
  int stations = 11;
};

// The load sets to second order from their first-order results; `kind`
// ("case", "combination") names them in refusals. Throws StructureError
// when the stiffness with the axial forces is not positive definite (the
// loads reach the elastic critical load) or the displacements still change
// by more than the tolerance after SECOND_ORDER_ITERATIONS solutions,
// saying by how much.
std::vector<LoadSetResult> second_order_sets(const SecondOrderInput& input, const std::vector<LoadSet>& sets,
                                             const std::vector<LoadSetResult>& first_order, const char* kind);

}  // namespace companion::frame_engine
