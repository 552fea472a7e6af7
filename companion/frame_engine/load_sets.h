// Cases and combinations alike are load sets: weighted sums of the cases
// (a case is itself with weight 1). Everything linear adds with the weights:
// the displacements solved for each case, the member loads and with them the
// fixed-end forces and diagrams; so one factorisation serves them all.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "companion/frame_engine/dof_map.h"
#include "companion/frame_engine/results.h"

namespace companion::frame_engine {

struct LoadSet {
  std::string name;
  std::vector<std::pair<int, double>> weights;  // (case, factor)
};

// What the cases give, for the load sets to combine.
struct CaseSolutions {
  Eigen::MatrixXd rhs;                       // per case (column): the right-hand side of the unknowns
  std::vector<std::vector<double>> joint_u;  // per case: 6 per joint, global
  std::vector<std::vector<MemberLoads>> member_loads;  // per case, per member, member axes
};

// The structure with its members prepared and its unknowns numbered.
struct PreparedStructure {
  const Structure& structure;
  std::vector<PreparedMember> members;
  std::vector<const Support*> supports;  // by joint
  DofMap dofs;
};

// Members prepared and checked, supports by joint, unknowns numbered; throws
// StructureError for a member or support that is not well defined.
PreparedStructure prepare_structure(const Structure& structure);

// Results of every load set: displacements, member end forces, diagrams and
// stations, reactions, equilibrium.
std::vector<LoadSetResult> solve_load_sets(const PreparedStructure& model, const CaseSolutions& cases,
                                           const std::vector<LoadSet>& sets, int stations);

// One load set solved to second order, from its joints' displacements (6 per
// joint) and each member's mean axial force: end forces (k + kg(N)) G u plus
// the fixed-end forces, second-order diagrams (member_diagram.h), reactions,
// and the equilibrium taken about the displaced joints and members.
LoadSetResult second_order_result(const PreparedStructure& model, const CaseSolutions& cases,
                                  const LoadSet& set, std::vector<Six> joint_u,
                                  const std::vector<double>& axial, int stations);

// Each member's mean axial force (member_matrices.h) under the joints'
// displacements u (6 per joint) and the load set's member loads: half of
// N_end − N_start of k G u + f_fixed-end (the geometric stiffness has no
// axial share).
std::vector<double> mean_axial_of(const PreparedStructure& model, const CaseSolutions& cases,
                                  const LoadSet& set, const std::vector<Six>& joint_u);

// u = Σ w_c u_c of a load set, 6 per joint.
std::vector<Six> combined_displacements(const CaseSolutions& cases, const LoadSet& set, std::size_t joints);

}  // namespace companion::frame_engine
