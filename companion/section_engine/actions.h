// The internal forces and moments a member carries at a section: one set of
// actions. Axes: y horizontal (to the right), z vertical (upward), both
// through the section's centroid (modulus-weighted for a composite), and the
// member's axis x = y cross z, out of the picture towards the viewer. The
// stresses are those on the face whose outward normal is +x: the normal
// stress sigma = sigma_x and the shear stress tau = (tau_xy, tau_xz).
//   N       axial force, N; positive in tension:        N  = int sigma dA
//   Vy, Vz  shear forces along +y and +z, N, acting
//           through the shear centre S:                 Vy = int tau_xy dA, Vz = int tau_xz dA
//   T       torque about the axis through S along x, N m, positive by the
//           right-hand rule about +x (counter-clockwise in the picture):
//                                                      T  = int ((y - yS) tau_xz - (z - zS) tau_xy) dA
//   My, Mz  bending moments about the centroidal y and z axes, N m,
//           positive by the right-hand rule about +y and +z:
//                                                      My = int sigma z dA, Mz = -int sigma y dA
// So a positive My puts the fibres above the centroid (+z) in tension and a
// positive Mz the fibres left of it (-y); a shear force alone does not twist
// the member.
#pragma once
#include <string>

namespace companion::section_engine {

struct Actions {
  std::string name;                    // of the set ("ULS 1"); may be empty
  double N = 0.0, Vy = 0.0, Vz = 0.0;  // N
  double T = 0.0, My = 0.0, Mz = 0.0;  // N m
};

}  // namespace companion::section_engine
