#include "companion/section_engine/warping_solution.h"

#include "companion/section_engine/elements.h"
#include "companion/section_engine/sparse_solver.h"

namespace companion::section_engine {
namespace {

// The solution of K x = b with node 0 held at zero, then the constant
// (m . x)/A taken off: int x dA = 0.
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

// The area integrals the shear centre, Iw and the shear areas need.
struct FieldIntegrals {
  double I_wy = 0.0, I_wz = 0.0;
  double shear_energy_y = 0.0, shear_energy_z = 0.0;
};

FieldIntegrals field_integrals(const Mesh& mesh, const WarpingSolution& s, double r) {
  const MeshIntegrals& m = s.integrals;
  const double D = m.Iy * m.Iz - m.Iyz * m.Iyz;
  // Unit Vy: (alpha, beta) = (Iy, -Iyz)/D; unit Vz: (-Iyz, Iz)/D.
  const double ay = m.Iy / D, by = -m.Iyz / D, az = -m.Iyz / D, bz = m.Iz / D;
  FieldIntegrals out;
  for (int e = 0; e < static_cast<int>(mesh.elements.size()); ++e) {
    const ElementNodes x = element_nodes(mesh, e, m.centroid);
    for (const QuadraturePoint& q : triangle_rule()) {
      const MappedPoint p = map_point(x, mesh.order, q.xi, q.eta, q.w);
      const double y = p.x.y, z = p.x.z;
      const double w = field_at(mesh, e, p, s.omega).value;
      const Point gy = field_at(mesh, e, p, s.chi_y).grad, gz = field_at(mesh, e, p, s.chi_z).grad;
      out.I_wy += p.dA * w * y;
      out.I_wz += p.dA * w * z;
      // tau = alpha grad chi_y + beta grad chi_z + r (alpha z^2/2, beta y^2/2)
      auto energy = [&](double alpha, double beta) {
        const double ty = alpha * gy.y + beta * gz.y + r * alpha * 0.5 * z * z;
        const double tz = alpha * gy.z + beta * gz.z + r * beta * 0.5 * y * y;
        return ty * ty + tz * tz;
      };
      out.shear_energy_y += p.dA * energy(ay, by);
      out.shear_energy_z += p.dA * energy(az, bz);
    }
  }
  return out;
}

double integral_of_square(const Mesh& mesh, const Point& origin, const Eigen::VectorXd& u) {
  double sum = 0.0;
  for (int e = 0; e < static_cast<int>(mesh.elements.size()); ++e) {
    const ElementNodes x = element_nodes(mesh, e, origin);
    for (const QuadraturePoint& q : triangle_rule()) {
      const MappedPoint p = map_point(x, mesh.order, q.xi, q.eta, q.w);
      const double v = field_at(mesh, e, p, u).value;
      sum += p.dA * v * v;
    }
  }
  return sum;
}

}  // namespace

WarpingSolution solve_warping(const Mesh& mesh, double nu) {
  WarpingSolution s;
  s.integrals = mesh_integrals(mesh);
  const MeshIntegrals& m = s.integrals;
  const Assembly a = assemble(mesh, m.centroid, nu);
  const Eigen::MatrixXd x = solve_with_zero_mean(a, m.area);
  s.omega = x.col(0);
  s.chi_y = x.col(1);
  s.chi_z = x.col(2);
  s.energy = a.loads.col(0).dot(s.omega);
  s.J = m.Ip - s.energy;
  const FieldIntegrals f = field_integrals(mesh, s, nu / (1.0 + nu));
  const double D = m.Iy * m.Iz - m.Iyz * m.Iyz;
  const double ys = (m.Iyz * f.I_wy - m.Iz * f.I_wz) / D, zs = (m.Iy * f.I_wy - m.Iyz * f.I_wz) / D;
  s.shear_centre = {m.centroid.y + ys, m.centroid.z + zs};
  s.Iw = integral_of_square(mesh, m.centroid, warping_about_shear_centre(mesh, s));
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
