#include "companion/section_engine/torsion_stress.h"

#include <algorithm>
#include <cmath>

namespace companion::section_engine {

TorsionStress torsion_stress(const Mesh& mesh, const WarpingSolution& s, const std::vector<Point>& gradient,
                             const std::vector<ReentrantCorner>& corners) {
  TorsionStress out;
  const Point c = s.integrals.centroid;
  int largest = 0;
  for (std::size_t i = 0; i < mesh.nodes.size(); ++i) {
    const double y = mesh.nodes[i].y - c.y, z = mesh.nodes[i].z - c.z;
    const Point t{(gradient[i].y - z) / s.J, (gradient[i].z + y) / s.J};
    out.per_torque.push_back(t);
    const double magnitude = std::hypot(t.y, t.z);
    if (magnitude > out.largest) {
      out.largest = magnitude;
      largest = static_cast<int>(i);
    }
  }
  out.at = mesh.nodes[largest];
  // At a corner: within two element sizes of it (the elements at the node).
  const NodeElements around = node_elements(mesh);
  double local = 0.0;
  for (int k = around.first[largest]; k < around.first[largest + 1]; ++k)
    local = std::max(local, element_size(mesh, around.element[k]));
  for (const ReentrantCorner& corner : corners)
    if (std::hypot(corner.at.y - out.at.y, corner.at.z - out.at.z) <= 2.0 * local) {
      out.at_sharp_corner = true;
      out.corner = corner.name;
      break;
    }
  return out;
}

}  // namespace companion::section_engine
