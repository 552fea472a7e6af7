#include "companion/section_engine/warping_solution.h"

#include "companion/section_engine/elements.h"
#include "companion/section_engine/sparse_solver.h"

namespace companion::section_engine {
namespace {

// The solution of K x = b with node 0 held at zero, then the constant
// (m . x)/A taken off: int n x dA = 0.
Eigen::MatrixXd solve_with_zero_mean(const Assembly& a, double area) {
  const SparseCholesky solver(a.K);
  const Eigen::Index n = a.loads.rows();
  const Eigen::MatrixXd reduced = solver.solve(a.loads.bottomRows(n - 1));
  Eigen::MatrixXd x = Eigen::MatrixXd::Zero(n, a.loads.cols());
  x.bottomRows(n - 1) = reduced;
  for (Eigen::Index c = 0; c < x.cols(); ++c) x.col(c).array() -= a.mass.dot(x.col(c)) / area;
  return x;
}

// The field's value and gradient at a mapped point of element e.
struct FieldAt {
  double value = 0.0;
  Point grad;
};
FieldAt field_at(const Mesh& mesh, int e, const MappedPoint& p, const Eigen::VectorXd& u) {
  FieldAt f;
  for (int k = 0; k < mesh.nodes_per_element(); ++k) {
    const double uk = u[mesh.elements[e][k]];
    f.value += p.N[k] * uk;
    f.grad.y += p.grad[k].y * uk;
    f.grad.z += p.grad[k].z * uk;
  }
  return f;
}

// The area integrals the shear centre, Iw, the shear areas and the flexural
// centre need.
struct FieldIntegrals {
  double I_wy = 0.0, I_wz = 0.0;
  double shear_energy_y = 0.0, shear_energy_z = 0.0;
  double torque_y = 0.0, torque_z = 0.0;  // of a unit Vy and a unit Vz about the centroid
};

FieldIntegrals field_integrals(const Mesh& mesh, const WarpingSolution& s) {
  const UnitShears u = unit_shears(s.integrals);
  FieldIntegrals out;
  for (int e = 0; e < static_cast<int>(mesh.elements.size()); ++e) {
    const ElementNodes x = element_nodes(mesh, e, s.integrals.centroid);
    const MaterialWeights& w = s.weights[mesh.material_of(e)];
    for (const QuadraturePoint& q : triangle_rule()) {
      const MappedPoint p = map_point(x, mesh.order, q.xi, q.eta, q.w);
      const double y = p.x.y, z = p.x.z;
      const double omega = field_at(mesh, e, p, s.omega).value;
      const Point gy = field_at(mesh, e, p, s.chi_y).grad, gz = field_at(mesh, e, p, s.chi_z).grad;
      out.I_wy += p.dA * w.axial * omega * y;
      out.I_wz += p.dA * w.axial * omega * z;
      const Point Py{0.5 * (z * z - y * y), -y * z}, Pz{-y * z, 0.5 * (y * y - z * z)};
      // tau = m (alpha grad chi_y + beta grad chi_z) + c (alpha P_y + beta P_z)
      auto stress = [&](double alpha, double beta) {
        return Point{w.shear * (alpha * gy.y + beta * gz.y) + w.poisson * (alpha * Py.y + beta * Pz.y),
                     w.shear * (alpha * gy.z + beta * gz.z) + w.poisson * (alpha * Py.z + beta * Pz.z)};
      };
      const Point ty = stress(u.alpha_y, u.beta_y), tz = stress(u.alpha_z, u.beta_z);
      // energy int |tau|^2 / m, torque int (y tau_z - z tau_y)
      out.shear_energy_y += p.dA * (ty.y * ty.y + ty.z * ty.z) / w.shear;
      out.shear_energy_z += p.dA * (tz.y * tz.y + tz.z * tz.z) / w.shear;
      out.torque_y += p.dA * (y * ty.z - z * ty.y);
      out.torque_z += p.dA * (y * tz.z - z * tz.y);
    }
  }
  return out;
}

// int n u^2 dA
double weighted_integral_of_square(const Mesh& mesh, const WarpingSolution& s, const Eigen::VectorXd& u) {
  double sum = 0.0;
  for (int e = 0; e < static_cast<int>(mesh.elements.size()); ++e) {
    const ElementNodes x = element_nodes(mesh, e, s.integrals.centroid);
    const double n = s.weights[mesh.material_of(e)].axial;
    for (const QuadraturePoint& q : triangle_rule()) {
      const MappedPoint p = map_point(x, mesh.order, q.xi, q.eta, q.w);
      const double v = field_at(mesh, e, p, u).value;
      sum += p.dA * n * v * v;
    }
  }
  return sum;
}

}  // namespace

UnitShears unit_shears(const MeshIntegrals& m) {
  const double D = m.Iy * m.Iz - m.Iyz * m.Iyz;
  return {m.Iy / D, -m.Iyz / D, -m.Iyz / D, m.Iz / D};
}

WarpingSolution solve_warping(const Mesh& mesh, double nu) {
  return solve_warping(mesh, std::vector<MaterialWeights>{homogeneous_weights(nu)});
}

WarpingSolution solve_warping(const Mesh& mesh, const std::vector<MaterialWeights>& weights) {
  WarpingSolution s;
  s.weights = weights;
  s.integrals = mesh_integrals(mesh, weights);
  const MeshIntegrals& m = s.integrals;
  const Assembly a = assemble(mesh, m.centroid, weights);
  const Eigen::MatrixXd x = solve_with_zero_mean(a, m.area);
  s.omega = x.col(0);
  s.chi_y = x.col(1);
  s.chi_z = x.col(2);
  s.energy = a.loads.col(0).dot(s.omega);
  s.energy_chi_y = a.loads.col(1).dot(s.chi_y);
  s.energy_chi_z = a.loads.col(2).dot(s.chi_z);
  s.J = m.Ip - s.energy;
  const FieldIntegrals f = field_integrals(mesh, s);
  const double D = m.Iy * m.Iz - m.Iyz * m.Iyz;
  const double ys = (m.Iyz * f.I_wy - m.Iz * f.I_wz) / D, zs = (m.Iy * f.I_wy - m.Iyz * f.I_wz) / D;
  s.shear_centre = {m.centroid.y + ys, m.centroid.z + zs};
  // A unit Vy along z = z_F has the torque -z_F, a unit Vz along y = y_F has y_F.
  s.flexural_centre = {m.centroid.y + f.torque_z, m.centroid.z - f.torque_y};
  s.Iw = weighted_integral_of_square(mesh, s, warping_about_shear_centre(mesh, s));
  s.Asy = 1.0 / f.shear_energy_y;
  s.Asz = 1.0 / f.shear_energy_z;
  return s;
}

Eigen::VectorXd warping_about_shear_centre(const Mesh& mesh, const WarpingSolution& s) {
  const Point c = s.integrals.centroid;
  const double ys = s.shear_centre.y - c.y, zs = s.shear_centre.z - c.z;
  Eigen::VectorXd w = s.omega;
  for (Eigen::Index i = 0; i < w.size(); ++i)
    w[i] += -zs * (mesh.nodes[i].y - c.y) + ys * (mesh.nodes[i].z - c.z);
  return w;
}

}  // namespace companion::section_engine
