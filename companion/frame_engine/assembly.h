// Assembly: the global stiffness of the unknowns from every member's
// condensed stiffness turned to its joints, K = Σ Gᵀ k G, with the support
// springs on the diagonal; and one right-hand side per load case,
//   b = P − Σ Gᵀ f_fixed-end − K_fs u_s
// (joint loads, the members' loads through their fixed-end forces, and the
// prescribed displacements u_s of settled supports moved to the right).
#pragma once
#include <functional>
#include <vector>

#include "companion/frame_engine/dof_map.h"
#include "companion/frame_engine/sparse_solver.h"

namespace companion::frame_engine {

// The twelve joint components a member connects, as positions 6·joint + c.
std::array<int, 12> member_components(const PreparedMember& m);

// The lower triangle of Σ Gᵀ m_e G over the members, m_e = member_matrix(e) in
// member axes (the condensed stiffness here; a geometric stiffness or a mass
// matrix of a member goes through the same turn and sum).
SparseMatrix assemble_members(const std::vector<PreparedMember>& members, const DofMap& dofs,
                              const std::function<Mat12(std::size_t)>& member_matrix);

// The lower triangle of K: the members' stiffness and the springs.
SparseMatrix assemble_stiffness(const std::vector<PreparedMember>& members, const DofMap& dofs,
                                const std::vector<const Support*>& supports);

// Per joint component (6·joint + c): the settlement of a case, 0 elsewhere.
// Throws StructureError for a settlement of a component no support fixes.
std::vector<double> prescribed_displacements(const Structure& structure, const DofMap& dofs,
                                             const LoadCase& load_case);

// The right-hand side of one case. Throws StructureError for a joint load on
// an idle rotation (nothing holds it).
Eigen::VectorXd case_right_hand_side(const Structure& structure, const std::vector<PreparedMember>& members,
                                     const DofMap& dofs, const LoadCase& load_case,
                                     const std::vector<MemberLoads>& member_loads,
                                     const std::vector<double>& prescribed);

}  // namespace companion::frame_engine
