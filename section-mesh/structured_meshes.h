// Structured meshes to try besides gmsh's, for the shapes where a graded grid
// beats an unstructured mesh of the same size: rectangles, the triangle, and
// every outline whose sides all run along Y or Z (profiles, L- and T-shaped
// polygons).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "section-mesh/gmsh_mesher.h"
#include "section-mesh/section_types.h"

namespace section_mesh {

// Meshes with a triangle count in [min, max]: of every grading or allocation
// tried, or of a few only when every_variant is false (the rectangle's
// largest grid in the range graded halfway, the triangle's middle grading,
// the block grids of the two allocations that suit thin walls best, alpha 0
// and 0.25; with fillets, the largest try under the range when none lands
// in it).
using StructuredMeshes =
    std::function<std::vector<RawMesh>(int min_triangles, int max_triangles, bool every_variant)>;

// Empty when the shape has none. Rolled profiles with root fillets get the
// grid of their sharp-cornered outline with each fillet meshed by gmsh onto
// the grid's nodes.
StructuredMeshes structured_meshes(const std::string& shape, const SectionGeometry& g, GmshSession& gmsh);

}  // namespace section_mesh
