#include "section-mesh/renumber.h"

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/cuthill_mckee_ordering.hpp>
#include <boost/graph/properties.hpp>

namespace section_mesh {

std::vector<int> reverse_cuthill_mckee(const sectionlib::Deck& deck) {
    using Graph = boost::adjacency_list<boost::setS, boost::vecS, boost::undirectedS,
                                        boost::property<boost::vertex_color_t, boost::default_color_type,
                                                        boost::property<boost::vertex_degree_t, int>>>;
    Graph graph(deck.nodes.size());
    for (const sectionlib::Triangle& t : deck.triangles)
        for (int k = 0; k < 3; ++k)
            if (t[k] != t[(k + 1) % 3]) boost::add_edge(t[k], t[(k + 1) % 3], graph);
    std::vector<Graph::vertex_descriptor> order(deck.nodes.size());
    // The reverse ordering: filled from the back (each connected part starts
    // at a pseudo-peripheral node of least degree).
    boost::cuthill_mckee_ordering(graph, order.rbegin(), boost::get(boost::vertex_color, graph),
                                  boost::make_degree_map(graph));
    std::vector<int> new_index(deck.nodes.size());
    for (std::size_t i = 0; i < order.size(); ++i) new_index[order[i]] = static_cast<int>(i);
    return new_index;
}

sectionlib::Deck renumbered(const sectionlib::Deck& deck, const std::vector<int>& new_index) {
    sectionlib::Deck out;
    out.nodes.resize(deck.nodes.size());
    for (std::size_t i = 0; i < deck.nodes.size(); ++i) out.nodes[new_index[i]] = deck.nodes[i];
    out.triangles = deck.triangles;
    for (sectionlib::Triangle& t : out.triangles)
        for (int& n : t) n = new_index[n];
    out.contour = deck.contour;
    for (int& n : out.contour) n = new_index[n];
    std::sort(out.contour.begin(), out.contour.end());
    return out;
}

}  // namespace section_mesh
