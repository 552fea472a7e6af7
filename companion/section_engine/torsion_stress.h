// The shear stress of a unit torque: with T = G_ref theta J (J transformed
// for a composite, m = G/G_ref of the node's material, 1 when homogeneous),
//   (tau_xy, tau_xz) / T = m (dw/dy - z, dw/dz + y) / J   (1/mm^3 = MPa per N mm),
// from the recovered gradient of the warping function at the nodes of the
// mesh split at material interfaces (split_at_materials). At a sharp
// re-entrant corner the stress is unbounded: a largest stress found at one
// is flagged with the corner.
#pragma once
#include <string>
#include <vector>

#include "companion/section_engine/mesh.h"
#include "companion/section_engine/section_check.h"
#include "companion/section_engine/warping_solution.h"

namespace companion::section_engine {

struct TorsionStress {
  std::vector<Point> per_torque;  // (tau_xy, tau_xz) / T at the split mesh's nodes, 1/mm^3
  double largest = 0.0;           // 1/mm^3
  Point at;                       // where, mm
  bool at_sharp_corner = false;
  std::string corner;  // the corner's name when it is at one
};

// `split` is the solved mesh split at its material interfaces and `gradient`
// the recovered gradient of w at its nodes.
TorsionStress torsion_stress(const MaterialSplit& split, const WarpingSolution& solution,
                             const std::vector<Point>& gradient, const std::vector<ReentrantCorner>& corners);

}  // namespace companion::section_engine
