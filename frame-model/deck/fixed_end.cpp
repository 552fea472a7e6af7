/*
 * Turns a uniform member load into joint loads in three steps: local_load gives it in member axes,
 * fixed_end_forces finds the end forces there, and equivalent_joint_loads reverses these and turns
 * them to global axes.
 */
#include "frame-model/deck/fixed_end.h"

namespace frame_model {

Vec3 local_load(const MemberLoad& load, const Axes& axes) {
  if (load.local) return load.w;
  Vec3 q{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) q[r] += axes.row[r][c] * load.w[c];
  return q;
}

std::array<double, 12> fixed_end_forces(const Vec3& q, double l, bool hinged_both) {
  // With q = (0, -6, 0) and l = 2, shear_y is 6 at both ends and moment_z is 2, entered as 2 at
  // the start and -2 at the end.
  const double shear_x = -q[0] * l / 2, shear_y = -q[1] * l / 2, shear_z = -q[2] * l / 2;
  const double moment_y = hinged_both ? 0.0 : q[2] * l * l / 12;
  const double moment_z = hinged_both ? 0.0 : -q[1] * l * l / 12;
  return {shear_x, shear_y, shear_z, 0.0, moment_y,  moment_z,
          shear_x, shear_y, shear_z, 0.0, -moment_y, -moment_z};
}

std::array<double, 12> equivalent_joint_loads(const std::array<double, 12>& fixed_end, const Axes& axes) {
  // global triple = -lambda^T local triple
  std::array<double, 12> loads{};
  for (int t = 0; t < 12; t += 3)
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r) loads[t + c] -= axes.row[r][c] * fixed_end[t + r];
  return loads;
}

}  // namespace frame_model
