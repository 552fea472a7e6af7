// The loads on one member in member axes, as the fixed-end forces and the
// diagrams along the member take them: loads per length varying linearly
// over a stretch, and point forces and moments.
#pragma once
#include <Eigen/Dense>
#include <vector>

namespace companion::frame_engine {

// q(x) = q_a + (q_b − q_a)(x − a)/(b − a) on a ≤ x ≤ b, force per length.
struct StretchLoad {
  double a = 0, b = 0;
  Eigen::Vector3d q_a = Eigen::Vector3d::Zero(), q_b = Eigen::Vector3d::Zero();
  Eigen::Vector3d at(double x) const { return q_a + (q_b - q_a) * ((x - a) / (b - a)); }
};

struct ConcentratedLoad {
  double d = 0;
  Eigen::Vector3d F = Eigen::Vector3d::Zero(), M = Eigen::Vector3d::Zero();
};

struct MemberLoads {
  std::vector<StretchLoad> stretches;
  std::vector<ConcentratedLoad> points;
  bool empty() const { return stretches.empty() && points.empty(); }
  // Adds another member's loads times a factor (a combination of cases).
  void add(const MemberLoads& other, double factor);
};

}  // namespace companion::frame_engine
