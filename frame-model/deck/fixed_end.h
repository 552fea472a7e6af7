// Member loads: a uniform load per length over the whole member, held by
// fixed ends. The deck carries the equivalent joint loads; the fixed-end
// forces are what must be added back to the solver's end forces.
#pragma once
#include <array>

#include "frame-model/model/axes.h"
#include "frame-model/model/model.h"

namespace frame_model {

// The load per length in member axes (a global w is turned by the axes).
Vec3 local_load(const MemberLoad& load, const Axes& axes);

// The forces that the fixed ends apply to the loaded member, in member axes,
// in the order and sign of the solver's end forces (start N Vy Vz T My Mz,
// then the end). With q = (qx, qy, qz) and length l:
//   N  = -qx l/2 at both ends,  Vy = -qy l/2,  Vz = -qz l/2,
//   Mz = -qy l^2/12 at the start and +qy l^2/12 at the end,
//   My = +qz l^2/12 at the start and -qz l^2/12 at the end.
// A member hinged at both ends carries no end moments: the shears stay
// -q l/2 and both moments are 0 (a simply supported span).
std::array<double, 12> fixed_end_forces(const Vec3& q, double l, bool hinged_both);

// Joint loads equivalent to the member load, in global axes and the
// code-position order: -T^T times the fixed-end forces.
std::array<double, 12> equivalent_joint_loads(const std::array<double, 12>& fixed_end, const Axes& axes);

}  // namespace frame_model
