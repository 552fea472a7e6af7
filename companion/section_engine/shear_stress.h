// The shear stress of the shear forces and the torque (actions.h) from the
// warping and shear functions (warping_solution.h). The shear functions'
// stresses for (alpha, beta) have their resultant on the flexural centre F,
// while Vy and Vz act through the shear centre S and T is taken about S: the
// warping function carries the rest of the torque about the centroid,
//   T' = T + (yS - yF) Vz - (zS - zF) Vy   (N mm),
// and, with y, z about the centroid and m, c the weights of the point's
// material (1 and nu/(2(1+nu)) when homogeneous),
//   tau = m (alpha grad chi_y + beta grad chi_z) + c (alpha P_y + beta P_z)
//       + T' m (grad w + (-z, y)) / J,
//   (alpha, beta) = Vy (Iy*, -Iyz*)/D + Vz (-Iyz*, Iz*)/D.
// The torsion part has no resultant force (int m (dw/dy - z) dA = 0 is the
// torsion problem's weak form for v = y), so the resultants are Vy, Vz and,
// about S, T.
#pragma once
#include <vector>

#include "companion/section_engine/actions.h"
#include "companion/section_engine/elements.h"
#include "companion/section_engine/warping_solution.h"

namespace companion::section_engine {

struct ShearLoading {
  double alpha = 0.0, beta = 0.0;  // N/mm^4
  double torque = 0.0;             // T', N mm
};
ShearLoading shear_loading(const WarpingSolution& s, const Actions& actions);

// The gradients of w, chi_y and chi_z at a point.
struct FunctionGradients {
  Point omega, chi_y, chi_z;
};

// tau (MPa) at the point x, taken about the centroid, in a material of
// weights w.
Point shear_stress(const WarpingSolution& s, const ShearLoading& l, const MaterialWeights& w, const Point& x,
                   const FunctionGradients& g);

// The recovered gradients of w, chi_y and chi_z at the nodes of the mesh
// split at material interfaces (mesh.h).
struct RecoveredGradients {
  std::vector<Point> omega, chi_y, chi_z;
};

// The shear stress at the split mesh's nodes of a unit Vy and a unit Vz (MPa
// per N; through the shear centre, each with the torsion its force carries)
// and of a unit torque (MPa per N mm).
struct UnitShearStresses {
  std::vector<Point> per_Vy, per_Vz, per_T;
};
UnitShearStresses unit_shear_stresses(const MaterialSplit& split, const WarpingSolution& s,
                                      const RecoveredGradients& g);

// tau of the finite-element solution itself (the element's own gradients,
// not recovered ones) at a point mapped into element e, whose coordinates
// are about the centroid (element_nodes(mesh, e, centroid)).
Point shear_stress_in_element(const Mesh& mesh, const WarpingSolution& s, const ShearLoading& l, int e,
                              const MappedPoint& p);

}  // namespace companion::section_engine
