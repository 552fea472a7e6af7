#include "companion/frame_engine/equilibrium.h"

#include <algorithm>

namespace companion::frame_engine {
namespace {

Eigen::Vector3d vec(const Vec3& a) { return {a[0], a[1], a[2]}; }

struct Sums {
  Eigen::Vector3d force = Eigen::Vector3d::Zero(), moment = Eigen::Vector3d::Zero();
  double reference = 0;
  double size = 1;
  // a force F at x and a moment M: ΣF += F, ΣM += x × F + M
  void add(const Eigen::Vector3d& x, const Eigen::Vector3d& F, const Eigen::Vector3d& M) {
    force += F;
    moment += x.cross(F) + M;
    reference = std::max({reference, F.norm(), M.norm() / size});
  }
};

// Where the load at ξ along a member's flexible length L acts: p0 + ξ c,
// with c = (p_end − p0) / L the chord per unit of that length; the unit axis
// x′ on the member as prepared, and on a displaced one the chord between its
// moved ends, over which its loads stretch or shrink with it.
Eigen::Vector3d chord_per_length(const PreparedMember& m) { return (m.end - m.start) / m.constants.L; }

// A stretch q(ξ) on a ≤ ξ ≤ b of a member from p0 along c (global): resultant
// ∫q and moment ∫ (p0 + ξ c) × q = p0 × ∫q + c × ∫ ξ q; the integrands are
// at most quadratic, so two-point Gauss-Legendre (±1/√3) is exact.
void add_stretch(Sums& sums, const PreparedMember& m, const StretchLoad& s) {
  const double half = (s.b - s.a) / 2, mid = (s.a + s.b) / 2;
  Eigen::Vector3d total = Eigen::Vector3d::Zero(), first = Eigen::Vector3d::Zero();
  for (double g : {-0.5773502691896257, 0.5773502691896257}) {
    const double xi = mid + half * g;
    const Eigen::Vector3d q = m.axes.transpose() * s.at(xi) * half;
    total += q;
    first += xi * q;
  }
  sums.add(m.start, total, chord_per_length(m).cross(first));
}

}  // namespace

double structure_size(const Structure& structure) {
  if (structure.joints.empty()) return 1.0;
  Eigen::Vector3d lo = vec(structure.joints.front().xyz), hi = lo;
  for (const Joint& j : structure.joints) {
    lo = lo.cwiseMin(vec(j.xyz));
    hi = hi.cwiseMax(vec(j.xyz));
  }
  const double size = (hi - lo).norm();
  return size > 0 ? size : 1.0;
}

Equilibrium equilibrium_of(const Structure& structure, const std::vector<PreparedMember>& members,
                           const std::vector<AppliedJointLoad>& joint_loads,
                           const std::vector<MemberLoads>& member_loads,
                           const std::vector<Reaction>& reactions) {
  Sums sums;
  sums.size = structure_size(structure);
  for (const AppliedJointLoad& p : joint_loads) sums.add(vec(structure.joints[p.joint].xyz), p.F, p.M);
  for (std::size_t i = 0; i < members.size(); ++i) {
    const PreparedMember& m = members[i];
    for (const StretchLoad& s : member_loads[i].stretches) add_stretch(sums, m, s);
    for (const ConcentratedLoad& p : member_loads[i].points) {
      const Eigen::Vector3d at = m.start + chord_per_length(m) * p.d;
      sums.add(at, m.axes.transpose() * p.F, m.axes.transpose() * p.M);
    }
  }
  for (const Reaction& r : reactions)
    sums.add(vec(structure.joints[r.joint].xyz), {r.value[0], r.value[1], r.value[2]},
             {r.value[3], r.value[4], r.value[5]});
  Equilibrium eq;
  for (int k = 0; k < 3; ++k) {
    eq.force[k] = sums.force(k);
    eq.moment[k] = sums.moment(k);
  }
  eq.reference = sums.reference;
  eq.size = sums.size;
  if (sums.reference > 0)
    eq.relative = std::max(sums.force.norm(), sums.moment.norm() / sums.size) / sums.reference;
  return eq;
}

}  // namespace companion::frame_engine
