// Superconvergent patch recovery of the nodal shear stresses.
//
// The element stresses of linear triangles are most accurate at the
// triangles' centroids. Around every interior node the centroid values of its
// triangles (its patch) are fitted, by least squares, with a linear
// polynomial  s(y, z) = a0 + a1 (y - yn) + a2 (z - zn)  for each component,
// and the node takes a0. A node on the section's boundary takes the mean of
// the fits of the interior patches it belongs to, each evaluated at the node;
// a boundary node in no interior patch (a corner) is fitted over the triangles
// of itself and its neighbours, or, when their centroids do not span a plane,
// takes the area-weighted mean of its triangles.
#pragma once
#include <vector>

#include "companion/decks/torsion_deck.h"
#include "section-results/element_gradients.h"

namespace section_results {

// `element` holds one value per triangle (element_shear); the result one per node.
std::vector<Shear> recover_nodal_shear(const companion::Deck& deck, const std::vector<Shear>& element);

// Nodes on an edge that belongs to one triangle only.
std::vector<bool> boundary_nodes(const companion::Deck& deck);

}  // namespace section_results
