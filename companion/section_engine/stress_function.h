// The torsion problem in the stress function, on a mesh of three-node
// triangles of a section without holes: lap(phi) = -2 in the section,
// phi = 0 on its boundary; tau_xy = G theta dphi/dz, tau_xz = -G theta dphi/dy
// and T = 2 G theta int phi dA, so J = 2 int phi dA. With the element of
// stress_function_element (elements.h) the system is K phi = f,
// f_k = 2 int N_k dA, and J = 2 sum phi_k int N_k dA = f . phi. This is the
// discretisation of the legacy torsion solver (there the boundary condition
// is imposed by multiplying the contour's diagonal entries); its J is a
// lower bound, the warping function's an upper bound.
#pragma once
#include <Eigen/Dense>
#include <vector>

#include "companion/section_engine/mesh.h"

namespace companion::section_engine {

struct StressFunctionSolution {
  Eigen::VectorXd phi;  // mm^2
  double J = 0.0;       // mm^4
};

// phi = 0 at the listed boundary nodes (each eliminated from the system).
// Throws MeshError for a mesh not of order 1 and SolverError for a singular
// system.
StressFunctionSolution solve_stress_function(const Mesh& mesh, const std::vector<int>& boundary_nodes);

}  // namespace companion::section_engine
