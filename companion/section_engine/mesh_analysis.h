// A mesh given as it is (a mesh file, a torsion deck) rather than made from a
// geometry: solved on that mesh alone, and its boundary as a section for
// the geometric properties.
#pragma once
#include "companion/section_engine/geometry.h"
#include "companion/section_engine/mesh.h"
#include "companion/section_engine/torsion_stress.h"
#include "companion/section_engine/warping_solution.h"

namespace companion::section_engine {

struct MeshAnalysis {
  WarpingSolution solution;
  TorsionStress stress;      // no corner is known to flag
  double estimated_J = 0.0;  // eta^2 / J
};

// Throws MeshError (check_mesh) and SolverError.
MeshAnalysis analyse_mesh(const Mesh& mesh, double nu);

// The mesh's boundary as straight edges through its boundary nodes (the
// edge nodes of six-node triangles included): the loop of the largest area
// the outline, the others holes. Throws MeshError where the boundary
// touches itself at a node.
Section boundary_section(const Mesh& mesh);

}  // namespace companion::section_engine
