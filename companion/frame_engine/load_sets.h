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
  std::vector<std::vector<double>> joint_u;            // per case: 6 per joint, global
  std::vector<std::vector<MemberLoads>> member_loads;  // per case, per member, member axes
};

// The structure with its members prepared and its unknowns numbered.
struct PreparedStructure {
  const Structure& structure;
  std::vector<PreparedMember> members;
  std::vector<const Support*> supports;  // by joint
  DofMap dofs;
};

// Results of every load set: displacements, member end forces, diagrams and
// stations, reactions, equilibrium.
std::vector<LoadSetResult> solve_load_sets(const PreparedStructure& model, const CaseSolutions& cases,
                                           const std::vector<LoadSet>& sets, int stations);

}  // namespace companion::frame_engine
