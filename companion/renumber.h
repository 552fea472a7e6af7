// Renumbering the vertices of a graph (the nodes of a mesh, the joints of a
// frame) by reverse Cuthill-McKee, so that vertices joined by an edge get
// numbers close together and the band of the matrix over them stays narrow.
// The one place that speaks to the graph library (Boost.Graph).
//
// Every ordering here is returned as new_index[old]: vertex `old` (from 0)
// becomes vertex new_index[old]. inverse_permutation turns it into
// order[new] = old, the vertices listed in their new order.
#pragma once
#include <memory>
#include <utility>
#include <vector>

namespace companion {

class RenumberingGraph {
 public:
  // Edges between vertices 0 .. vertices-1; an edge from a vertex to itself
  // is left out. Of neighbours of equal degree the one of the earlier edge
  // comes first, so the order of the edges is part of the input.
  RenumberingGraph(int vertices, const std::vector<std::pair<int, int>>& edges);
  ~RenumberingGraph();
  RenumberingGraph(const RenumberingGraph&) = delete;
  RenumberingGraph& operator=(const RenumberingGraph&) = delete;

  // Every connected part in turn, each from a pseudo-peripheral vertex (the
  // graph library's own start).
  std::vector<int> reverse_cuthill_mckee() const;
  // From the given start vertex; empty when the graph has more than one
  // connected part.
  std::vector<int> reverse_cuthill_mckee_from(int start) const;

 private:
  struct Graph;
  std::unique_ptr<Graph> graph_;
};

// order[new_index[old]] = old.
std::vector<int> inverse_permutation(const std::vector<int>& new_index);

}  // namespace companion
