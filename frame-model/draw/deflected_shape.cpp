#include "frame-model/draw/deflected_shape.h"

#include "frame-model/model/vec3.h"

namespace frame_model {
namespace {

// Deflection of a span under q per length, both ends held against
// displacement, with ends clamped: q x² (l - x)² / (24 EI); with both ends
// free to turn: q x (l³ - 2 l x² + x³) / (24 EI).
double held_span(double q, double EI, double l, double x, bool hinged_both) {
  if (q == 0 || EI <= 0) return 0;
  if (hinged_both) return q * x * (l * l * l - 2 * l * x * x + x * x * x) / (24 * EI);
  return q * x * x * (l - x) * (l - x) / (24 * EI);
}

}  // namespace

// In member axes, with ξ = s / l and the Hermite functions
//   N1 = 1 - 3ξ² + 2ξ³, N2 = l(ξ - 2ξ² + ξ³), N3 = 3ξ² - 2ξ³, N4 = l(ξ³ - ξ²):
//   v(ξ) = N1 v1 + N2 θz1 + N3 v2 + N4 θz2      (along y', dv/ds = θz)
//   w(ξ) = N1 w1 - N2 θy1 + N3 w2 - N4 θy2      (along z', dw/ds = -θy)
//   u(ξ) = (1 - ξ) u1 + ξ u2                     (along x')
// A member hinged at both ends: v and w linear between the ends.
std::vector<Vec3> deflected_member(const Vec3& start, const Axes& axes, double length,
                                   const std::array<double, 12>& u, const MemberBending& bending,
                                   double scale, int segments) {
  const auto local = [&](std::size_t at) { return v3::to_local(axes.row, {u[at], u[at + 1], u[at + 2]}); };
  const Vec3 d1 = local(0), r1 = local(3), d2 = local(6), r2 = local(9);
  const double l = length;
  std::vector<Vec3> points;
  for (int i = 0; i <= segments; ++i) {
    const double xi = static_cast<double>(i) / segments, s = xi * l;
    double N1 = 1 - 3 * xi * xi + 2 * xi * xi * xi, N2 = l * (xi - 2 * xi * xi + xi * xi * xi);
    double N3 = 3 * xi * xi - 2 * xi * xi * xi, N4 = l * (xi * xi * xi - xi * xi);
    if (bending.hinged_both) N1 = 1 - xi, N2 = 0, N3 = xi, N4 = 0;
    const double ua = (1 - xi) * d1[0] + xi * d2[0];
    const double v = N1 * d1[1] + N2 * r1[2] + N3 * d2[1] + N4 * r2[2] +
                     held_span(bending.q[1], bending.EIz, l, s, bending.hinged_both);
    const double w = N1 * d1[2] - N2 * r1[1] + N3 * d2[2] - N4 * r2[1] +
                     held_span(bending.q[2], bending.EIy, l, s, bending.hinged_both);
    const Vec3 along = v3::scale(axes.row[0], s + scale * ua);
    const Vec3 across = v3::add(v3::scale(axes.row[1], scale * v), v3::scale(axes.row[2], scale * w));
    points.push_back(v3::add(start, v3::add(along, across)));
  }
  return points;
}

}  // namespace frame_model
