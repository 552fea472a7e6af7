// Which joint components are unknowns. Six per joint, numbered joint by joint
// in the structure's order (the solver orders them for fill itself). A
// component fixed by a support is held. A joint's rotations are idle when no
// member turns with it and no spring or support holds them: every member
// there is hinged at that end without an offset, so nothing resists or
// follows them; they are not unknowns and report 0.
#pragma once
#include <utility>
#include <vector>

#include "companion/frame_engine/prepared_member.h"
#include "companion/frame_engine/structure.h"

namespace companion::frame_engine {

inline constexpr int HELD = -1;
inline constexpr int IDLE = -2;

struct DofMap {
  std::vector<int> equation;                  // 6 per joint: the unknown's number, HELD or IDLE
  std::vector<std::pair<int, int>> unknowns;  // number → (joint, component)
  int count() const { return static_cast<int>(unknowns.size()); }
  int at(int joint, int component) const { return equation[6 * joint + component]; }
};

// The support of each joint, by joint position (none: nullptr). Throws
// StructureError for a support of an undefined joint, a second support of one
// joint, or a spring that is negative.
std::vector<const Support*> supports_by_joint(const Structure& structure);

DofMap number_dofs(const Structure& structure, const std::vector<PreparedMember>& members,
                   const std::vector<const Support*>& supports);

// "joint \"B\" uz"
std::string describe_component(const Structure& structure, int joint, int component);

}  // namespace companion::frame_engine
