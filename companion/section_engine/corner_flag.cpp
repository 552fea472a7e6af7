/*
 * Takes the largest element around the node as the local mesh size and returns the first listed
 * corner within reach, not the nearest; the pointer refers into the caller's vector.
 */
#include "companion/section_engine/corner_flag.h"

#include <algorithm>
#include <cmath>

namespace companion::section_engine {

const ReentrantCorner* sharp_corner_at(const Mesh& mesh, const NodeElements& around, int node,
                                       const std::vector<ReentrantCorner>& corners) {
  double local = 0.0;
  for (int k = around.first[node]; k < around.first[node + 1]; ++k)
    local = std::max(local, element_size(mesh, around.element[k]));
  const Point& at = mesh.nodes[node];
  for (const ReentrantCorner& corner : corners)
    if (std::hypot(corner.at.y - at.y, corner.at.z - at.z) <= 2.0 * local) return &corner;
  return nullptr;
}

}  // namespace companion::section_engine
