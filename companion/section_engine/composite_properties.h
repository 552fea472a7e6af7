// The properties of a section of several materials, weighted by each
// region's modulus against the reference material's: exact from the
// geometry (boundary integrals, section_properties.h) for the axial and
// bending stiffnesses, from the warping solution for torsion and warping.
// A homogeneous section's transformed properties are its plain ones.
#pragma once
#include "companion/section_engine/materials.h"
#include "companion/section_engine/warping_solution.h"

namespace companion::section_engine {

// With n = E/E_ref of each region's material, about the modulus-weighted
// centroid (yc, zc) = int n (y, z) dA / A*:
//   A* = int n dA,  Iy* = int n (z - zc)^2 dA,  Iz* = int n (y - yc)^2 dA,
//   Iyz* = int n (y - yc)(z - zc) dA;
// and, weighted by m = G/G_ref, the polar moment Ip* = int m ((y - yc)^2 + (z - zc)^2) dA.
struct TransformedProperties {
  double area = 0.0;                     // mm^2
  Point centroid;                        // mm
  double Iy = 0.0, Iz = 0.0, Iyz = 0.0;  // mm^4
  double Ip = 0.0;                       // mm^4
};
TransformedProperties transformed_properties(const Section& section, const MaterialAssignment& materials);

// The modulus-weighted stiffnesses, N and N mm^2 (EIw in N mm^4), with the
// transformed figures they come from (EA = E_ref A*, EIy = E_ref Iy*, ...,
// GJ = G_ref J*, EIw = E_ref Iw*): all of them, the centroid and the shear
// centre are modulus-weighted.
struct ModulusWeighted {
  Material reference;
  double G_ref = 0.0;  // MPa
  TransformedProperties transformed;
  double J = 0.0;   // J* = GJ / G_ref, mm^4
  double Iw = 0.0;  // Iw* = EIw / E_ref, mm^6
  Point shear_centre;
  double EA = 0.0, EIy = 0.0, EIz = 0.0, EIyz = 0.0, GJ = 0.0, EIw = 0.0;
};
ModulusWeighted modulus_weighted(const MaterialAssignment& materials,
                                 const TransformedProperties& transformed, const WarpingSolution& solution);

}  // namespace companion::section_engine
