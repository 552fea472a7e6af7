#include "companion/frame_engine/fixed_end.h"

#include <array>
#include <cmath>

namespace companion::frame_engine {
namespace {

struct Shape {
  double L1, L2;              // axial and twist
  double H1, H2, H3, H4;      // bending
  double dH1, dH2, dH3, dH4;  // d/dx of the bending ones
};

Shape shape_at(double x, double L) {
  const double s = x / L, s2 = s * s, s3 = s2 * s;
  return {1 - s,
          s,
          1 - 3 * s2 + 2 * s3,
          L * (s - 2 * s2 + s3),
          3 * s2 - 2 * s3,
          L * (s3 - s2),
          (6 * s2 - 6 * s) / L,
          1 - 4 * s + 3 * s2,
          (6 * s - 6 * s2) / L,
          3 * s2 - 2 * s};
}

// p += the work-equivalent end loads of a force F at x (force per length
// times a quadrature weight, or a point force):
//   p_u = L F_x, p_v = (H1, H2, H3, H4) F_y on (v1, θz1, v2, θz2),
//   p_w = (H1, −H2, H3, −H4) F_z on (w1, θy1, w2, θy2).
void add_force(Vec12& p, const Shape& n, const Eigen::Vector3d& F) {
  p(0) += n.L1 * F.x(), p(6) += n.L2 * F.x();
  p(1) += n.H1 * F.y(), p(5) += n.H2 * F.y(), p(7) += n.H3 * F.y(), p(11) += n.H4 * F.y();
  p(2) += n.H1 * F.z(), p(4) -= n.H2 * F.z(), p(8) += n.H3 * F.z(), p(10) -= n.H4 * F.z();
}

// A moment M at x works on θx = L1 θx1 + L2 θx2, on θz = v′ and on θy = −w′:
//   p_θx = L M_x, p_v = (H1′, H2′, H3′, H4′) M_z, p_w = (−H1′, H2′, −H3′, H4′) M_y.
void add_moment(Vec12& p, const Shape& n, const Eigen::Vector3d& M) {
  p(3) += n.L1 * M.x(), p(9) += n.L2 * M.x();
  p(1) += n.dH1 * M.z(), p(5) += n.dH2 * M.z(), p(7) += n.dH3 * M.z(), p(11) += n.dH4 * M.z();
  p(2) -= n.dH1 * M.y(), p(4) += n.dH2 * M.y(), p(8) -= n.dH3 * M.y(), p(10) += n.dH4 * M.y();
}

// Gauss-Legendre, three points on [-1, 1]: ±sqrt(3/5) with weight 5/9, 0 with 8/9.
constexpr std::array<double, 3> GAUSS_POINT = {-0.7745966692414834, 0.0, 0.7745966692414834};
constexpr std::array<double, 3> GAUSS_WEIGHT = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};

void add_stretch(Vec12& p, const StretchLoad& s, double L) {
  const double half = (s.b - s.a) / 2, mid = (s.a + s.b) / 2;
  if (!(half > 0)) return;
  // ∫_a^b N(x) q(x) dx = half Σ w_g N(x_g) q(x_g)
  for (std::size_t g = 0; g < 3; ++g) {
    const double x = mid + half * GAUSS_POINT[g];
    add_force(p, shape_at(x, L), s.at(x) * (half * GAUSS_WEIGHT[g]));
  }
}

}  // namespace

Vec12 fixed_end_forces(const MemberLoads& loads, double L) {
  Vec12 p = Vec12::Zero();
  for (const StretchLoad& s : loads.stretches) add_stretch(p, s, L);
  for (const ConcentratedLoad& c : loads.points) {
    const Shape n = shape_at(c.d, L);
    add_force(p, n, c.F);
    add_moment(p, n, c.M);
  }
  return -p;
}

}  // namespace companion::frame_engine
