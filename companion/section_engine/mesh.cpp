/*
 * Makes, checks and queries triangle meshes held as index arrays. Meshes come from a deck or from
 * adding midpoints to a linear mesh; check_mesh tests the index ranges that the queries rely on
 * without testing them again. Edges are recognised by an order-free key of their two vertices, on
 * which both midpoint sharing and boundary detection rest. Arrays count from 0, messages from 1.
 */
#include "companion/section_engine/mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <utility>

#include "companion/section_engine/elements.h"

namespace companion::section_engine {
namespace {

// Local vertex pairs of the three edges and the slot of each edge's node.
constexpr int kEdgeEnds[3][2] = {{0, 1}, {1, 2}, {2, 0}};
constexpr int kEdgeNode[3] = {3, 4, 5};

using EdgeKey = std::pair<int, int>;
// Neighbouring counter-clockwise triangles run along their common edge in opposite directions;
// putting the smaller index first gives both the same key.
EdgeKey key(int a, int b) { return a < b ? EdgeKey{a, b} : EdgeKey{b, a}; }

// Positive when a, b, c run counter-clockwise: (0,0), (1,0), (0,1) gives 1, and swapping two of
// them gives -1.
double twice_area(const Point& a, const Point& b, const Point& c) {
  return (b.y - a.y) * (c.z - a.z) - (c.y - a.y) * (b.z - a.z);
}

// The root of i's set, a root being its own parent. Each step also links i to its grandparent,
// which shortens the path for later calls.
int find(std::vector<int>& parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

}  // namespace

ElementNodes element_nodes(const Mesh& mesh, int element, const Point& origin) {
  ElementNodes x{};
  const auto& e = mesh.elements[element];
  for (int k = 0; k < mesh.nodes_per_element(); ++k)
    x[k] = {mesh.nodes[e[k]].y - origin.y, mesh.nodes[e[k]].z - origin.z};
  return x;
}

Mesh mesh_of_deck(const companion::Deck& deck) {
  Mesh mesh;
  mesh.order = 1;
  mesh.nodes = deck.nodes;
  for (const companion::Triangle& t : deck.triangles) {
    std::array<int, 6> e{t[0], t[1], t[2], -1, -1, -1};
    // Swapping two vertices reverses the turn and keeps the triangle. One of zero area stays as it
    // is, for check_mesh to refuse.
    if (twice_area(deck.nodes[t[0]], deck.nodes[t[1]], deck.nodes[t[2]]) < 0) std::swap(e[1], e[2]);
    mesh.elements.push_back(e);
  }
  return mesh;
}

Mesh quadratic_from_linear(const Mesh& linear) {
  Mesh mesh;
  mesh.order = 2;
  mesh.nodes = linear.nodes;
  std::map<EdgeKey, int> edge_node;
  for (const auto& v : linear.elements) {
    std::array<int, 6> e{v[0], v[1], v[2], -1, -1, -1};
    for (int k = 0; k < 3; ++k) {
      const int a = v[kEdgeEnds[k][0]], b = v[kEdgeEnds[k][1]];
      // The present node count is the index the new midpoint will get, so the push must follow
      // whenever the key was added. Two triangles on 4 vertices have 5 distinct edges and end with
      // 9 nodes.
      auto [it, added] = edge_node.emplace(key(a, b), static_cast<int>(mesh.nodes.size()));
      if (added)
        mesh.nodes.push_back(
            {0.5 * (linear.nodes[a].y + linear.nodes[b].y), 0.5 * (linear.nodes[a].z + linear.nodes[b].z)});
      e[kEdgeNode[k]] = it->second;
    }
    mesh.elements.push_back(e);
  }
  return mesh;
}

void check_mesh(const Mesh& mesh) {
  const int n = static_cast<int>(mesh.nodes.size());
  const int per = mesh.nodes_per_element();
  if (mesh.elements.empty()) throw MeshError("the mesh has no elements");
  std::vector<int> used(n, 0), parent(n);
  std::iota(parent.begin(), parent.end(), 0);
  for (std::size_t e = 0; e < mesh.elements.size(); ++e) {
    const std::string name = "element " + std::to_string(e + 1);
    // The range test has to precede element_nodes, which indexes the node array with these values.
    for (int k = 0; k < per; ++k)
      if (mesh.elements[e][k] < 0 || mesh.elements[e][k] >= n)
        throw MeshError(name + ": node " + std::to_string(mesh.elements[e][k] + 1) + " is outside 1.." +
                        std::to_string(n));
    const ElementNodes x = element_nodes(mesh, static_cast<int>(e), {0, 0});
    // In a curved element the Jacobian varies from point to point, so the three vertices are
    // tested as well as the quadrature points.
    std::vector<std::array<double, 2>> where{{0, 0}, {1, 0}, {0, 1}};
    for (const QuadraturePoint& q : triangle_rule()) where.push_back({q.xi, q.eta});
    for (const auto& [xi, eta] : where)
      if (!(map_point(x, mesh.order, xi, eta, 1.0).det > 0.0))
        throw MeshError(name + " is turned inside out or has no area");
    for (int k = 0; k < per; ++k) {
      ++used[mesh.elements[e][k]];
      // Joins each node to the element's first one, so one root remains per connected piece.
      // Triangles that meet at a single node count as joined.
      parent[find(parent, mesh.elements[e][k])] = find(parent, mesh.elements[e][0]);
    }
  }
  int pieces = 0;
  for (int i = 0; i < n; ++i) {
    if (!used[i]) throw MeshError("node " + std::to_string(i + 1) + " belongs to no element");
    if (find(parent, i) == i) ++pieces;
  }
  if (pieces > 1) throw MeshError("the mesh falls apart into " + std::to_string(pieces) + " pieces");
}

MaterialSplit split_at_materials(const Mesh& mesh) {
  MaterialSplit out;
  out.mesh = mesh;
  out.original.resize(mesh.nodes.size());
  std::iota(out.original.begin(), out.original.end(), 0);
  // The first material met at each node keeps the node; others get a copy.
  std::vector<int> owner(mesh.nodes.size(), -1);
  std::map<std::pair<int, int>, int> copy;  // (node, material) -> copy
  for (std::size_t e = 0; e < mesh.elements.size(); ++e) {
    const int material = mesh.material_of(static_cast<int>(e));
    for (int k = 0; k < mesh.nodes_per_element(); ++k) {
      // A reference into the output's element, which still holds the input's index until the last
      // line of this loop; owner, copy and mesh.nodes are all indexed with that. In a 10-node mesh
      // where node 7 is met first by material 0 and then by material 1, material 1's elements get
      // node 10, and original[10] is 7.
      int& node = out.mesh.elements[e][k];
      if (owner[node] < 0) owner[node] = material;
      if (owner[node] == material) continue;
      auto [it, added] = copy.emplace(std::pair{node, material}, static_cast<int>(out.mesh.nodes.size()));
      if (added) {
        out.mesh.nodes.push_back(mesh.nodes[node]);
        out.original.push_back(node);
      }
      node = it->second;
    }
  }
  return out;
}

std::vector<int> node_materials(const Mesh& mesh) {
  std::vector<int> out(mesh.nodes.size(), -1);
  for (std::size_t e = 0; e < mesh.elements.size(); ++e)
    for (int k = 0; k < mesh.nodes_per_element(); ++k) {
      // A node that belongs to no element keeps -1.
      int& m = out[mesh.elements[e][k]];
      if (m < 0) m = mesh.material_of(static_cast<int>(e));
    }
  return out;
}

std::vector<BoundaryEdge> boundary_edges(const Mesh& mesh) {
  std::map<EdgeKey, std::pair<int, BoundaryEdge>> uses;
  for (std::size_t e = 0; e < mesh.elements.size(); ++e)
    for (int k = 0; k < 3; ++k) {
      const auto& v = mesh.elements[e];
      const int a = v[kEdgeEnds[k][0]], b = v[kEdgeEnds[k][1]];
      auto& [count, edge] = uses[key(a, b)];
      // The first element to use an edge sets its direction. A second use only raises the count,
      // which drops the edge from the result below.
      if (count++ == 0) edge = {a, b, mesh.order == 2 ? v[kEdgeNode[k]] : -1, static_cast<int>(e)};
    }
  std::vector<BoundaryEdge> out;
  for (const auto& [k, use] : uses)
    if (use.first == 1) out.push_back(use.second);
  return out;
}

NodeElements node_elements(const Mesh& mesh) {
  NodeElements out;
  // Counts go one slot late so that the running sum turns them into start positions. Triangles
  // {0,1,2} and {0,2,3} give first = 0, 2, 3, 5, 6 and element = 0, 1, 0, 0, 1, 1.
  out.first.assign(mesh.nodes.size() + 1, 0);
  const int per = mesh.nodes_per_element();
  for (const auto& e : mesh.elements)
    for (int k = 0; k < per; ++k) ++out.first[e[k] + 1];
  for (std::size_t i = 0; i < mesh.nodes.size(); ++i) out.first[i + 1] += out.first[i];
  out.element.resize(out.first.back());
  // A moving write position for each node, copied so that `first` stays intact. Elements are
  // visited in order, so each node's list ascends.
  std::vector<int> next(out.first.begin(), out.first.end() - 1);
  for (int e = 0; e < static_cast<int>(mesh.elements.size()); ++e)
    for (int k = 0; k < per; ++k) out.element[next[mesh.elements[e][k]]++] = e;
  return out;
}

double element_size(const Mesh& mesh, int element) {
  const auto& e = mesh.elements[element];
  const double area = 0.5 * std::abs(twice_area(mesh.nodes[e[0]], mesh.nodes[e[1]], mesh.nodes[e[2]]));
  // An equilateral triangle of side 2 has area sqrt 3, which gives sqrt 4 = 2 again.
  return std::sqrt(4.0 * area / std::sqrt(3.0));
}

}  // namespace companion::section_engine
