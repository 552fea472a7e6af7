// The torsion problem of the solver, solved in double precision: the same
// linear triangles, the same load 2 G theta A / 3 per node, the same contour
// condition (the contour diagonals multiplied by 10000) and the same torque
// and torsion constant formulas, so the figures agree with the report to the
// solver's 32-bit precision. Built in: G = 80 000 MPa, theta = 1 degree/m.
#pragma once
#include <vector>

#include "companion/decks/torsion_deck.h"

namespace companion {

// Gradient of the stress function over one triangle, and the element shear
// stresses TXY = dPHI/dz, TXZ = -dPHI/dy, in MPa.
struct ElementStress {
  double txy = 0.0;
  double txz = 0.0;
};

struct TorsionSolution {
  std::vector<double> phi;  // stress function PHI at the nodes, N/m
  double torque = 0.0;      // TORQ, N*m
  double j_m4 = 0.0;        // TINERT, m^4
  double j_mm4() const { return j_m4 * 1e12; }
};

// Solves the deck's problem. Throws std::runtime_error when the matrix is not
// positive definite (a triangle of zero area, a node in no triangle, no
// contour node in some part of the mesh).
TorsionSolution solve_torsion(const Deck& deck);

// Element shear stresses (MPa) from nodal PHI; a clockwise triangle gives the
// opposite sign, as in the solver.
std::vector<ElementStress> element_stresses(const Deck& deck, const std::vector<double>& phi);

// Nodal stresses as the solver reports them: the plain mean of the element
// values of the triangles at the node.
std::vector<ElementStress> nodal_stresses(const Deck& deck, const std::vector<double>& phi);

// TORQ = sum over triangles of (F1 + F2 + F3) A 2/3, A in m^2.
double torque_of(const Deck& deck, const std::vector<double>& phi);
// TINERT = TORQ / (G theta): TORQ x 1.8 / 8 / pi x 1e-8, m^4.
double torsion_constant_of_torque(double torque);

}  // namespace companion
