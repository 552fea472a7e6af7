/*
 * Turns shear forces and a torque into shear stresses, using the nodal fields of a solved warping
 * problem. The actions are first reduced to a ShearLoading, which depends on the section and the
 * forces but not on the point. One pointwise formula then serves both the recovered nodal
 * gradients of the split mesh and an element's own gradients. Positions given to that formula are
 * measured from the centroid.
 */
#include "companion/section_engine/shear_stress.h"

namespace companion::section_engine {
namespace {

constexpr double kNmm = 1000.0;  // N mm per N m

// Sums the nodal values times the shape-function gradients, so p must have been mapped in this
// same element e and u indexed by the mesh's nodes.
Point gradient_in(const Mesh& mesh, int e, const MappedPoint& p, const Eigen::VectorXd& u) {
  Point g;
  for (int k = 0; k < mesh.nodes_per_element(); ++k) {
    g.y += p.grad[k].y * u[mesh.elements[e][k]];
    g.z += p.grad[k].z * u[mesh.elements[e][k]];
  }
  return g;
}

}  // namespace

ShearLoading shear_loading(const WarpingSolution& s, const Actions& actions) {
  const UnitShears u = unit_shears(s.integrals);
  const Point S = s.shear_centre, F = s.flexural_centre;
  // Only T is scaled, from N m to N mm; the force terms are already N times mm.
  return {actions.Vy * u.alpha_y + actions.Vz * u.alpha_z, actions.Vy * u.beta_y + actions.Vz * u.beta_z,
          kNmm * actions.T + (S.y - F.y) * actions.Vz - (S.z - F.z) * actions.Vy};
}

Point shear_stress(const WarpingSolution& s, const ShearLoading& l, const MaterialWeights& w, const Point& x,
                   const FunctionGradients& g) {
  const double y = x.y, z = x.z;
  // P = alpha P_y + beta P_z, P_y = ((z^2 - y^2)/2, -y z), P_z = (-y z, (y^2 - z^2)/2)
  const Point P{l.alpha * 0.5 * (z * z - y * y) - l.beta * y * z,
                -l.alpha * y * z + l.beta * 0.5 * (y * y - z * z)};
  const double t = l.torque / s.J;
  return {w.shear * (l.alpha * g.chi_y.y + l.beta * g.chi_z.y + t * (g.omega.y - z)) + w.poisson * P.y,
          w.shear * (l.alpha * g.chi_y.z + l.beta * g.chi_z.z + t * (g.omega.z + y)) + w.poisson * P.z};
}

UnitShearStresses unit_shear_stresses(const MaterialSplit& split, const WarpingSolution& s,
                                      const RecoveredGradients& g) {
  const Point c = s.integrals.centroid;
  const std::vector<int> material = node_materials(split.mesh);
  Actions unit_vy, unit_vz;
  unit_vy.Vy = 1.0;
  unit_vz.Vz = 1.0;
  // The unit torque is written directly as 1 N mm; through shear_loading a T of 1 would become
  // 1000 N mm.
  const ShearLoading vy = shear_loading(s, unit_vy), vz = shear_loading(s, unit_vz), t{0.0, 0.0, 1.0};
  UnitShearStresses out;
  for (std::size_t i = 0; i < split.mesh.nodes.size(); ++i) {
    const Point x{split.mesh.nodes[i].y - c.y, split.mesh.nodes[i].z - c.z};
    const FunctionGradients at{g.omega[i], g.chi_y[i], g.chi_z[i]};
    const MaterialWeights& w = s.weights[material[i]];
    out.per_Vy.push_back(shear_stress(s, vy, w, x, at));
    out.per_Vz.push_back(shear_stress(s, vz, w, x, at));
    out.per_T.push_back(shear_stress(s, t, w, x, at));
  }
  return out;
}

Point shear_stress_in_element(const Mesh& mesh, const WarpingSolution& s, const ShearLoading& l, int e,
                              const MappedPoint& p) {
  const FunctionGradients g{gradient_in(mesh, e, p, s.omega), gradient_in(mesh, e, p, s.chi_y),
                            gradient_in(mesh, e, p, s.chi_z)};
  return shear_stress(s, l, s.weights[mesh.material_of(e)], p.x, g);
}

}  // namespace companion::section_engine
