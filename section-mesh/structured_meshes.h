// Structured meshes to try besides gmsh's, for the shapes where a graded grid
// beats an unstructured mesh of the same size: rectangles, the triangle, and
// every outline whose sides all run along Y or Z (sharp-cornered profiles,
// L- and T-shaped polygons).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "section-mesh/gmsh_mesher.h"
#include "section-mesh/outline.h"

namespace section_mesh {

using StructuredMeshes = std::function<std::vector<RawMesh>(int min_triangles, int max_triangles)>;

// Empty when the shape has none.
StructuredMeshes structured_meshes(const std::string& shape, const SectionGeometry& g);

}  // namespace section_mesh
