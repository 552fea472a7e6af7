// The deformed shape of a member: the cubic that its end displacements and
// rotations define (the shape of a member without member loads), with the
// axial displacement linear between the ends.
#pragma once
#include <array>
#include <vector>

#include "frame-model/axes.h"

namespace frame_model {

// Points of the deformed axis at `segments` + 1 equal steps from start to
// end, the displacements magnified by `scale`. `u` holds the member's twelve
// end displacements in global axes (ux uy uz rx ry rz at the start, then at
// the end), as its code numbers take them from the solution.
std::vector<Vec3> deflected_member(const Vec3& start, const Axes& axes, double length, const std::array<double, 12>& u,
                                   double scale, int segments);

}  // namespace frame_model
