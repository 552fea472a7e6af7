#include "frame-model/solve/second_order_allowance.h"

#include <algorithm>
#include <cmath>

namespace frame_model {
namespace {

// The translation of a flexible end at r from its joint: t + θ × r.
Eigen::Vector3d carried(const engine::Six& u, const Eigen::Vector3d& r) {
  const Eigen::Vector3d t(u[0], u[1], u[2]), theta(u[3], u[4], u[5]);
  return t + theta.cross(r);
}

double shear(const engine::Six& f) { return std::hypot(f[engine::Vy], f[engine::Vz]); }

}  // namespace

double second_order_moment_allowance(const StationSource& stations, const engine::LoadSetResult& set) {
  double allowance = 0;
  for (std::size_t m = 0; m < set.members.size(); ++m) {
    const engine::PreparedMember& pm = stations.member(m);
    const Eigen::Vector3d d =
        carried(set.joint_u[pm.to], pm.r_end) - carried(set.joint_u[pm.from], pm.r_start);
    const Eigen::Vector3d e = pm.axes.row(0).transpose();
    const double L = pm.constants.L, elongation = e.dot(d);
    const double theta = (d - e * elongation).norm() / L;  // the chord's turn
    const engine::EndForces& f = set.members[m].ends;
    const double V = std::max(shear(f.start), shear(f.end)),
                 N = std::abs(f.end[engine::N] - f.start[engine::N]) / 2;
    // |V| |ΔL| + |N| θ² L / 2
    allowance += V * std::abs(elongation) + N * theta * theta * L / 2;
  }
  return allowance;
}

}  // namespace frame_model
