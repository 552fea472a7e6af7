/*
 * Assembles and solves the stress-function system over the free nodes only, then spreads the
 * result over all nodes with zeros at the boundary.
 */
#include "companion/section_engine/stress_function.h"

#include <Eigen/SparseCore>

#include "companion/section_engine/elements.h"
#include "companion/section_engine/sparse_solver.h"

namespace companion::section_engine {

StressFunctionSolution solve_stress_function(const Mesh& mesh, const std::vector<int>& boundary_nodes) {
  if (mesh.order != 1) throw MeshError("the stress-function solver takes three-node triangles");
  const int n = static_cast<int>(mesh.nodes.size());
  std::vector<int> dof(n, 0);
  // Marked before numbering, since the loop below numbers the entries still at 0; at() throws for
  // an index outside the mesh.
  for (int b : boundary_nodes) dof.at(b) = -1;
  int unknowns = 0;
  for (int& d : dof)
    if (d == 0) d = unknowns++;
  std::vector<Eigen::Triplet<double>> entries;
  Eigen::VectorXd f = Eigen::VectorXd::Zero(unknowns);
  for (const auto& t : mesh.elements) {
    const LinearElement e = stress_function_element(mesh.nodes[t[0]], mesh.nodes[t[1]], mesh.nodes[t[2]]);
    for (int k = 0; k < 3; ++k) {
      // Boundary rows and columns are left out; as phi is zero there, nothing moves to the
      // right-hand side.
      if (dof[t[k]] < 0) continue;
      f[dof[t[k]]] += e.f[k];
      for (int l = 0; l < 3; ++l)
        if (dof[t[l]] >= 0) entries.emplace_back(dof[t[k]], dof[t[l]], e.K[k][l]);
    }
  }
  Eigen::SparseMatrix<double> K(unknowns, unknowns);
  // Triplets at the same position are summed, which adds up the elements' shares.
  K.setFromTriplets(entries.begin(), entries.end());
  const Eigen::VectorXd x = SparseCholesky(K).solve(f);
  StressFunctionSolution s;
  s.phi = Eigen::VectorXd::Zero(n);
  for (int i = 0; i < n; ++i)
    if (dof[i] >= 0) s.phi[i] = x[dof[i]];
  s.J = f.dot(x);
  return s;
}

}  // namespace companion::section_engine
