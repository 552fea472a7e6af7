// The deformed shape of a member: the cubic that its end displacements and
// rotations define, plus, under a uniform member load, the deflection of the
// member with both ends held (which has no end displacement or rotation of
// its own), with the axial displacement linear between the ends. A member
// hinged at both ends stays straight between its ends and sags like a
// simply supported span.
#pragma once
#include <array>
#include <vector>

#include "frame-model/model/axes.h"

namespace frame_model {

struct MemberBending {
  double EIy = 0, EIz = 0;  // bending stiffness in the x'z' and x'y' planes
  Vec3 q{};                 // uniform load per length in member axes
  bool hinged_both = false;
};

// Points of the deformed axis at `segments` + 1 equal steps from start to
// end, the displacements magnified by `scale`. `u` holds the member's twelve
// end displacements in global axes (ux uy uz rx ry rz at the start, then at
// the end), as its code numbers take them from the solution.
std::vector<Vec3> deflected_member(const Vec3& start, const Axes& axes, double length,
                                   const std::array<double, 12>& u, const MemberBending& bending,
                                   double scale, int segments);

}  // namespace frame_model
