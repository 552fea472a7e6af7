#include "section-mesh/renumber.h"

#include <algorithm>
#include <utility>

#include "companion/renumber.h"

namespace section_mesh {
namespace {

// The triangles' edges, each once, lower node first, in ascending order: the
// graph's neighbours of each node then come in ascending order.
std::vector<std::pair<int, int>> mesh_edges(const companion::Deck& deck) {
  std::vector<std::pair<int, int>> edges;
  for (const companion::Triangle& t : deck.triangles)
    for (int k = 0; k < 3; ++k)
      if (t[k] != t[(k + 1) % 3]) edges.push_back(std::minmax(t[k], t[(k + 1) % 3]));
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  return edges;
}

long band_of(const companion::Deck& deck, const std::vector<int>& new_index) {
  int jh = 1;
  for (const companion::Triangle& t : deck.triangles) {
    const auto [lo, hi] = std::minmax({new_index[t[0]], new_index[t[1]], new_index[t[2]]});
    jh = std::max(jh, hi - lo);
  }
  return companion::band_store_size(deck.nnode(), jh);
}

}  // namespace

// Besides the library's own start (a pseudo-peripheral node of each
// connected part), the nodes at the four extremes of the section are tried
// as starts: on a structured grid a start in the middle of a side often
// gives the narrower band. The ordering with the smallest MM is kept.
std::vector<int> reverse_cuthill_mckee(const companion::Deck& deck) {
  const companion::RenumberingGraph graph(deck.nnode(), mesh_edges(deck));
  std::vector<int> best = graph.reverse_cuthill_mckee();
  long best_mm = band_of(deck, best);
  if (deck.nodes.empty()) return best;
  int extremes[4] = {0, 0, 0, 0};  // least y, most y, least z, most z
  for (int i = 0; i < deck.nnode(); ++i) {
    const auto& p = deck.nodes[i];
    if (p.y < deck.nodes[extremes[0]].y) extremes[0] = i;
    if (p.y > deck.nodes[extremes[1]].y) extremes[1] = i;
    if (p.z < deck.nodes[extremes[2]].z) extremes[2] = i;
    if (p.z > deck.nodes[extremes[3]].z) extremes[3] = i;
  }
  for (int start : extremes) {
    const std::vector<int> candidate = graph.reverse_cuthill_mckee_from(start);
    if (candidate.empty()) continue;  // more than one connected part
    const long mm = band_of(deck, candidate);
    if (mm < best_mm) {
      best = candidate;
      best_mm = mm;
    }
  }
  return best;
}

companion::Deck renumbered(const companion::Deck& deck, const std::vector<int>& new_index) {
  companion::Deck out;
  out.nodes.resize(deck.nodes.size());
  for (std::size_t i = 0; i < deck.nodes.size(); ++i) out.nodes[new_index[i]] = deck.nodes[i];
  out.triangles = deck.triangles;
  for (companion::Triangle& t : out.triangles)
    for (int& n : t) n = new_index[n];
  out.contour = deck.contour;
  for (int& n : out.contour) n = new_index[n];
  std::sort(out.contour.begin(), out.contour.end());
  return out;
}

}  // namespace section_mesh
