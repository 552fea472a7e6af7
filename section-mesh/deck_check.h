// The checking stage: what is wrong with a deck, as the solver would meet it.
// Used by `section-mesh check` for any deck and on every mesh the program
// writes.
#pragma once
#include <iosfwd>
#include <utility>
#include <vector>

#include "companion/decks/torsion_deck.h"

namespace section_mesh {

struct Capacity {
  int nodes = companion::kMaxNodes;
  int triangles = companion::kMaxTriangles;
  int contour = companion::kMaxContour;
  long band_store = companion::kMaxBandStore;
};
Capacity solver_capacity(bool report_only);

// Node and triangle numbers below are indices from 0.
struct DeckFindings {
  std::vector<int> clockwise;                // signed area < 0
  std::vector<int> zero_area;                // signed area == 0
  std::vector<int> boundary_not_in_contour;  // outer boundary nodes the contour list lacks
  std::vector<int> contour_not_on_boundary;  // contour entries off the outer boundary
  std::vector<int> contour_repeated;         // listed more than once
  std::vector<int> unused_nodes;
  std::vector<std::pair<int, int>> coincident_nodes;
  int holes = 0;           // inner boundaries
  int separate_parts = 0;  // outer boundaries beyond the first
  int folded_edges = 0;    // edges in three or more triangles
  int nnode = 0, ntri = 0, ncont = 0;
  int jh = 1;
  long mm = 0;
  Capacity capacity;

  bool fits_capacity() const;
  bool clean() const;
};

DeckFindings check_deck(const companion::Deck& deck, const Capacity& capacity);

// One line per finding, node and triangle numbers from 1 as in the report.
void print_findings(std::ostream& out, const DeckFindings& f);

// The deck's outer contour: the nodes of its largest boundary loop, sorted.
std::vector<int> outer_contour(const companion::Deck& deck);

}  // namespace section_mesh
