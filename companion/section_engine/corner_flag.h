// Whether a stress found at a node stands at a sharp re-entrant corner, where
// the true stress is unbounded (it grows as the mesh is refined there): the
// node lies within two of its elements' sizes of the corner.
#pragma once
#include <vector>

#include "companion/section_engine/mesh.h"
#include "companion/section_engine/section_check.h"

namespace companion::section_engine {

// The corner the node stands at, or nullptr.
const ReentrantCorner* sharp_corner_at(const Mesh& mesh, const NodeElements& around, int node,
                                       const std::vector<ReentrantCorner>& corners);

}  // namespace companion::section_engine
