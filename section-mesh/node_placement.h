// Moving the nodes of a mesh to where they give the most accurate torsion
// constant. With linear triangles the computed constant J_h is the maximum of
// 2 x (4 int v - int |grad v|^2) / 2 ... over the mesh's functions, i.e. the
// solution minimises the energy P(v) = 1/2 int |grad v|^2 - 2 G theta int v,
// and J_h = -2 P(PHI_h) / (G theta). Lowering P by moving nodes therefore
// raises J_h towards the true constant. Each sweep holds PHI fixed and moves
// every free node to lower the energy of the triangles around it (a few
// Newton steps), then solves again; both steps lower P, so J_h never falls.
// Corners of the outline and nodes on curved boundaries stay; nodes on a
// straight side slide along it.
#pragma once
#include "companion/decks/torsion_deck.h"

namespace section_mesh {

struct PlacementResult {
  companion::Deck deck;
  double j_mm4 = 0.0;
  int sweeps = 0;
};

// Stops after max_sweeps or when a sweep gains less than a relative
// min_gain in J. No triangle shrinks below a quarter of its area or gets an
// angle under 12 degrees.
PlacementResult optimise_node_placement(const companion::Deck& deck, int max_sweeps, double min_gain = 5e-6);

}  // namespace section_mesh
