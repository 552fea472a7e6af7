#include "section-mesh/renumber.h"

#include <algorithm>
#include <iterator>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/cuthill_mckee_ordering.hpp>
#include <boost/graph/properties.hpp>
#include "companion/deck.h"

namespace section_mesh {

namespace {

using Graph = boost::adjacency_list<boost::setS, boost::vecS, boost::undirectedS,
                                    boost::property<boost::vertex_color_t, boost::default_color_type,
                                                    boost::property<boost::vertex_degree_t, int>>>;

std::vector<int> indices_of(const std::vector<Graph::vertex_descriptor>& order) {
  std::vector<int> new_index(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) new_index[order[i]] = static_cast<int>(i);
  return new_index;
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

// Orderings filled from the back give the reverse ordering. Besides the
// library's own start (a pseudo-peripheral node of each connected part), the
// nodes at the four extremes of the section are tried as starts: on a
// structured grid a start in the middle of a side often gives the narrower
// band. The ordering with the smallest MM is kept.
std::vector<int> reverse_cuthill_mckee(const companion::Deck& deck) {
  Graph graph(deck.nodes.size());
  for (const companion::Triangle& t : deck.triangles)
    for (int k = 0; k < 3; ++k)
      if (t[k] != t[(k + 1) % 3]) boost::add_edge(t[k], t[(k + 1) % 3], graph);
  std::vector<Graph::vertex_descriptor> order(deck.nodes.size());
  boost::cuthill_mckee_ordering(graph, order.rbegin(), boost::get(boost::vertex_color, graph),
                                boost::make_degree_map(graph));
  std::vector<int> best = indices_of(order);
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
    std::vector<Graph::vertex_descriptor> forward;
    boost::cuthill_mckee_ordering(graph, static_cast<Graph::vertex_descriptor>(start),
                                  std::back_inserter(forward), boost::get(boost::vertex_color, graph),
                                  boost::make_degree_map(graph));
    if (forward.size() != deck.nodes.size()) continue;  // more than one connected part
    std::reverse(forward.begin(), forward.end());
    const std::vector<int> candidate = indices_of(forward);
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
