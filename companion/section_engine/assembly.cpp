/*
 * Integrates a mesh's weighted area, centroid and second moments, and builds the sparse matrix and
 * load vectors over its nodes. Both functions walk the elements, take coordinates relative to an
 * origin and look up the weights by each element's material. Node 0 is missing from K but present
 * in the loads and mass, so row i of K belongs to node i + 1.
 */
#include "companion/section_engine/assembly.h"

#include "companion/section_engine/elements.h"

namespace companion::section_engine {

MeshIntegrals mesh_integrals(const Mesh& mesh, const std::vector<MaterialWeights>& weights) {
  MeshIntegrals m;
  // First pass about the first node (for accuracy): A* and the first moments.
  const Point o = mesh.nodes.front();
  double sy = 0.0, sz = 0.0;
  for (int e = 0; e < static_cast<int>(mesh.elements.size()); ++e) {
    const ElementNodes x = element_nodes(mesh, e, o);
    const double n = weights[mesh.material_of(e)].axial;
    for (const QuadraturePoint& q : triangle_rule()) {
      const MappedPoint p = map_point(x, mesh.order, q.xi, q.eta, q.w);
      m.area += n * p.dA;
      sy += n * p.dA * p.x.y;
      sz += n * p.dA * p.x.z;
    }
  }
  // The sums were taken relative to o, so o is added back: with o.y = 100, area 50 and sy = 250
  // the centroid is at 100 + 5 = 105.
  m.centroid = {o.y + sy / m.area, o.z + sz / m.area};
  // A second pass, because the second moments are taken directly about the centroid, known only
  // now.
  for (int e = 0; e < static_cast<int>(mesh.elements.size()); ++e) {
    const ElementNodes x = element_nodes(mesh, e, m.centroid);
    const MaterialWeights& w = weights[mesh.material_of(e)];
    for (const QuadraturePoint& q : triangle_rule()) {
      const MappedPoint p = map_point(x, mesh.order, q.xi, q.eta, q.w);
      const double y = p.x.y, z = p.x.z;
      m.Iy += w.axial * p.dA * z * z;
      m.Iz += w.axial * p.dA * y * y;
      m.Iyz += w.axial * p.dA * y * z;
      m.Ip += w.shear * p.dA * (y * y + z * z);
    }
  }
  return m;
}

Assembly assemble(const Mesh& mesh, const Point& origin, const std::vector<MaterialWeights>& weights) {
  const int n = static_cast<int>(mesh.nodes.size());
  const int per = mesh.nodes_per_element();
  Assembly a;
  a.origin = origin;
  a.loads = Eigen::MatrixXd::Zero(n, 3);
  a.mass = Eigen::VectorXd::Zero(n);
  std::vector<Eigen::Triplet<double>> entries;
  entries.reserve(mesh.elements.size() * per * per);
  for (int e = 0; e < static_cast<int>(mesh.elements.size()); ++e) {
    const ElementNodes x = element_nodes(mesh, e, origin);
    const MaterialWeights& w = weights[mesh.material_of(e)];
    const ElementMatrix K = element_stiffness(x, mesh.order);
    const ElementLoads f = element_loads(x, mesh.order, w);
    const auto& nodes = mesh.elements[e];
    for (int k = 0; k < per; ++k) {
      const int i = nodes[k];
      a.loads(i, 0) += f.torsion[k];
      a.loads(i, 1) += f.shear_y[k];
      a.loads(i, 2) += f.shear_z[k];
      a.mass[i] += f.mass[k];
      // Node 0 has no row in K; its loads and mass are already added above.
      if (i == 0) continue;
      // the material's matrix: m KE
      for (int l = 0; l < per; ++l)
        if (nodes[l] != 0) entries.emplace_back(i - 1, nodes[l] - 1, w.shear * K[k][l]);
    }
  }
  a.K.resize(n - 1, n - 1);
  // setFromTriplets sums entries with the same row and column, which joins the elements that share
  // nodes.
  a.K.setFromTriplets(entries.begin(), entries.end());
  return a;
}

}  // namespace companion::section_engine
