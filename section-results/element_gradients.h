// The gradient of the linear stress function on each triangle, as shear
// stresses: TXY = dPHI/dz, TXZ = -dPHI/dy, constant over the triangle.
//
// For a triangle with nodes 1, 2, 3 (coordinates in metres), signed area A,
// b1 = z2 - z3, b2 = z3 - z1, b3 = z1 - z2 and c1 = y3 - y2, c2 = y1 - y3,
// c3 = y2 - y1:  dPHI/dy = sum(b_k F_k) / (2A),  dPHI/dz = sum(c_k F_k) / (2A).
// With the signed area the gradient is right whatever the order of the nodes.
#pragma once
#include <vector>

#include "sectionlib/deck.h"

namespace section_results {

struct Shear {
    double txy = 0;  // MPa
    double txz = 0;  // MPa
};

double signed_area_mm2(const sectionlib::Deck& deck, int e);
double section_area_mm2(const sectionlib::Deck& deck);

// Triangles listed clockwise or of zero area (indices from 0).
std::vector<int> badly_oriented_triangles(const sectionlib::Deck& deck);

// One value per triangle, from PHI in N/m at the nodes.
std::vector<Shear> element_shear(const sectionlib::Deck& deck, const std::vector<double>& PHI);

// The nodal stresses as the solver forms them: the plain mean of the element
// values of the node's triangles, each taken with the area's absolute value
// (so a clockwise triangle enters with the opposite sign).
std::vector<Shear> solver_nodal_means(const sectionlib::Deck& deck, const std::vector<double>& PHI);

}  // namespace section_results
