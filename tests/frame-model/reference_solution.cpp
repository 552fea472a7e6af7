#include "tests/frame-model/reference_solution.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace reference {
namespace {

using Eigen::Matrix;
using Eigen::Vector3d;
using frame_model::Member;
using frame_model::Model;
using Mat12 = Matrix<double, 12, 12>;
using Vec12 = Matrix<double, 12, 1>;

Vector3d vec(const std::array<double, 3>& a) { return {a[0], a[1], a[2]}; }

Vector3d joint_point(const Model& model, int joint) { return vec(model.joints[joint].xyz); }

// Local stiffness of a prismatic space-frame member: axial, torsion, bending
// in x'y' (v, theta_z = dv/dx) and in x'z' (w, theta_y = -dw/dx).
Mat12 local_stiffness(double E, double G, double A, double Jt, double Iy, double Iz, double l) {
  Mat12 k = Mat12::Zero();
  auto add = [&k](int i, int j, double v) {
    k(i, j) += v;
    if (i != j) k(j, i) += v;
  };
  const double a = E * A / l, t = G * Jt / l;
  add(0, 0, a), add(6, 6, a), add(0, 6, -a);
  add(3, 3, t), add(9, 9, t), add(3, 9, -t);
  // x'y' plane: dofs v1 (1), tz1 (5), v2 (7), tz2 (11); the Hermite beam matrix
  // EI/l^3 [12, 6l, -12, 6l; 6l, 4l^2, -6l, 2l^2; -12, -6l, 12, -6l; 6l, 2l^2, -6l, 4l^2]
  const double z = E * Iz / (l * l * l);
  const int vz[4] = {1, 5, 7, 11};
  const double beam[4][4] = {{12, 6 * l, -12, 6 * l},
                             {6 * l, 4 * l * l, -6 * l, 2 * l * l},
                             {-12, -6 * l, 12, -6 * l},
                             {6 * l, 2 * l * l, -6 * l, 4 * l * l}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) k(vz[i], vz[j]) += z * beam[i][j];
  // x'z' plane: dofs w1 (2), ty1 (4), w2 (8), ty2 (10), with theta_y = -dw/dx:
  // the same matrix with the rotation rows and columns negated.
  const double y = E * Iy / (l * l * l);
  const int wy[4] = {2, 4, 8, 10};
  const double sign[4] = {1, -1, 1, -1};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) k(wy[i], wy[j]) += y * beam[i][j] * sign[i] * sign[j];
  return k;
}

// Consistent loads of a uniform load q (member axes) on a fixed-fixed span:
// integral of N^T q over the length with the Hermite shape functions,
// N = [1-3s^2+2s^3, l(s-2s^2+s^3), 3s^2-2s^3, l(-s^2+s^3)], so
// v: ql/2, ql^2/12, ql/2, -ql^2/12; for w the rotations change sign.
Vec12 consistent_loads(const Vector3d& q, double l) {
  Vec12 f = Vec12::Zero();
  f(0) = f(6) = q(0) * l / 2;
  f(1) = f(7) = q(1) * l / 2;
  f(5) = q(1) * l * l / 12, f(11) = -q(1) * l * l / 12;
  f(2) = f(8) = q(2) * l / 2;
  f(4) = -q(2) * l * l / 12, f(10) = q(2) * l * l / 12;
  return f;
}

// Static condensation of the released rotations: k* = k_aa - k_ab k_bb^+ k_ba,
// f* = f_a - k_ab k_bb^+ f_b, written back into the full 12 x 12 form with the
// released rows zero. The pseudo-inverse covers a member hinged at both ends,
// whose twist about x' is then free (it carries no torque).
void condense(Mat12& k, Vec12& f, const std::vector<int>& released) {
  if (released.empty()) return;
  std::vector<int> kept;
  for (int i = 0; i < 12; ++i)
    if (std::find(released.begin(), released.end(), i) == released.end()) kept.push_back(i);
  const int nb = static_cast<int>(released.size()), na = static_cast<int>(kept.size());
  Eigen::MatrixXd kaa(na, na), kab(na, nb), kbb(nb, nb);
  Eigen::VectorXd fa(na), fb(nb);
  for (int i = 0; i < na; ++i) {
    fa(i) = f(kept[i]);
    for (int j = 0; j < na; ++j) kaa(i, j) = k(kept[i], kept[j]);
    for (int j = 0; j < nb; ++j) kab(i, j) = k(kept[i], released[j]);
  }
  for (int i = 0; i < nb; ++i) {
    fb(i) = f(released[i]);
    for (int j = 0; j < nb; ++j) kbb(i, j) = k(released[i], released[j]);
  }
  const Eigen::MatrixXd kbb_plus = kbb.completeOrthogonalDecomposition().pseudoInverse();
  const Eigen::MatrixXd kc = kaa - kab * kbb_plus * kab.transpose();
  const Eigen::VectorXd fc = fa - kab * kbb_plus * fb;
  k.setZero();
  f.setZero();
  for (int i = 0; i < na; ++i) {
    f(kept[i]) = fc(i);
    for (int j = 0; j < na; ++j) k(kept[i], kept[j]) = kc(i, j);
  }
}

}  // namespace

std::array<std::array<double, 3>, 3> axes(const Model& model, const Member& member) {
  const Vector3d x = (joint_point(model, member.to) - joint_point(model, member.from)).normalized();
  Vector3d y;
  if (member.towards) {
    const Vector3d v = vec(*member.towards) - joint_point(model, member.from);
    y = (v - v.dot(x) * x).normalized();
  } else {
    const Vector3d Z(0, 0, 1);
    y = Z.cross(x).norm() > 1e-9 ? Vector3d(Z.cross(x).normalized()) : Vector3d(1, 0, 0);
    // Rodrigues: rotating by r about the unit axis x gives
    // y cos r + (x cross y) sin r + x (x . y)(1 - cos r)
    const double r = member.roll * std::numbers::pi / 180.0;
    y = y * std::cos(r) + x.cross(y) * std::sin(r) + x * x.dot(y) * (1 - std::cos(r));
  }
  const Vector3d z = x.cross(y);
  return {{{x(0), x(1), x(2)}, {y(0), y(1), y(2)}, {z(0), z(1), z(2)}}};
}

std::vector<std::array<double, 6>> solve(const Model& model, const frame_model::LoadCase& load_case) {
  const int n = 6 * static_cast<int>(model.joints.size());
  Eigen::MatrixXd K = Eigen::MatrixXd::Zero(n, n);
  Eigen::VectorXd P = Eigen::VectorXd::Zero(n);
  for (const auto& load : load_case.loads)
    for (int c = 0; c < 3; ++c) {
      P(6 * load.joint + c) += load.F[c];
      P(6 * load.joint + 3 + c) += load.M[c];
    }
  for (std::size_t m = 0; m < model.members.size(); ++m) {
    const Member& member = model.members[m];
    const auto& section = model.sections[member.section];
    const auto& material = model.materials[member.material];
    const double l = (joint_point(model, member.to) - joint_point(model, member.from)).norm();
    const auto ax = axes(model, member);
    Eigen::Matrix3d lambda;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) lambda(r, c) = ax[r][c];
    Mat12 T = Mat12::Zero();
    for (int b = 0; b < 4; ++b) T.block<3, 3>(3 * b, 3 * b) = lambda;
    Mat12 k = local_stiffness(material.E, material.G, section.A, section.Jt, section.Iy, section.Iz, l);
    Vec12 f = Vec12::Zero();
    for (const auto& load : load_case.member_loads)
      if (load.member == static_cast<int>(m))
        f += consistent_loads(load.local ? vec(load.w) : Vector3d(lambda * vec(load.w)), l);
    std::vector<int> released;
    using frame_model::Release;
    if (member.release == Release::start || member.release == Release::both)
      released.insert(released.end(), {3, 4, 5});
    if (member.release == Release::end || member.release == Release::both)
      released.insert(released.end(), {9, 10, 11});
    condense(k, f, released);
    const Mat12 Kg = T.transpose() * k * T;
    const Vec12 fg = T.transpose() * f;
    int dof[12];
    for (int i = 0; i < 6; ++i) dof[i] = 6 * member.from + i, dof[6 + i] = 6 * member.to + i;
    for (int i = 0; i < 12; ++i) {
      P(dof[i]) += fg(i);
      for (int j = 0; j < 12; ++j) K(dof[i], dof[j]) += Kg(i, j);
    }
  }
  // Free: not supported and with some stiffness (a joint where every member
  // is hinged has none in its rotations).
  std::vector<int> free;
  for (int i = 0; i < n; ++i) {
    bool held = std::fabs(K(i, i)) < 1e-12 * K.diagonal().cwiseAbs().maxCoeff();
    for (const auto& support : model.supports)
      if (6 * support.joint <= i && i < 6 * support.joint + 6 && support.fixed[i % 6]) held = true;
    if (!held) free.push_back(i);
  }
  const int nf = static_cast<int>(free.size());
  Eigen::MatrixXd Kf(nf, nf);
  Eigen::VectorXd Pf(nf);
  for (int i = 0; i < nf; ++i) {
    Pf(i) = P(free[i]);
    for (int j = 0; j < nf; ++j) Kf(i, j) = K(free[i], free[j]);
  }
  const Eigen::VectorXd u = Kf.fullPivLu().solve(Pf);
  std::vector<std::array<double, 6>> result(model.joints.size(), std::array<double, 6>{});
  for (int i = 0; i < nf; ++i) result[free[i] / 6][free[i] % 6] = u(i);
  return result;
}

}  // namespace reference
