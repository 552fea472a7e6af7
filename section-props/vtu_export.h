// The final mesh and its fields as a VTK XML unstructured grid (.vtu,
// ASCII): points (Y, Z, 0) in mm; six-node triangles as VTK's quadratic
// triangle (type 22: the three vertices, then the nodes on edges 0-1, 1-2,
// 2-0, the engine's own order), three-node ones as type 5; point data
// OMEGA (the warping function about the shear centre, mm^2) and, for a
// torque of 1 N m, TAU_VECTOR (tau_xy, tau_xz, 0) and TAU (its size), MPa;
// under sets of actions, the governing set's SIGMA, TAU_ACTIONS_VECTOR,
// TAU_ACTIONS and VON_MISES, MPa. A composite's mesh is split at its
// material interfaces: a node there has a copy for each material.
#pragma once
#include <string>

#include "section-props/analysis.h"

namespace section_props {

std::string properties_vtu(const SectionProperties& p);

}  // namespace section_props
