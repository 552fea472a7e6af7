// Geometry of a deck's mesh: triangle areas and orientation, the edges of the
// boundary (those that belong to one triangle only) and the closed loops they
// form. A section without holes has exactly one loop.
#pragma once
#include <vector>

#include "companion/decks/torsion_deck.h"

namespace companion {

// Signed area in mm^2: positive when the three nodes run counter-clockwise
// (Y to the right, Z upward).
double signed_area(const Point& a, const Point& b, const Point& c);
double signed_area(const Deck& deck, int triangle);

// Total of the absolute triangle areas, mm^2.
double mesh_area(const Deck& deck);

struct Edge {
  int from = 0;  // node indices, in the direction of the triangle that owns the edge
  int to = 0;
  friend bool operator==(const Edge&, const Edge&) = default;
};

// Edges that belong to exactly one triangle, each oriented as in its triangle
// (so counter-clockwise around the section when the triangle is), in triangle
// order. An edge shared by three or more triangles is not on the boundary.
std::vector<Edge> boundary_edges(const Deck& deck);

// Edges used by more than two triangles (a mesh that folds onto itself).
std::vector<Edge> overused_edges(const Deck& deck);

// Boundary loops: each a closed chain of boundary node indices, the first node
// not repeated at the end. The loop of largest enclosed |area| comes first.
// A boundary that does not close (a node with an odd number of boundary
// edges) still yields its chains, with open set.
struct BoundaryLoop {
  std::vector<int> nodes;
  double area = 0.0;  // signed, mm^2: positive for a counter-clockwise loop
  bool open = false;
};
std::vector<BoundaryLoop> boundary_loops(const Deck& deck);

// Nodes that belong to no triangle.
std::vector<int> unused_nodes(const Deck& deck);

}  // namespace companion
