// One prismatic Euler-Bernoulli space-frame member: its stiffness in member
// axes, the turn to global axes, the rigid links of end offsets, and the
// static condensation of hinged ends. Member end vectors have twelve
// entries, the start's u v w θx θy θz and then the end's (forces N Vy Vz T My
// Mz), in member axes unless said otherwise.
#pragma once
#include <Eigen/Dense>
#include <vector>

#include "companion/frame_engine/member_axes.h"
#include "companion/frame_engine/structure.h"

namespace companion::frame_engine {

using Mat12 = Eigen::Matrix<double, 12, 12>;
using Vec12 = Eigen::Matrix<double, 12, 1>;

struct BeamConstants {
  double E = 0, G = 0, A = 0, Jt = 0, Iy = 0, Iz = 0;
  double L = 0;  // flexible length
};

// k in member axes, bending in x'y' by v and θz = dv/dx, in x'z' by w and
// θy = -dw/dx.
Mat12 local_stiffness(const BeamConstants& c);

// T = diag(λ, λ, λ, λ): member-axes end vector = T · global end vector.
Mat12 rotation(const Axes& axes);

// D: the flexible ends' motion from the joints' motion through rigid links r
// (joint to flexible end): u_end = u_joint + θ_joint × r, θ_end = θ_joint.
// Forces go back by Dᵀ: F_joint = F_end, M_joint = M_end + r × F_end.
Mat12 offset_links(const Eigen::Vector3d& r_start, const Eigen::Vector3d& r_end);

// A condensation pivot below this share of its position's own stiffness is
// gone (a member hinged at both ends has no twist stiffness left for the
// second end).
inline constexpr double GONE_PIVOT = 1e-10;

// Member-axes positions of the rotations a release frees.
std::vector<int> released_positions(Release release);

// Static condensation of the released positions: each in turn, with pivot
// p = k(r, r),
//   k ← k − k(:, r) k(r, :) / p,   f ← f − k(:, r) f(r) / p,
// and row and column r cleared. A position whose stiffness is already gone
// (a member hinged at both ends has no twist stiffness left for the second
// end) is cleared without a pivot. f is a fixed-end force vector: after
// condensation it holds the forces of the member with those ends hinged.
void condense(Mat12& k, Vec12& f, const std::vector<int>& released);
void condense(Mat12& k, const std::vector<int>& released);

}  // namespace companion::frame_engine
