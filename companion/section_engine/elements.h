// The element routines of the section solver, as small pure functions: the
// shape functions of the three- and six-node triangles on the reference
// triangle (xi, eta) with vertices (0,0), (1,0), (0,1), the quadrature rule,
// the isoparametric map, and one element's stiffness matrix and loads.
//
// With the area coordinates L1 = 1 - xi - eta, L2 = xi, L3 = eta:
//   order 1:  N_k = L_k
//   order 2:  N_k = L_k (2 L_k - 1) at the vertices,
//             N_4 = 4 L1 L2, N_5 = 4 L2 L3, N_6 = 4 L3 L1 at the edge nodes.
// The element maps (xi, eta) to x = sum N_k x_k (straight sides for order 1,
// parabolic sides for order 2); with the Jacobian
//   Jm = [y_xi y_eta; z_xi z_eta],  det = y_xi z_eta - y_eta z_xi,
// the gradients are dN/dy = (z_eta N_xi - z_xi N_eta) / det,
//                   dN/dz = (y_xi N_eta - y_eta N_xi) / det.
#pragma once
#include <array>
#include <vector>

#include "companion/section_engine/materials.h"
#include "companion/section_engine/mesh.h"

namespace companion::section_engine {

struct Shape {
  std::array<double, 6> N{}, N_xi{}, N_eta{};
};
Shape shape(int order, double xi, double eta);

// A point of a rule on the reference triangle; the weights sum to 1/2, its area.
struct QuadraturePoint {
  double xi = 0.0, eta = 0.0, w = 0.0;
};
// The seven-point rule exact for polynomials of degree 5: all the element
// integrals below are polynomials of degree 4 at most on straight-sided
// elements, so exact there.
const std::array<QuadraturePoint, 7>& triangle_rule();

// One quadrature point mapped into an element: its position, its weight
// times |det| (the area it stands for) and the shape functions' values and
// gradients there.
struct MappedPoint {
  Point x;
  double dA = 0.0;
  double det = 0.0;
  std::array<double, 6> N{};
  std::array<Point, 6> grad{};
};
MappedPoint map_point(const ElementNodes& x, int order, double xi, double eta, double w);

using ElementMatrix = std::array<std::array<double, 6>, 6>;

// KE(k,l) = int grad N_k . grad N_l dA: the Laplacian's element matrix (a
// material's is m KE).
ElementMatrix element_stiffness(const ElementNodes& x, int order);

// The element's loads, coordinates about the section's (modulus-weighted)
// centroid, for a material of weights {n, m, c} (materials.h):
//   torsion  f_k = m int (z dN_k/dy - y dN_k/dz) dA              (warping function)
//   shear_y  f_k = int (n y N_k - c P_y . grad N_k) dA           (shear function chi_y)
//   shear_z  f_k = int (n z N_k - c P_z . grad N_k) dA           (shear function chi_z)
//   mass     c_k = n int N_k dA                                  (the mean-value constraint)
// with the Poisson's-ratio fields P_y = ((z^2 - y^2)/2, -y z) and
// P_z = (-y z, (y^2 - z^2)/2). Each is the weak form of a Neumann problem whose
// boundary term has been turned into an area integral by the divergence
// theorem (see warping_solution.h), so holes need no special treatment.
struct ElementLoads {
  std::array<double, 6> torsion{}, shear_y{}, shear_z{}, mass{};
};
ElementLoads element_loads(const ElementNodes& x, int order, const MaterialWeights& w);

// The P1 stress-function element: KE(k,l) = (b_k b_l + c_k c_l) / (4A) with
// b1 = z2 - z3, b2 = z3 - z1, b3 = z1 - z2, c1 = y3 - y2, c2 = y1 - y3,
// c3 = y2 - y1, and the load 2 int N_k dA = 2A/3 of -lap(phi) = 2.
struct LinearElement {
  std::array<std::array<double, 3>, 3> K{};
  std::array<double, 3> f{};
};
LinearElement stress_function_element(const Point& p1, const Point& p2, const Point& p3);

}  // namespace companion::section_engine
