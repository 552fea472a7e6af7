// A buckling or vibration mode as the static results show a solution: the
// joints' displacements and, along each member, its deflection from the
// chord at the stations (member_diagram.h), with the end forces the mode's
// motion takes (the members' stiffness times it). Inside a member the mode
// is the shape its stiffness gives to the end motion: the Hermite cubics,
// or the hinged member's shapes with no moment at its hinges.
#pragma once
#include <Eigen/Dense>
#include <vector>

#include "companion/frame_engine/load_sets.h"

namespace companion::frame_engine {

struct ModeShape {
  std::vector<Six> joint_u;  // per joint, global; held and idle components 0
  std::vector<MemberResult> members;
};

// The shape of φ (one value per unknown) scaled so that its largest joint
// translation is +1 (its largest rotation, where no joint translates).
ModeShape mode_shape(const PreparedStructure& model, const Eigen::VectorXd& phi, int stations);

}  // namespace companion::frame_engine
