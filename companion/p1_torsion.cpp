/*
 * Assembles and solves the finite-element system for the stress function, then derives torque,
 * torsion constant and stresses from its nodal values. solve_torsion goes from triangles to matrix
 * and load, applies the contour penalty, factorizes and stores phi. The torque and stress
 * functions need only the deck and a phi with one value per node. Coordinates are in mm and are
 * converted to metres where torque and stresses are computed.
 */
#include "companion/p1_torsion.h"

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <cmath>
#include <stdexcept>

#include "companion/mesh_geometry.h"

namespace companion {
namespace {

// b1 = z2 - z3, b2 = z3 - z1, b3 = z1 - z2;  c1 = y3 - y2, c2 = y1 - y3, c3 = y2 - y1
struct ElementDifferences {
  double b[3];
  double c[3];
};

// For nodes (0,0), (1,0), (0,1) this gives b = {-1, 1, 0} and c = {-1, 0, 1}; each sums to zero,
// so a constant phi has no gradient.
ElementDifferences differences(const Deck& deck, const Triangle& t) {
  const Point& p1 = deck.nodes[t[0]];
  const Point& p2 = deck.nodes[t[1]];
  const Point& p3 = deck.nodes[t[2]];
  return {{p2.z - p3.z, p3.z - p1.z, p1.z - p2.z}, {p3.y - p2.y, p1.y - p3.y, p2.y - p1.y}};
}

}  // namespace

TorsionSolution solve_torsion(const Deck& deck) {
  const int n = deck.nnode();
  std::vector<Eigen::Triplet<double>> entries;
  entries.reserve(9 * deck.triangles.size() + n);
  Eigen::VectorXd load = Eigen::VectorXd::Zero(n);
  for (int e = 0; e < deck.ntri(); ++e) {
    const Triangle& t = deck.triangles[e];
    // The absolute area lets a clockwise triangle add the same terms as a counter-clockwise one: b
    // and c both change sign, but their products do not.
    const double area = std::abs(signed_area(deck, e));
    if (area == 0.0) throw std::runtime_error("triangle " + std::to_string(e + 1) + " has zero area");
    const ElementDifferences d = differences(deck, t);
    // KE(k,l) = (b_k b_l + c_k c_l) / (4|A|)
    for (int k = 0; k < 3; ++k)
      for (int l = 0; l < 3; ++l)
        entries.emplace_back(t[k], t[l], (d.b[k] * d.b[l] + d.c[k] * d.c[l]) / (4.0 * area));
    for (int k = 0; k < 3; ++k) load[t[k]] += area * kLoadConstant / 3.0;
  }
  Eigen::SparseMatrix<double> K(n, n);
  // Triplets at the same position are added up, which is how a shared node collects the terms of
  // its triangles.
  K.setFromTriplets(entries.begin(), entries.end());
  // Contour condition: K(n,n) x 10000 for each listing of n, PHI(n) = 0.
  for (int m : deck.contour) {
    // The row's other terms stay, so phi here comes out very small rather than exactly zero. The
    // load is cleared only after assembly, or later triangles would add to it again.
    K.coeffRef(m, m) *= kContourPenalty;
    load[m] = 0.0;
  }
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> solver(K);
  // LDLT can factorize an indefinite matrix without reporting an error, so the pivots are checked
  // as well.
  if (solver.info() != Eigen::Success || (solver.vectorD().array() <= 0.0).any())
    throw std::runtime_error("the mesh's matrix is not positive definite");
  const Eigen::VectorXd phi = solver.solve(load);
  TorsionSolution s;
  s.phi.assign(phi.data(), phi.data() + n);
  s.torque = torque_of(deck, s.phi);
  s.j_m4 = torsion_constant_of_torque(s.torque);
  return s;
}

double torque_of(const Deck& deck, const std::vector<double>& phi) {
  double torque = 0.0;
  for (int e = 0; e < deck.ntri(); ++e) {
    const Triangle& t = deck.triangles[e];
    const double area_m2 = std::abs(signed_area(deck, e)) * 1e-6;
    // Twice the integral of phi, the mean of the three nodal values times the area: values 3, 0, 0
    // over 1 m^2 give 2.
    torque += (phi[t[0]] + phi[t[1]] + phi[t[2]]) * (area_m2 * 2.0 / 3.0);
  }
  return torque;
}

// With the solver's factors and its 32-bit pi (3.1415925), in double precision.
double torsion_constant_of_torque(double torque) {
  return torque * torsion::kTinertNumerator / torsion::kTinertDivisor / static_cast<double>(torsion::kPi) *
         torsion::kTinertScale;
}

// sxz = -(b . F) / (2A), sxy = (c . F) / (2A), coordinates in metres, Pa -> MPa
std::vector<ElementStress> element_stresses(const Deck& deck, const std::vector<double>& phi) {
  std::vector<ElementStress> stresses(deck.triangles.size());
  for (int e = 0; e < deck.ntri(); ++e) {
    const Triangle& t = deck.triangles[e];
    const ElementDifferences d = differences(deck, t);
    // The area must not be zero, as it divides below; solve_torsion has already refused a deck
    // with such a triangle.
    const double area_m2 = std::abs(signed_area(deck, e)) * 1e-6;
    double bf = 0.0, cf = 0.0;
    for (int k = 0; k < 3; ++k) {
      bf += d.b[k] * 1e-3 * phi[t[k]];
      cf += d.c[k] * 1e-3 * phi[t[k]];
    }
    stresses[e] = {cf / 2.0 / area_m2 * 1e-6, -(bf / 2.0 / area_m2) * 1e-6};
  }
  return stresses;
}

std::vector<ElementStress> nodal_stresses(const Deck& deck, const std::vector<double>& phi) {
  const std::vector<ElementStress> element = element_stresses(deck, phi);
  std::vector<ElementStress> nodal(deck.nodes.size());
  std::vector<int> count(deck.nodes.size(), 0);
  for (int e = 0; e < deck.ntri(); ++e)
    for (int n : deck.triangles[e]) {
      nodal[n].txy += element[e].txy;
      nodal[n].txz += element[e].txz;
      ++count[n];
    }
  // A node in no triangle keeps zero stress instead of dividing by zero.
  for (std::size_t i = 0; i < nodal.size(); ++i)
    if (count[i] > 0) nodal[i] = {nodal[i].txy / count[i], nodal[i].txz / count[i]};
  return nodal;
}

}  // namespace companion
