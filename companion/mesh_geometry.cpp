/*
 * Derives areas, boundary edges and loops from a deck's triangles. Everything about edges rests on
 * one tally of how many triangles use each undirected edge: those counted once form the boundary,
 * which is then chained into loops, and those counted more than twice are reported as overused.
 * Node indices are used unchecked as positions in deck.nodes, so they must be valid before any
 * call.
 */
#include "companion/mesh_geometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace companion {
namespace {

using EdgeKey = std::pair<int, int>;  // lower node index first

EdgeKey key(int a, int b) { return a < b ? EdgeKey{a, b} : EdgeKey{b, a}; }

struct EdgeUse {
  int count = 0;
  Edge first;  // as oriented in the first triangle that uses it
};

std::map<EdgeKey, EdgeUse> edge_uses(const Deck& deck) {
  std::map<EdgeKey, EdgeUse> uses;
  for (const Triangle& t : deck.triangles)
    for (int k = 0; k < 3; ++k) {
      const int a = t[k], b = t[(k + 1) % 3];
      // A triangle (4, 4, 7) skips 4-4 and counts 4-7 twice, once each way, so alone it adds no
      // boundary edge.
      if (a == b) continue;
      EdgeUse& u = uses[key(a, b)];
      if (u.count++ == 0) u.first = {a, b};
    }
  return uses;
}

// Shoelace sum, closing edge included: the square (0,0), (1,0), (1,1), (0,1) sums 0 + 1 + 1 + 0 =
// 2 and gives +1.
double loop_area(const Deck& deck, const std::vector<int>& loop) {
  double twice = 0.0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Point& p = deck.nodes[loop[i]];
    const Point& q = deck.nodes[loop[(i + 1) % loop.size()]];
    twice += p.y * q.z - q.y * p.z;
  }
  return 0.5 * twice;
}

}  // namespace

// A = ((y2 z3 - y3 z2) - (y1 z3 - y3 z1) + (y1 z2 - y2 z1)) / 2
double signed_area(const Point& a, const Point& b, const Point& c) {
  return 0.5 * ((b.y - a.y) * (c.z - a.z) - (c.y - a.y) * (b.z - a.z));
}

double signed_area(const Deck& deck, int triangle) {
  const Triangle& t = deck.triangles[triangle];
  return signed_area(deck.nodes[t[0]], deck.nodes[t[1]], deck.nodes[t[2]]);
}

double mesh_area(const Deck& deck) {
  double area = 0.0;
  for (int e = 0; e < deck.ntri(); ++e) area += std::abs(signed_area(deck, e));
  return area;
}

std::vector<Edge> boundary_edges(const Deck& deck) {
  const auto uses = edge_uses(deck);
  std::vector<Edge> edges;
  // The triangles are walked again because the map is sorted by node pair; this order decides
  // where boundary_loops starts each loop.
  for (const Triangle& t : deck.triangles)
    for (int k = 0; k < 3; ++k) {
      const int a = t[k], b = t[(k + 1) % 3];
      if (a == b) continue;
      if (uses.at(key(a, b)).count == 1) edges.push_back({a, b});
    }
  return edges;
}

std::vector<Edge> overused_edges(const Deck& deck) {
  std::vector<Edge> edges;
  for (const auto& [k, use] : edge_uses(deck))
    if (use.count > 2) edges.push_back(use.first);
  return edges;
}

// Walk the boundary edges from node to node. Where several boundary edges
// leave one node (two loops touching at a corner), each is used once.
std::vector<BoundaryLoop> boundary_loops(const Deck& deck) {
  const std::vector<Edge> edges = boundary_edges(deck);
  std::multimap<int, std::size_t> neighbours;  // node -> edges at it
  for (std::size_t i = 0; i < edges.size(); ++i) {
    // Entered at both ends, so the walk can follow an edge against its direction where
    // neighbouring triangles differ in orientation.
    neighbours.emplace(edges[i].from, i);
    neighbours.emplace(edges[i].to, i);
  }
  std::vector<bool> used(edges.size(), false);
  std::vector<BoundaryLoop> loops;
  for (std::size_t start = 0; start < edges.size(); ++start) {
    if (used[start]) continue;
    used[start] = true;
    BoundaryLoop loop;
    loop.nodes = {edges[start].from};
    int at = edges[start].to;
    while (at != loop.nodes.front()) {
      loop.nodes.push_back(at);
      std::size_t next = edges.size();
      const auto [lo, hi] = neighbours.equal_range(at);
      for (auto it = lo; it != hi; ++it)
        if (!used[it->second]) {
          next = it->second;
          break;
        }
      // No unused edge leaves this node, so the chain cannot return to its start.
      if (next == edges.size()) {
        loop.open = true;
        break;
      }
      used[next] = true;
      at = edges[next].from == at ? edges[next].to : edges[next].from;
    }
    // For an open chain this includes an implied straight edge from the last node back to the
    // first.
    loop.area = loop_area(deck, loop.nodes);
    loops.push_back(std::move(loop));
  }
  // Magnitudes are compared because a hole's loop runs clockwise, with negative area, when the
  // triangles run counter-clockwise; ties keep the order of discovery.
  std::stable_sort(loops.begin(), loops.end(), [](const BoundaryLoop& a, const BoundaryLoop& b) {
    return std::abs(a.area) > std::abs(b.area);
  });
  return loops;
}

std::vector<int> unused_nodes(const Deck& deck) {
  std::vector<bool> used(deck.nodes.size(), false);
  for (const Triangle& t : deck.triangles)
    for (int n : t) used[n] = true;
  std::vector<int> unused;
  for (int i = 0; i < deck.nnode(); ++i)
    if (!used[i]) unused.push_back(i);
  return unused;
}

}  // namespace companion
