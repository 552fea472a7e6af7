/*
 * Builds a Boost graph from an edge list and turns the vertex orders the library computes into
 * old-to-new index tables. Both orderings run on the one stored graph, whose vertex colours the
 * library overwrites as its visited marks, so even these const calls write shared state and must
 * not overlap on one object. Both end in new_index_of, which inverts the library's list of old
 * vertices.
 */
#include "companion/renumber.h"

#include <algorithm>
#include <iterator>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/cuthill_mckee_ordering.hpp>
#include <boost/graph/properties.hpp>

namespace companion {
namespace {

using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS,
                                         boost::property<boost::vertex_color_t, boost::default_color_type,
                                                         boost::property<boost::vertex_degree_t, int>>>;
using Vertex = BoostGraph::vertex_descriptor;

// new_index[order[i]] = i.
std::vector<int> new_index_of(const std::vector<Vertex>& order) {
  std::vector<int> new_index(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) new_index[order[i]] = static_cast<int>(i);
  return new_index;
}

}  // namespace

struct RenumberingGraph::Graph {
  BoostGraph g;
};

RenumberingGraph::RenumberingGraph(int vertices, const std::vector<std::pair<int, int>>& edges)
    : graph_(std::make_unique<Graph>(Graph{BoostGraph(static_cast<std::size_t>(vertices))})) {
  for (const auto& [a, b] : edges)
    if (a != b) boost::add_edge(a, b, graph_->g);
}

// Defined here because unique_ptr needs the complete Graph to delete it.
RenumberingGraph::~RenumberingGraph() = default;

// The ordering filled from the back is the reverse one.
std::vector<int> RenumberingGraph::reverse_cuthill_mckee() const {
  BoostGraph& g = graph_->g;
  std::vector<Vertex> order(boost::num_vertices(g));
  boost::cuthill_mckee_ordering(g, order.rbegin(), boost::get(boost::vertex_color, g),
                                boost::make_degree_map(g));
  return new_index_of(order);
}

std::vector<int> RenumberingGraph::reverse_cuthill_mckee_from(int start) const {
  BoostGraph& g = graph_->g;
  std::vector<Vertex> forward;
  boost::cuthill_mckee_ordering(g, static_cast<Vertex>(start), std::back_inserter(forward),
                                boost::get(boost::vertex_color, g), boost::make_degree_map(g));
  // The search reaches only the start's connected part, so a short list means some vertices have
  // no place in the order.
  if (forward.size() != boost::num_vertices(g)) return {};
  std::reverse(forward.begin(), forward.end());
  return new_index_of(forward);
}

// The input must be a permutation of 0 .. n-1, since its values are used as indices unchecked: {2,
// 0, 1} gives {1, 2, 0}.
std::vector<int> inverse_permutation(const std::vector<int>& new_index) {
  std::vector<int> order(new_index.size());
  for (std::size_t old = 0; old < new_index.size(); ++old)
    order[static_cast<std::size_t>(new_index[old])] = static_cast<int>(old);
  return order;
}

}  // namespace companion
