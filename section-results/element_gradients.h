// The gradient of the linear stress function on each triangle, as shear
// stresses: TXY = dPHI/dz, TXZ = -dPHI/dy, constant over the triangle, taken
// with the triangle's signed area, so right whatever the order of its nodes.
#pragma once
#include <vector>

#include "companion/decks/torsion_deck.h"
#include "companion/p1_torsion.h"

namespace section_results {

using Shear = companion::ElementStress;  // MPa

// Triangles listed clockwise or of zero area (indices from 0).
std::vector<int> badly_oriented_triangles(const companion::Deck& deck);

// One value per triangle, from PHI in N/m at the nodes.
std::vector<Shear> element_shear(const companion::Deck& deck, const std::vector<double>& PHI);

}  // namespace section_results
