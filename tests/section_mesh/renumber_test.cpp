// The numbering stage on a mesh where the graph library's own start for
// reverse Cuthill-McKee is worse than one of the section's extreme nodes.
#include <gtest/gtest.h>

#include <algorithm>

#include "companion/renumber.h"
#include "section-mesh/renumber.h"

namespace section_mesh {
namespace {

// A grid of 3 rows and 4 columns, 1 mm apart, node 4 j + i at (i, j), the
// cells cut by alternate diagonals (cell (i, j) along 1-4 when i + j is even,
// along 0-5 otherwise):
//    8  9 10 11
//    4  5  6  7      diagonals 1-4, 1-6, 3-6, 4-9, 6-9, 6-11
//    0  1  2  3
companion::Deck alternating_grid() {
  companion::Deck d;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 4; ++i) d.nodes.push_back({double(i), double(j)});
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) {
      const int a = 4 * j + i, b = a + 1, c = b + 4, e = a + 4;
      if ((i + j) % 2 == 0)
        d.triangles.insert(d.triangles.end(), {{a, b, e}, {b, c, e}});
      else
        d.triangles.insert(d.triangles.end(), {{a, b, c}, {a, c, e}});
    }
  return d;
}

int half_bandwidth_of(const companion::Deck& deck, const std::vector<int>& new_index) {
  return companion::half_bandwidth(renumbered(deck, new_index));
}

// Degrees: 0 and 8: 2; 2, 3, 7, 10, 11: 3; 5: 4; 1, 4, 9: 5; 6: 8.
// The library starts from the corner 3: Cuthill-McKee visits 3 2 7 6 1 11 10
// 5 9 0 4 8 (each node's new neighbours by rising degree), and the triangle
// 0 1 4 then spans places 4 to 10: JH = 6, MM = 12 x 7 - 6 x 7 / 2 = 63.
// From the extreme node of largest z, 8 (the first of 8 9 10 11): 8 4 9 0 5
// 1 10 6 2 11 3 7, and no triangle spans more than places 2 to 7 (5 6 9):
// JH = 5, MM = 12 x 6 - 5 x 6 / 2 = 57.
TEST(Renumbering, an_extreme_node_as_start_narrows_the_band_where_the_library_start_is_worse) {
  const companion::Deck deck = alternating_grid();
  std::vector<std::pair<int, int>> edges;
  for (const companion::Triangle& t : deck.triangles)
    for (int k = 0; k < 3; ++k) edges.push_back(std::minmax(t[k], t[(k + 1) % 3]));
  const companion::RenumberingGraph graph(deck.nnode(), edges);
  const int library_jh = half_bandwidth_of(deck, graph.reverse_cuthill_mckee());
  EXPECT_EQ(library_jh, 6);
  EXPECT_EQ(companion::band_store_size(deck.nnode(), library_jh), 63);

  const int chosen_jh = half_bandwidth_of(deck, reverse_cuthill_mckee(deck));
  EXPECT_EQ(chosen_jh, 5);
  EXPECT_EQ(companion::band_store_size(deck.nnode(), chosen_jh), 57);
}

}  // namespace
}  // namespace section_mesh
