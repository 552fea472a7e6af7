// Rod stiffness in double precision, for the mechanism test: the same rod as
// the frame solver's (local matrix of a prismatic space-frame member, turned
// to global axes by the direction cosines), assembled into a full matrix.
#pragma once
#include <array>
#include <vector>

namespace frame_model {

struct RodData {
  double E = 0, A = 0, G = 0, L = 0;
  double Jt = 0, Iy = 0, Iz = 0;
  std::array<double, 9> lambda{};  // rows x', y', z' in global components
  std::array<int, 12> codes{};     // 0 = held; otherwise 1 .. NEQ
};

// A full symmetric matrix of order n, row-major.
struct DenseMatrix {
  int n = 0;
  std::vector<double> a;
  explicit DenseMatrix(int order) : n(order), a(static_cast<std::size_t>(order) * order, 0.0) {}
  double& operator()(int i, int j) { return a[static_cast<std::size_t>(i) * n + j]; }
  double operator()(int i, int j) const { return a[static_cast<std::size_t>(i) * n + j]; }
};

// K = T^T k T, 12 x 12, in the code-position order (start X Y Z, rX rY rZ, end ...).
std::array<double, 144> rod_global_stiffness(const RodData& rod);

// The global stiffness of unknowns 1 .. NEQ (row/column n-1 for unknown n);
// code numbers outside 1 .. NEQ are left out.
DenseMatrix assemble_stiffness(const std::vector<RodData>& rods, int NEQ);

}  // namespace frame_model
