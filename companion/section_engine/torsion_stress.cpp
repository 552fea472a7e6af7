/*
 * Evaluates the unit-torque stress at each node of the split mesh, tracks the largest magnitude
 * and then looks up whether that node sits at a sharp corner.
 */
#include "companion/section_engine/torsion_stress.h"

#include <cmath>

#include "companion/section_engine/corner_flag.h"

namespace companion::section_engine {

TorsionStress torsion_stress(const MaterialSplit& split, const WarpingSolution& s,
                             const std::vector<Point>& gradient,
                             const std::vector<ReentrantCorner>& corners) {
  const Mesh& mesh = split.mesh;
  TorsionStress out;
  const Point c = s.integrals.centroid;
  const std::vector<int> material = node_materials(mesh);
  int largest = 0;
  for (std::size_t i = 0; i < mesh.nodes.size(); ++i) {
    const double y = mesh.nodes[i].y - c.y, z = mesh.nodes[i].z - c.z;
    // Each node of the split mesh has one material, so the weight can jump between coincident
    // nodes at an interface.
    const double m = s.weights[material[i]].shear / s.J;
    const Point t{m * (gradient[i].y - z), m * (gradient[i].z + y)};
    out.per_torque.push_back(t);
    const double magnitude = std::hypot(t.y, t.z);
    // The strict comparison keeps the first of equal maxima, and node 0 if the stress is zero
    // throughout.
    if (magnitude > out.largest) {
      out.largest = magnitude;
      largest = static_cast<int>(i);
    }
  }
  out.at = mesh.nodes[largest];
  if (const ReentrantCorner* corner = sharp_corner_at(mesh, node_elements(mesh), largest, corners)) {
    out.at_sharp_corner = true;
    out.corner = corner->name;
  }
  return out;
}

}  // namespace companion::section_engine
