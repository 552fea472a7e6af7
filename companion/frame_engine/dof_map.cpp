/*
 * Sorts every joint component into unknown, held or idle and numbers the unknowns without gaps.
 * supports_by_joint comes first: it checks the supports, and number_dofs indexes its result by
 * joint. The member list decides, through turned_joints, whether a joint's rotations can be
 * unknowns without a spring.
 */
#include "companion/frame_engine/dof_map.h"

#include <algorithm>
#include <cmath>

#include "companion/frame_engine/structure_error.h"

namespace companion::frame_engine {
namespace {

bool hinged_at(Release release, bool at_start) {
  return release == Release::both || release == (at_start ? Release::start : Release::end);
}

// A member turns with its joint at an end that is not hinged, or that sits
// on a rigid offset (turning the joint moves the flexible end).
std::vector<bool> turned_joints(const Structure& s, const std::vector<PreparedMember>& members) {
  // Releases come from the structure and offsets from the prepared members, so both lists must be
  // in the same order.
  std::vector<bool> turned(s.joints.size(), false);
  for (std::size_t i = 0; i < members.size(); ++i) {
    const Release release = s.members[i].release;
    if (!hinged_at(release, true) || members[i].r_start.squaredNorm() > 0) turned[members[i].from] = true;
    if (!hinged_at(release, false) || members[i].r_end.squaredNorm() > 0) turned[members[i].to] = true;
  }
  return turned;
}

}  // namespace

// The pointers refer to elements of structure.supports, so the structure must outlive them.
std::vector<const Support*> supports_by_joint(const Structure& structure) {
  std::vector<const Support*> by_joint(structure.joints.size(), nullptr);
  for (const Support& support : structure.supports) {
    if (support.joint < 0 || support.joint >= static_cast<int>(structure.joints.size()))
      throw StructureError("a support of a joint that is not defined");
    const std::string item = "support \"" + structure.joints[support.joint].name + "\"";
    if (by_joint[support.joint]) throw StructureError(item + ": the joint has a support already");
    // The negated test also refuses NaN, and isfinite refuses infinity; a rigid hold is stated by
    // fixed instead.
    for (int c = 0; c < 6; ++c)
      if (!(support.spring[c] >= 0.0) || !std::isfinite(support.spring[c]))
        throw StructureError(item + ": the spring " + COMPONENT_NAMES[c] + " must not be negative");
    by_joint[support.joint] = &support;
  }
  return by_joint;
}

DofMap number_dofs(const Structure& structure, const std::vector<PreparedMember>& members,
                   const std::vector<const Support*>& supports) {
  const std::vector<bool> turned = turned_joints(structure, members);
  DofMap map;
  map.equation.assign(6 * structure.joints.size(), HELD);
  for (int j = 0; j < static_cast<int>(structure.joints.size()); ++j) {
    const Support* support = supports[j];
    for (int c = 0; c < 6; ++c) {
      // Fixed wins over a spring on the same component, which keeps its initial HELD.
      if (support && support->fixed[c]) continue;
      const bool sprung = support && support->spring[c] > 0;
      if (c >= rx && !turned[j] && !sprung) {
        map.equation[6 * j + c] = IDLE;
        continue;
      }
      // count() is read before the pair is appended, so the number is that pair's position in
      // unknowns. With joint 0 fully fixed and joint 1 free and turned, positions 6 to 11 get 0 to
      // 5.
      map.equation[6 * j + c] = map.count();
      map.unknowns.emplace_back(j, c);
    }
  }
  return map;
}

std::string describe_component(const Structure& structure, int joint, int component) {
  return "joint \"" + structure.joints[joint].name + "\" " + COMPONENT_NAMES[component];
}

}  // namespace companion::frame_engine
