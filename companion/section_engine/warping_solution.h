// Saint-Venant torsion and flexural shear of a section on one mesh.
//
// Torsion. The warping function w (axial displacement u = theta w per unit
// twist theta) satisfies lap(w) = 0 in the section and dw/dn = z n_y - y n_z
// on every boundary, holes included: the stresses
//   tau_xy = G theta (dw/dy - z),  tau_xz = G theta (dw/dz + y)
// then leave the boundary free of traction. Weak form, the boundary term
// turned into an area integral by the divergence theorem:
//   int grad w . grad v dA = loop (z n_y - y n_z) v ds = int (z dv/dy - y dv/dz) dA.
// w is fixed up to a constant, set by int w dA = 0 exactly: the system is
// solved with node 0 held at zero (positive definite), then (m . w)/A is
// taken off, m_i = int N_i dA; the result solves K w = f with m . w = 0, the
// problem with the constraint. (A plain mean of the nodal values would not
// do: a six-node triangle's vertex functions integrate to zero.)
// The torque T = int (y tau_xz - z tau_xy) dA = G theta J with
//   J = int (y^2 + z^2 + y dw/dz - z dw/dy) dA = Ip - f . w = Ip - w' K w,
// so J_h - J = |grad (w - w_h)|^2 >= 0: the computed value is an upper bound
// whose error is the energy norm of the error, what the estimator measures.
//
// Shear centre: about a pole S the warping function is
// w_S = w - z_S y + y_S z (+ a constant). The shear centre is the pole whose
// warping function is orthogonal to y and z (the axial stress of restrained
// warping then carries no bending moment): int w_S y dA = int w_S z dA = 0.
// With I_wy = int w y dA, I_wz = int w z dA and D = Iy Iz - Iyz^2:
//   y_S = (Iyz I_wy - Iz I_wz) / D,  z_S = (Iy I_wy - Iyz I_wz) / D
// about the centroid. The warping constant is Iw = int w_S^2 dA (w_S has
// zero mean, as w, y and z have).
//
// Flexural shear. Under shear forces the axial stress varies along the member
// as d(sigma_x)/dx = alpha y + beta z. Equilibrium
//   d(tau_xy)/dy + d(tau_xz)/dz = -(alpha y + beta z)
// and compatibility (lap tau_xy = -alpha/(1+nu), lap tau_xz = -beta/(1+nu))
// give, without twist, d(tau_xz)/dy - d(tau_xy)/dz = r (beta y - alpha z),
// r = nu/(1+nu). With tau = grad chi + r (alpha z^2/2, beta y^2/2), whose
// curl is r (beta y - alpha z) and divergence 0:
//   lap chi = -(alpha y + beta z),  dchi/dn = -r (alpha z^2/2 n_y + beta y^2/2 n_z)
// (tau . n = 0). chi = alpha chi_y + beta chi_z; chi_y solves lap chi_y = -y,
// dchi_y/dn = -r z^2/2 n_y, weakly
//   int grad chi_y . grad v = int (y v - r z^2/2 dv/dy) dA,
// and chi_z likewise. The resultants int tau_xy dA = alpha Iz + beta Iyz = Vy
// and int tau_xz dA = alpha Iyz + beta Iy = Vz (exactly, also on the mesh:
// take v = y and v = z) give for a unit Vy alpha = Iy/D, beta = -Iyz/D and
// for a unit Vz alpha = -Iyz/D, beta = Iz/D. The shear areas follow from the
// strain energy, int tau^2/(2G) dA = V^2/(2 G As):
//   Asy = 1 / int |tau(Vy = 1)|^2 dA,  Asz = 1 / int |tau(Vz = 1)|^2 dA.
#pragma once
#include <Eigen/Dense>

#include "companion/section_engine/assembly.h"
#include "companion/section_engine/mesh.h"

namespace companion::section_engine {

struct WarpingSolution {
  MeshIntegrals integrals;  // of the mesh; the fields are about its centroid
  Eigen::VectorXd omega;    // warping function w at the nodes (int w dA = 0), mm^2
  Eigen::VectorXd chi_y, chi_z;
  double J = 0.0;               // mm^4
  double energy = 0.0;          // f . w = |grad w_h|^2, mm^4
  Point shear_centre;           // mm, in the section's coordinates
  double Iw = 0.0;              // mm^6
  double Asy = 0.0, Asz = 0.0;  // mm^2
};

// Solves the three Neumann problems with one factorisation. Throws
// SolverError when the mesh's matrix is singular (a mesh in pieces).
WarpingSolution solve_warping(const Mesh& mesh, double nu);

// The warping function about the shear centre, w_S = w - z_S y + y_S z
// (y, z about the centroid), at the nodes.
Eigen::VectorXd warping_about_shear_centre(const Mesh& mesh, const WarpingSolution& s);

}  // namespace companion::section_engine
