/*
 * Turns a nodal solution PHI on one mesh into the element sizes wanted for the next. One path goes
 * from recovery_error to equidistributing_sizes and gives a single size per node; the other,
 * hessian_metric, differentiates the smoothed gradients again and gives a directional size tensor
 * per node. Both rest on element_gradient and on area-weighted averaging at the nodes, and both
 * scale their sizes towards a requested triangle count. MeshInterpolant evaluates nodal values at
 * arbitrary points, using a grid of buckets to find the triangle.
 */
#include "section-mesh/size_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "companion/mesh_geometry.h"

namespace section_mesh {
namespace {

// Starts at zero because it also serves as the accumulator for the sums at the nodes.
struct Gradient {
  double gy = 0.0, gz = 0.0;
};

// dPHI/dy = (b . F) / 2A, dPHI/dz = (c . F) / 2A, coordinates in mm.
Gradient element_gradient(const companion::Deck& d, int e, const std::vector<double>& phi) {
  const companion::Triangle& t = d.triangles[e];
  const auto& p1 = d.nodes[t[0]];
  const auto& p2 = d.nodes[t[1]];
  const auto& p3 = d.nodes[t[2]];
  const double b[3] = {p2.z - p3.z, p3.z - p1.z, p1.z - p2.z};
  const double c[3] = {p3.y - p2.y, p1.y - p3.y, p2.y - p1.y};
  // The area keeps its sign: reversing the node order flips b, c and the area together, so the
  // quotient stays the same. For nodes (0,0), (1,0), (0,1) with PHI = 0, 1, 0, b is (-1, 1, 0),
  // twice the area is 1 and the gradient is (1, 0).
  const double twice_area = 2.0 * companion::signed_area(p1, p2, p3);
  Gradient g;
  for (int k = 0; k < 3; ++k) {
    g.gy += b[k] * phi[t[k]];
    g.gz += c[k] * phi[t[k]];
  }
  g.gy /= twice_area;
  g.gz /= twice_area;
  return g;
}

// The side of the equilateral triangle of area A: A = sqrt(3)/4 h^2.
double equilateral_side(double area) { return std::sqrt(4.0 * area / std::sqrt(3.0)); }

}  // namespace

std::vector<double> recovery_error(const companion::Deck& deck, const std::vector<double>& phi) {
  const int nt = deck.ntri();
  std::vector<Gradient> g(nt);
  std::vector<Gradient> recovered(deck.nodes.size());
  std::vector<double> weight(deck.nodes.size(), 0.0);
  for (int e = 0; e < nt; ++e) {
    g[e] = element_gradient(deck, e, phi);
    const double a = std::abs(companion::signed_area(deck, e));
    for (int n : deck.triangles[e]) {
      recovered[n].gy += a * g[e].gy;
      recovered[n].gz += a * g[e].gz;
      weight[n] += a;
    }
  }
  // A node that belongs to no triangle has zero weight and keeps a zero gradient.
  for (std::size_t n = 0; n < recovered.size(); ++n)
    if (weight[n] > 0) recovered[n] = {recovered[n].gy / weight[n], recovered[n].gz / weight[n]};
  std::vector<double> eta2(nt);
  for (int e = 0; e < nt; ++e) {
    double sum = 0.0;
    for (int n : deck.triangles[e]) {
      const double dy = recovered[n].gy - g[e].gy, dz = recovered[n].gz - g[e].gz;
      sum += dy * dy + dz * dz;
    }
    // Where all triangles around the corners share one gradient, the recovered values equal it and
    // the error is zero; jumps between neighbours raise it.
    eta2[e] = std::abs(companion::signed_area(deck, e)) / 3.0 * sum;
  }
  return eta2;
}

// Minimising sum k h^2 dA with sum dA / h^2 fixed gives k h^4 = const.
std::vector<double> equidistributing_sizes(const companion::Deck& deck, const std::vector<double>& eta2,
                                           double triangles) {
  const int nt = deck.ntri();
  double total_area = 0.0, k_mean = 0.0;
  std::vector<double> k(nt), area(nt);
  for (int e = 0; e < nt; ++e) {
    area[e] = std::abs(companion::signed_area(deck, e));
    const double h = equilateral_side(area[e]);
    // Dividing by the area and h^2 removes the present element size, so k describes the solution
    // rather than the mesh it was solved on.
    k[e] = eta2[e] / (area[e] * h * h);
    total_area += area[e];
    k_mean += k[e] * area[e];
  }
  k_mean /= total_area;
  // A floor on k keeps triangles where the stress is nearly linear (the
  // estimate there is noise) from growing without bound.
  const double k_floor = 1e-3 * k_mean;
  std::vector<double> h(nt);
  double count = 0.0;  // sum A / (sqrt(3)/4 h^2) for unit scale
  for (int e = 0; e < nt; ++e) {
    // A density 16 times larger halves the size. The floor at a thousandth of the mean limits h to
    // about 5.6 times the size at mean density, since 1000^(1/4) is 5.62.
    h[e] = std::pow(std::max(k[e], k_floor), -0.25);
    count += area[e] / (std::sqrt(3.0) / 4.0 * h[e] * h[e]);
  }
  // The count goes as 1/h^2, so a count of 400 at unit scale with 100 wanted doubles every size.
  const double scale = std::sqrt(count / triangles);
  // Infinity is the neutral start for the minimum below; a node without triangles keeps it.
  std::vector<double> nodal(deck.nodes.size(), std::numeric_limits<double>::infinity());
  for (int e = 0; e < nt; ++e)
    for (int n : deck.triangles[e]) nodal[n] = std::min(nodal[n], h[e] * scale);
  return nodal;
}

namespace {

// Gradients of PHI averaged at the nodes, weighted by triangle area.
std::vector<Gradient> recovered_gradients(const companion::Deck& deck, const std::vector<double>& phi) {
  std::vector<Gradient> recovered(deck.nodes.size());
  std::vector<double> weight(deck.nodes.size(), 0.0);
  for (int e = 0; e < deck.ntri(); ++e) {
    const Gradient g = element_gradient(deck, e, phi);
    const double a = std::abs(companion::signed_area(deck, e));
    for (int n : deck.triangles[e]) {
      recovered[n].gy += a * g.gy;
      recovered[n].gz += a * g.gz;
      weight[n] += a;
    }
  }
  for (std::size_t n = 0; n < recovered.size(); ++n)
    if (weight[n] > 0) recovered[n] = {recovered[n].gy / weight[n], recovered[n].gz / weight[n]};
  return recovered;
}

// Hessian (h11, h12, h22) at the nodes: each triangle's gradient of the
// recovered gradient, symmetrised and averaged at the nodes by area.
std::vector<std::array<double, 3>> recovered_hessians(const companion::Deck& deck,
                                                      const std::vector<double>& phi) {
  // The two gradient components are split into separate nodal fields so that element_gradient can
  // differentiate each of them as it does PHI.
  const std::vector<Gradient> g = recovered_gradients(deck, phi);
  std::vector<double> gy(g.size()), gz(g.size());
  for (std::size_t i = 0; i < g.size(); ++i) {
    gy[i] = g[i].gy;
    gz[i] = g[i].gz;
  }
  std::vector<std::array<double, 3>> h(deck.nodes.size(), {0, 0, 0});
  std::vector<double> weight(deck.nodes.size(), 0.0);
  for (int e = 0; e < deck.ntri(); ++e) {
    const Gradient dy = element_gradient(deck, e, gy);  // d(gy)/dy, d(gy)/dz
    const Gradient dz = element_gradient(deck, e, gz);
    const double a = std::abs(companion::signed_area(deck, e));
    // The mixed derivative comes out twice, from gy along z and from gz along y, and the two
    // generally differ; their mean keeps the tensor symmetric, as the eigenvalue formula requires.
    const std::array<double, 3> he{dy.gy, 0.5 * (dy.gz + dz.gy), dz.gz};
    for (int n : deck.triangles[e]) {
      for (int k = 0; k < 3; ++k) h[n][k] += a * he[k];
      weight[n] += a;
    }
  }
  for (std::size_t n = 0; n < h.size(); ++n)
    if (weight[n] > 0)
      for (double& v : h[n]) v /= weight[n];
  return h;
}

struct Eigen2 {
  double l1, l2;  // |eigenvalues|, l1 >= l2
  double c, s;    // unit eigenvector of l1: (c, s)
};

// Closed form for a symmetric 2x2 matrix: the eigenvalues are mean + r and mean - r.
Eigen2 eigen_abs(const std::array<double, 3>& m) {
  const double mean = 0.5 * (m[0] + m[2]);
  const double r = std::hypot(0.5 * (m[0] - m[2]), m[1]);
  double a = std::abs(mean + r), b = std::abs(mean - r);
  const double theta = 0.5 * std::atan2(2 * m[1], m[0] - m[2]);  // direction of mean + r
  double c = std::cos(theta), s = std::sin(theta);
  // With a negative mean the second eigenvalue is the larger in magnitude, so the direction turns
  // by 90 degrees with the swap. For (1, 0, -3) the values are 1 and -3, and the result is l1 = 3
  // along z.
  if (b > a) {
    std::swap(a, b);
    const double t = c;
    c = -s;
    s = t;
  }
  return {a, b, c, s};
}

}  // namespace

MetricField hessian_metric(const companion::Deck& deck, const std::vector<double>& phi, double triangles,
                           double hmin, double hmax, double max_aspect) {
  const auto hess = recovered_hessians(deck, phi);
  double lmax = 0.0;
  for (const auto& m : hess) lmax = std::max(lmax, eigen_abs(m).l1);
  const double floor = 1e-6 * lmax + 1e-300;
  // Sizes for s = 1; the element count goes as 1/s^2.
  std::vector<std::array<double, 2>> h(hess.size());
  std::vector<Eigen2> eig(hess.size());
  for (std::size_t n = 0; n < hess.size(); ++n) {
    Eigen2 e = eigen_abs(hess[n]);
    // The order matters: l2 is bounded from the already raised l1, so the ratio l1 / l2 stays
    // within max_aspect.
    e.l1 = std::max(e.l1, floor);
    e.l2 = std::max(e.l2, e.l1 / max_aspect);
    // For l1 = 16 and l2 = 1, q is 2 and the sizes are 1/8 and 2: l times h is the same in both
    // directions, and the size ratio equals the eigenvalue ratio.
    const double q = std::pow(e.l1 * e.l2, 0.25);
    h[n] = {q / e.l1, q / e.l2};
    eig[n] = e;
  }
  double count = 0.0;
  for (int t = 0; t < deck.ntri(); ++t) {
    double inv = 0.0;
    for (int n : deck.triangles[t]) inv += 1.0 / (h[n][0] * h[n][1]) / 3.0;
    // An element of sizes h1 and h2 covers about sqrt(3)/4 h1 h2, rounded here to 0.433; the
    // inverse product is averaged over the corners.
    count += std::abs(companion::signed_area(deck, t)) * inv / 0.433;
  }
  const double s = std::sqrt(count / triangles);
  MetricField metric;
  metric.mesh = deck;
  metric.tensor.resize(hess.size());
  for (std::size_t n = 0; n < hess.size(); ++n) {
    // Clamping follows the scaling, so where a limit takes effect the triangle count drifts from
    // the one requested. hmin must not exceed hmax.
    const double h1 = std::clamp(s * h[n][0], hmin, hmax), h2 = std::clamp(s * h[n][1], hmin, hmax);
    // An edge of length h1 along the first eigenvector then measures 1 in the metric, and likewise
    // h2 along the second.
    const double m1 = 1.0 / (h1 * h1), m2 = 1.0 / (h2 * h2);
    const double c = eig[n].c, si = eig[n].s;
    // M = R diag(m1, m2) R', R = ((c, -s), (s, c))
    metric.tensor[n] = {m1 * c * c + m2 * si * si, (m1 - m2) * c * si, m1 * si * si + m2 * c * c};
  }
  return metric;
}

MeshInterpolant::MeshInterpolant(const companion::Deck& deck, std::vector<double> nodal)
    : deck_(deck), nodal_(std::move(nodal)) {
  double y1 = -1e300, z1 = -1e300;
  y0_ = z0_ = 1e300;
  for (const auto& p : deck_.nodes) {
    y0_ = std::min(y0_, p.y);
    z0_ = std::min(z0_, p.z);
    y1 = std::max(y1, p.y);
    z1 = std::max(z1, p.z);
  }
  // About one triangle per cell.
  const double extent = std::max(y1 - y0_, z1 - z0_);
  // With an extent of 100 and 400 triangles the cell side is 5. The lower bound keeps the
  // divisions by cell_ finite when all nodes coincide.
  cell_ = std::max(extent / std::max(1.0, std::sqrt(double(deck_.ntri()))), 1e-9);
  // The extra column holds points on the far edge: 100 / 5 gives index 20, which needs 21 columns.
  columns_ = static_cast<int>((y1 - y0_) / cell_) + 1;
  rows_ = static_cast<int>((z1 - z0_) / cell_) + 1;
  buckets_.assign(static_cast<std::size_t>(columns_) * rows_, {});
  // Triangles are entered by bounding box, so a bucket may list some that miss its cell;
  // inside_value makes the exact decision.
  for (int e = 0; e < deck_.ntri(); ++e) {
    double ya = 1e300, yb = -1e300, za = 1e300, zb = -1e300;
    for (int n : deck_.triangles[e]) {
      ya = std::min(ya, deck_.nodes[n].y);
      yb = std::max(yb, deck_.nodes[n].y);
      za = std::min(za, deck_.nodes[n].z);
      zb = std::max(zb, deck_.nodes[n].z);
    }
    const int c0 = static_cast<int>((ya - y0_) / cell_), c1 = static_cast<int>((yb - y0_) / cell_);
    const int r0 = static_cast<int>((za - z0_) / cell_), r1 = static_cast<int>((zb - z0_) / cell_);
    for (int r = r0; r <= std::min(r1, rows_ - 1); ++r)
      for (int c = c0; c <= std::min(c1, columns_ - 1); ++c) buckets_[r * columns_ + c].push_back(e);
  }
}

bool MeshInterpolant::inside_value(int e, double y, double z, double& value) const {
  const auto& t = deck_.triangles[e];
  const auto& p1 = deck_.nodes[t[0]];
  const auto& p2 = deck_.nodes[t[1]];
  const auto& p3 = deck_.nodes[t[2]];
  const double a = companion::signed_area(p1, p2, p3);
  // Barycentric weights, each the share of the triangle's area opposite its corner. Dividing by
  // the signed area makes the test independent of node order.
  const double l1 = companion::signed_area({y, z}, p2, p3) / a;
  const double l2 = companion::signed_area(p1, {y, z}, p3) / a;
  const double l3 = 1.0 - l1 - l2;
  // A small negative weight is accepted, so that rounding does not drop a point on an edge shared
  // by two triangles.
  const double tol = -1e-9;
  if (l1 < tol || l2 < tol || l3 < tol) return false;
  value = l1 * nodal_[t[0]] + l2 * nodal_[t[1]] + l3 * nodal_[t[2]];
  return true;
}

double MeshInterpolant::operator()(double y, double z) const {
  // floor rather than a bare cast, which would truncate -0.4 to 0 and put a point left of the grid
  // into its first column.
  const int c = static_cast<int>(std::floor((y - y0_) / cell_));
  const int r = static_cast<int>(std::floor((z - z0_) / cell_));
  if (c >= 0 && c < columns_ && r >= 0 && r < rows_) {
    double value = 0.0;
    for (int e : buckets_[r * columns_ + c])
      if (inside_value(e, y, z, value)) return value;
  }
  // Reached for points outside the mesh, including those in a hole of it. This scans all nodes, so
  // it costs far more than the bucket lookup on a large mesh.
  int best = 0;
  double best_d = 1e300;
  for (int n = 0; n < deck_.nnode(); ++n) {
    const double d = std::hypot(deck_.nodes[n].y - y, deck_.nodes[n].z - z);
    if (d < best_d) {
      best_d = d;
      best = n;
    }
  }
  return nodal_[best];
}

}  // namespace section_mesh
