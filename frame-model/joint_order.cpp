/*
 * Orders joints so that connected ones get nearby numbers, which narrows the band of the
 * equations. Entry i of the result is the joint that takes place i.
 */
#include "frame-model/joint_order.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/cuthill_mckee_ordering.hpp>

namespace frame_model {

std::vector<int> reverse_cuthill_mckee(int joint_count, const std::vector<std::pair<int, int>>& edges) {
  using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS,
                                      boost::property<boost::vertex_color_t, boost::default_color_type,
                                                      boost::property<boost::vertex_degree_t, int>>>;
  Graph graph(joint_count);
  // An edge from a joint to itself says nothing about order and would raise its degree.
  for (const auto& [a, b] : edges)
    if (a != b) boost::add_edge(a, b, graph);
  std::vector<Graph::vertex_descriptor> order(joint_count);
  // Writing through rbegin fills the vector from the back, which reverses the Cuthill-McKee order.
  boost::cuthill_mckee_ordering(graph, order.rbegin(), boost::get(boost::vertex_color, graph),
                                boost::make_degree_map(graph));
  return {order.begin(), order.end()};
}

}  // namespace frame_model
