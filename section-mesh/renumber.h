// The numbering stage: nodes renumbered by reverse Cuthill-McKee so that the
// node numbers within each triangle stay close and the band (JH, MM) narrow.
#pragma once
#include <vector>

#include "companion/decks/torsion_deck.h"

namespace section_mesh {

// new_index[old] for every node (companion/renumber.h): reverse Cuthill-McKee
// over the graph of the triangles' edges; of the orderings from the graph
// library's own start (a pseudo-peripheral node) and from the section's four
// extreme nodes, the one with the smallest band store.
std::vector<int> reverse_cuthill_mckee(const companion::Deck& deck);

// The deck with node i moved to new_index[i]; triangles and contour follow,
// the contour sorted by the new numbers.
companion::Deck renumbered(const companion::Deck& deck, const std::vector<int>& new_index);

}  // namespace section_mesh
