/*
 * Evaluates, for one three- or six-node triangle at a time, the integrals that a finite-element
 * assembly needs. Stiffness and loads share one path: each point of triangle_rule goes through
 * map_point, which calls shape and returns position, area weight and gradients in y and z, and the
 * integrand is added up from those. The stress-function element skips that path, because its
 * gradients are constant and have a closed form. No routine keeps state apart from the quadrature
 * table, which is built on first use.
 */
#include "companion/section_engine/elements.h"

#include <cmath>

namespace companion::section_engine {

// Derivatives with dL1 = (-1, -1), dL2 = (1, 0), dL3 = (0, 1):
//   N1: -(4 L1 - 1) (1, 1)    N2: (4 L2 - 1, 0)        N3: (0, 4 L3 - 1)
//   N4: 4 (L1 - L2, -L2)      N5: 4 (L3, L2)           N6: 4 (-L3, L1 - L3)
Shape shape(int order, double xi, double eta) {
  Shape s;
  const double l1 = 1.0 - xi - eta, l2 = xi, l3 = eta;
  // The three trailing zeros keep the arrays at six entries for both orders; callers loop over the
  // first three only.
  if (order == 1) {
    s.N = {l1, l2, l3, 0, 0, 0};
    s.N_xi = {-1, 1, 0, 0, 0, 0};
    s.N_eta = {-1, 0, 1, 0, 0, 0};
    return s;
  }
  s.N = {l1 * (2 * l1 - 1), l2 * (2 * l2 - 1), l3 * (2 * l3 - 1), 4 * l1 * l2, 4 * l2 * l3, 4 * l3 * l1};
  s.N_xi = {-(4 * l1 - 1), 4 * l2 - 1, 0, 4 * (l1 - l2), 4 * l3, -4 * l3};
  s.N_eta = {-(4 * l1 - 1), 0, 4 * l3 - 1, -4 * l2, 4 * l2, 4 * (l1 - l3)};
  return s;
}

// The degree-5 rule of seven points: the centroid with weight 9/40 and two
// orbits (a, a), (1 - 2a, a), (a, 1 - 2a) with a = (6 -+ sqrt 15)/21 and
// weights (155 -+ sqrt 15)/1200, all for a triangle of area 1 (halved here).
const std::array<QuadraturePoint, 7>& triangle_rule() {
  static const std::array<QuadraturePoint, 7> rule = [] {
    const double s15 = std::sqrt(15.0);
    const double a1 = (6.0 - s15) / 21.0, a2 = (6.0 + s15) / 21.0;
    // Dividing by 2400 instead of 1200 puts the halving into the weights: 9/80 + 3 w1 + 3 w2 =
    // 0.1125 + 0.3875 = 0.5.
    const double w1 = (155.0 - s15) / 2400.0, w2 = (155.0 + s15) / 2400.0;
    return std::array<QuadraturePoint, 7>{{{1.0 / 3, 1.0 / 3, 9.0 / 80},
                                           {a1, a1, w1},
                                           {1 - 2 * a1, a1, w1},
                                           {a1, 1 - 2 * a1, w1},
                                           {a2, a2, w2},
                                           {1 - 2 * a2, a2, w2},
                                           {a2, 1 - 2 * a2, w2}}};
  }();
  return rule;
}

// Nodes (0,0), (2,0), (0,1) give y_xi = 2, z_eta = 1 and det = 2, so the dA of the whole rule sum
// to the area 1, and grad N_2 = (0.5, 0). The element must not be degenerate, since the gradients
// divide by det.
MappedPoint map_point(const ElementNodes& x, int order, double xi, double eta, double w) {
  const Shape s = shape(order, xi, eta);
  const int n = order == 1 ? 3 : 6;
  MappedPoint p;
  double y_xi = 0, y_eta = 0, z_xi = 0, z_eta = 0;
  for (int k = 0; k < n; ++k) {
    p.x.y += s.N[k] * x[k].y;
    p.x.z += s.N[k] * x[k].z;
    y_xi += s.N_xi[k] * x[k].y;
    y_eta += s.N_eta[k] * x[k].y;
    z_xi += s.N_xi[k] * x[k].z;
    z_eta += s.N_eta[k] * x[k].z;
  }
  p.det = y_xi * z_eta - y_eta * z_xi;
  // Only the area takes the absolute value. The gradients keep the signed det, so they come out
  // right for clockwise nodes too.
  p.dA = w * std::abs(p.det);
  p.N = s.N;
  for (int k = 0; k < n; ++k)
    p.grad[k] = {(z_eta * s.N_xi[k] - z_xi * s.N_eta[k]) / p.det,
                 (y_xi * s.N_eta[k] - y_eta * s.N_xi[k]) / p.det};
  return p;
}

// For order 1 the rows and columns from 3 on stay zero. The shape functions sum to one, so each
// row sums to zero and a constant field has no energy.
ElementMatrix element_stiffness(const ElementNodes& x, int order) {
  ElementMatrix K{};
  const int n = order == 1 ? 3 : 6;
  for (const QuadraturePoint& q : triangle_rule()) {
    const MappedPoint p = map_point(x, order, q.xi, q.eta, q.w);
    // KE(k,l) += dA (dN_k/dy dN_l/dy + dN_k/dz dN_l/dz)
    for (int k = 0; k < n; ++k)
      for (int l = 0; l < n; ++l) K[k][l] += p.dA * (p.grad[k].y * p.grad[l].y + p.grad[k].z * p.grad[l].z);
  }
  return K;
}

// The node coordinates must already be relative to the centroid, because y and z enter the
// integrands directly and not just through gradients.
ElementLoads element_loads(const ElementNodes& x, int order, const MaterialWeights& w) {
  ElementLoads f;
  const int n = order == 1 ? 3 : 6;
  const double c = w.poisson;
  for (const QuadraturePoint& q : triangle_rule()) {
    const MappedPoint p = map_point(x, order, q.xi, q.eta, q.w);
    const double y = p.x.y, z = p.x.z;
    // At y = 2, z = 1 this gives P_y = (-1.5, -2) and P_z = (-2, 1.5).
    const Point Py{0.5 * (z * z - y * y), -y * z}, Pz{-y * z, 0.5 * (y * y - z * z)};
    for (int k = 0; k < n; ++k) {
      const Point& g = p.grad[k];
      f.torsion[k] += p.dA * w.shear * (z * g.y - y * g.z);
      f.shear_y[k] += p.dA * (w.axial * y * p.N[k] - c * (Py.y * g.y + Py.z * g.z));
      f.shear_z[k] += p.dA * (w.axial * z * p.N[k] - c * (Pz.y * g.y + Pz.z * g.z));
      f.mass[k] += p.dA * w.axial * p.N[k];
    }
  }
  return f;
}

// Reversing the node order flips the sign of every b and c, which leaves their products unchanged,
// and the area is absolute, so either orientation gives the same element. For (0,0), (1,0), (0,1):
// b = (-1, 1, 0), c = (-1, 0, 1), K[0][0] = 1, K[0][1] = -0.5 and each load is 1/3.
LinearElement stress_function_element(const Point& p1, const Point& p2, const Point& p3) {
  const double b[3] = {p2.z - p3.z, p3.z - p1.z, p1.z - p2.z};
  const double c[3] = {p3.y - p2.y, p1.y - p3.y, p2.y - p1.y};
  const double area = 0.5 * std::abs((p2.y - p1.y) * (p3.z - p1.z) - (p3.y - p1.y) * (p2.z - p1.z));
  LinearElement e;
  for (int k = 0; k < 3; ++k) {
    for (int l = 0; l < 3; ++l) e.K[k][l] = (b[k] * b[l] + c[k] * c[l]) / (4.0 * area);
    e.f[k] = 2.0 * area / 3.0;
  }
  return e;
}

}  // namespace companion::section_engine
