// A member as the engine computes with it: the flexible part between the
// ends of its rigid offsets, its axes and constants, and the transformation
// from its joints' global motion to its flexible ends' motion in member axes.
#pragma once
#include <vector>

#include "companion/frame_engine/beam_element.h"
#include "companion/frame_engine/member_loads.h"
#include "companion/frame_engine/structure.h"

namespace companion::frame_engine {

struct PreparedMember {
  int from = 0, to = 0;
  Eigen::Vector3d start, end;      // the flexible part's ends, global
  Eigen::Vector3d r_start, r_end;  // the rigid offsets, joint to flexible end
  Axes axes;
  BeamConstants constants;
  std::vector<int> released;  // member-axes positions freed by hinges
};

// Checks the members (joints defined, constants positive, a length and an
// orientation) and prepares them; throws StructureError naming the member.
std::vector<PreparedMember> prepare_members(const Structure& structure);

// G = T·D: member-axes motion of the flexible ends from the joints' global
// motion, u_local = G u_joints.
Mat12 member_transform(const PreparedMember& m);

// The condensed stiffness in member axes, and with fixed-end forces.
Mat12 member_stiffness(const PreparedMember& m);
Mat12 member_stiffness(const PreparedMember& m, Vec12& fixed_end);

// The loads of one case on every member, in member axes, with the
// self-weight ρ A g over each flexible length; throws StructureError for a
// load outside its member.
std::vector<MemberLoads> case_member_loads(const Structure& structure,
                                           const std::vector<PreparedMember>& members,
                                           const LoadCase& load_case);

}  // namespace companion::frame_engine
