#include <algorithm>

#include "frame-model/results/frame_results.h"

namespace frame_model {
namespace {

bool supported(const MapJoint& joint) {
  return std::any_of(joint.dof.begin(), joint.dof.end(), [](int n) { return n == 0; });
}

// One end's forces (member axes) in global axes: force and moment triples.
std::pair<Vec3, Vec3> end_in_global(const MapMember& member, const Six& f) {
  return {v3::to_global(member.axes.row, {f[0], f[1], f[2]}),
          v3::to_global(member.axes.row, {f[3], f[4], f[5]})};
}

void add_to(Six& sum, const std::pair<Vec3, Vec3>& fm, double sign) {
  for (std::size_t c = 0; c < 3; ++c) {
    sum[c] += sign * fm.first[c];
    sum[c + 3] += sign * fm.second[c];
  }
}

}  // namespace

// Each member end carries the forces that its joint applies to it; so the
// joint receives their opposite, and joint equilibrium reads
//   P + R - Σ F_end = 0,  R = Σ F_end - P   (global, per component).
std::vector<Reaction> support_reactions(const ResultMap& map, const std::vector<MemberEndForces>& forces) {
  std::vector<Six> sum(map.joints.size(), Six{});
  for (std::size_t m = 0; m < map.members.size(); ++m) {
    const MapMember& member = map.members[m];
    add_to(sum[static_cast<std::size_t>(member.from)], end_in_global(member, forces[m].start), 1.0);
    add_to(sum[static_cast<std::size_t>(member.to)], end_in_global(member, forces[m].end), 1.0);
  }
  for (const MapJointLoad& load : map.joint_loads)
    add_to(sum[static_cast<std::size_t>(load.joint)], {load.F, load.M}, -1.0);
  std::vector<Reaction> out;
  for (std::size_t j = 0; j < map.joints.size(); ++j) {
    if (!supported(map.joints[j])) continue;
    Reaction r{static_cast<int>(j), {}};
    for (std::size_t c = 0; c < 6; ++c)
      if (map.joints[j].dof[c] == 0) r.value[c] = sum[j][c];
    out.push_back(r);
  }
  return out;
}

}  // namespace frame_model
