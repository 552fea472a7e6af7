/*
 * Solves torsion on a finished mesh, and separately chains its free edges into a section. In
 * analyse_mesh the order matters: the check comes before the solver, and the gradient recovered
 * from the warping solution feeds both the error estimate and the stresses.
 */
#include "companion/section_engine/mesh_analysis.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "companion/section_engine/error_estimate.h"
#include "companion/section_engine/section_properties.h"

namespace companion::section_engine {

MeshAnalysis analyse_mesh(const Mesh& mesh, double nu) {
  check_mesh(mesh);
  MeshAnalysis out;
  out.solution = solve_warping(mesh, nu);
  const std::vector<Point> gradient = recovered_gradient(mesh, out.solution.omega);
  out.estimated_J = energy_error(mesh, out.solution.omega, gradient).total / out.solution.J;
  out.stress = torsion_stress(split_at_materials(mesh), out.solution, gradient, {});
  return out;
}

// Boundary edges run as their elements do (counter-clockwise), so each loop
// is followed from node to node; the outline comes out counter-clockwise and
// the holes clockwise.
Section boundary_section(const Mesh& mesh) {
  // Keyed by start node, so a node can have one outgoing edge only; a second would leave the walk
  // below two ways to go.
  std::map<int, BoundaryEdge> leaving;
  for (const BoundaryEdge& e : boundary_edges(mesh))
    if (!leaving.emplace(e.from, e).second)
      throw MeshError("the mesh's boundary touches itself at node " + std::to_string(e.from + 1));
  std::vector<Loop> loops;
  while (!leaving.empty()) {
    std::vector<Point> points;
    int node = leaving.begin()->first;
    while (true) {
      const auto it = leaving.find(node);
      // Edges are erased as they are followed, so the walk stops on returning to its start, whose
      // edge is already gone.
      if (it == leaving.end()) break;
      const BoundaryEdge e = it->second;
      leaving.erase(it);
      points.push_back(mesh.nodes[e.from]);
      if (e.middle >= 0) points.push_back(mesh.nodes[e.middle]);
      node = e.to;
    }
    loops.push_back(polygon_loop(points));
  }
  // Holes run clockwise and so have the opposite sign of area; sizes are compared by absolute
  // value.
  const auto outer = std::max_element(loops.begin(), loops.end(), [](const Loop& a, const Loop& b) {
    return std::abs(loop_area(a)) < std::abs(loop_area(b));
  });
  Region region{*outer, {}, {}};
  for (auto it = loops.begin(); it != loops.end(); ++it)
    if (it != outer) region.holes.push_back(*it);
  return Section{{region}};
}

}  // namespace companion::section_engine
