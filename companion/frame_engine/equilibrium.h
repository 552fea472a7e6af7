// The equilibrium of a solved load set, summed from the loads as given (not
// from the fixed-end forces) and the reactions.
#pragma once
#include <vector>

#include "companion/frame_engine/prepared_member.h"
#include "companion/frame_engine/results.h"

namespace companion::frame_engine {

struct AppliedJointLoad {
  int joint = 0;
  Eigen::Vector3d F, M;
};

// The extent of the joints (the diagonal of their bounding box; 1 if none).
double structure_size(const Structure& structure);

Equilibrium equilibrium_of(const Structure& structure, const std::vector<PreparedMember>& members,
                           const std::vector<AppliedJointLoad>& joint_loads,
                           const std::vector<MemberLoads>& member_loads,
                           const std::vector<Reaction>& reactions);

}  // namespace companion::frame_engine
