// A triangle mesh of a section: three-node (order 1) or six-node (order 2)
// triangles. Six-node triangles list their vertices counter-clockwise, then
// the nodes on edges 0-1, 1-2 and 2-0; on a curved boundary the edge nodes
// lie on the curve, so the element follows it (an isoparametric element).
#pragma once
#include <array>
#include <stdexcept>
#include <vector>

#include "companion/decks/torsion_deck.h"

namespace companion::section_engine {

using companion::Point;

struct Mesh {
  int order = 2;
  std::vector<Point> nodes;
  std::vector<std::array<int, 6>> elements;  // order 1: the last three are -1
  // Each element's material (an index into the section's materials); empty
  // when every element is of material 0.
  std::vector<int> material;
  int nodes_per_element() const { return order == 1 ? 3 : 6; }
  int material_of(int element) const { return material.empty() ? 0 : material[element]; }
};

class MeshError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using ElementNodes = std::array<Point, 6>;

// The element's node coordinates less `origin` (unused slots zero).
ElementNodes element_nodes(const Mesh& mesh, int element, const Point& origin);

// Exactly the deck's nodes and triangles, as a mesh of order 1 (each triangle
// turned counter-clockwise).
Mesh mesh_of_deck(const companion::Deck& deck);

// Six-node triangles on the same vertices, the edge nodes at the edges'
// midpoints (one node per edge, shared by its two triangles).
Mesh quadratic_from_linear(const Mesh& mesh);

// Refuses a mesh no solver can use, naming the element: a node index out of
// range, a triangle turned inside out or of zero area anywhere (the
// Jacobian's sign at the quadrature points), a node in no element, a mesh in
// several pieces.
void check_mesh(const Mesh& mesh);

// The mesh with every node that elements of several materials share made
// once for each of those materials, so that each material's elements form a
// mesh of their own: fields whose gradients jump across a material interface
// are recovered and shown on each side. `original` gives each node's node in
// the mesh it was made from. A homogeneous mesh comes back as it is.
struct MaterialSplit {
  Mesh mesh;
  std::vector<int> original;
};
MaterialSplit split_at_materials(const Mesh& mesh);

// Each node's material: that of the first element it belongs to (in a split
// mesh, the only one).
std::vector<int> node_materials(const Mesh& mesh);

// The edges that belong to one element only, as (first, second) vertex pairs
// in the element's direction, and each one's middle node (-1 for order 1).
struct BoundaryEdge {
  int from = 0, to = 0, middle = -1, element = 0;
};
std::vector<BoundaryEdge> boundary_edges(const Mesh& mesh);

// For each node, the elements it belongs to: elements of node i are
// element[first[i]] .. element[first[i+1] - 1].
struct NodeElements {
  std::vector<int> first, element;
};
NodeElements node_elements(const Mesh& mesh);

// The square root of 4 A / sqrt 3: the side of the equilateral triangle of
// the element's area (the vertices' straight triangle), mm.
double element_size(const Mesh& mesh, int element);

}  // namespace companion::section_engine
