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
// and compatibility give, without twist, the stress
//   tau = grad chi + (r/2) P,   P = alpha P_y + beta P_z,   r = nu/(1+nu),
//   P_y = ((z^2 - y^2)/2, -y z),  P_z = (-y z, (y^2 - z^2)/2),
// where (r/2) P is G times the rate along the member of the lateral
// displacements that the Poisson's-ratio strains -nu sigma_x/E make (about
// the centroid), and chi is a shear function. tau . n = 0 on the boundary gives the weak form
//   int grad chi . grad v dA = int ((alpha y + beta z) v - (r/2) P . grad v) dA,
// chi = alpha chi_y + beta chi_z, each of chi_y, chi_z from its own load. The
// resultants int tau_xy dA = alpha Iz + beta Iyz = Vy and
// int tau_xz dA = alpha Iyz + beta Iy = Vz (exactly, also on the mesh: take
// v = y and v = z) give for a unit Vy alpha = Iy/D, beta = -Iyz/D and for a
// unit Vz alpha = -Iyz/D, beta = Iz/D. The shear areas follow from the
// strain energy, int tau^2/(2G) dA = V^2/(2 G As):
//   Asy = 1 / int |tau(Vy = 1)|^2 dA,  Asz = 1 / int |tau(Vz = 1)|^2 dA.
// The torques of these stresses about the centroid put their resultant on
// the flexural centre F: a unit Vy acts along z = z_F, a unit Vz along
// y = y_F. For nu = 0 F is the shear centre (take v = w in the shear
// functions' weak form: the torque of a unit Vz is (Iyz I_wy - Iz I_wz)/D =
// y_S); with nu > 0 the two differ by the Poisson's-ratio term.
//
// Composite sections. With the weights n = E/E_ref and m = G/G_ref of each
// element's material (materials.h), every integral above is weighted: the
// centroid, Iy, Iz, Iyz and D with n (the modulus-weighted, transformed
// properties), Ip with m; the torsion problem reads
// int m grad w . grad v = int m (z dv/dy - y dv/dz), its stress is
// m (dw/dy - z, dw/dz + y) and J* = GJ/G_ref; the shear functions satisfy
//   int m grad chi . grad v = int (n (alpha y + beta z) v - c P . grad v),
// c = m nu G_ref/E_ref, with the stress tau = m grad chi + c P and the shear
// areas As* = 1 / int |tau|^2 / m (transformed to G_ref); the shear centre
// makes int n w_S y = int n w_S z = 0 and Iw* = int n w_S^2 (int n w = 0).
// w and chi are continuous across an interface and the weak form carries
// the traction tau . n across it. The Poisson's-ratio term is exact when all
// materials share one nu (their lateral strains then match); otherwise the
// mismatch of the lateral strains at an interface is neglected, as in the
// usual theory of composite beams.
#pragma once
#include <Eigen/Dense>

#include "companion/section_engine/assembly.h"
#include "companion/section_engine/mesh.h"

namespace companion::section_engine {

// For a composite every figure is the transformed one (J = GJ/G_ref,
// Iw = EIw/E_ref, As = GAs/G_ref) and the centres are modulus-weighted.
struct WarpingSolution {
  std::vector<MaterialWeights> weights;  // by material
  MeshIntegrals integrals;               // of the mesh; the fields are about its centroid
  Eigen::VectorXd omega;                 // warping function w at the nodes (int n w dA = 0), mm^2
  Eigen::VectorXd chi_y, chi_z;
  double J = 0.0;       // mm^4
  double energy = 0.0;  // f . w = |grad w_h|^2 (weighted by m), mm^4
  // f . chi = |grad chi_h|^2 (weighted by m) of each shear function
  double energy_chi_y = 0.0, energy_chi_z = 0.0;
  Point shear_centre;           // mm, in the section's coordinates
  Point flexural_centre;        // mm: where the shear functions' stresses act
  double Iw = 0.0;              // mm^6
  double Asy = 0.0, Asz = 0.0;  // mm^2
};

// Solves the three Neumann problems with one factorisation, each element
// weighted by its material. Throws SolverError when the mesh's matrix is
// singular (a mesh in pieces).
WarpingSolution solve_warping(const Mesh& mesh, const std::vector<MaterialWeights>& weights);
// A homogeneous section of Poisson's ratio nu.
WarpingSolution solve_warping(const Mesh& mesh, double nu);

// (alpha, beta) of a unit Vy (first) and a unit Vz (second), from the
// transformed second moments: (Iy, -Iyz)/D and (-Iyz, Iz)/D.
struct UnitShears {
  double alpha_y = 0.0, beta_y = 0.0, alpha_z = 0.0, beta_z = 0.0;
};
UnitShears unit_shears(const MeshIntegrals& m);

// The warping function about the shear centre, w_S = w - z_S y + y_S z
// (y, z about the centroid), at the nodes.
Eigen::VectorXd warping_about_shear_centre(const Mesh& mesh, const WarpingSolution& s);

}  // namespace companion::section_engine
