// The one renumbering: orderings come as new_index[old], and their inverse
// lists the vertices in their new order.
#include <gtest/gtest.h>

#include "companion/renumber.h"

namespace companion {
namespace {

// A path 3 - 0 - 2 - 1 given out of order. Its ends, 3 and 1, are its
// pseudo-peripheral vertices; Cuthill-McKee from either walks the path, and
// the reverse ordering numbers it end to end: new numbers of the path's
// vertices in path order are 0 1 2 3 or 3 2 1 0.
TEST(Renumbering, a_path_is_numbered_end_to_end) {
  const RenumberingGraph path(4, {{2, 1}, {0, 3}, {0, 2}});
  const std::vector<int> new_index = path.reverse_cuthill_mckee();
  const std::vector<int> along = {new_index[3], new_index[0], new_index[2], new_index[1]};
  EXPECT_TRUE(along == (std::vector<int>{0, 1, 2, 3}) || along == (std::vector<int>{3, 2, 1, 0}))
      << along[0] << along[1] << along[2] << along[3];
  // From vertex 3: Cuthill-McKee 3 0 2 1, reversed 1 2 0 3, so vertex 1 is
  // numbered 0 and vertex 3 is numbered 3.
  EXPECT_EQ(path.reverse_cuthill_mckee_from(3), (std::vector<int>{2, 0, 1, 3}));
  EXPECT_EQ(inverse_permutation(path.reverse_cuthill_mckee_from(3)), (std::vector<int>{1, 2, 0, 3}));
}

// Two parts, 0-1 and 2-3: every vertex is numbered from the library's start,
// none from a given one, which reaches only its own part.
TEST(Renumbering, a_graph_of_several_parts_is_numbered_whole_but_not_from_one_start) {
  const RenumberingGraph parts(4, {{0, 1}, {2, 3}, {1, 1}});
  std::vector<int> new_index = parts.reverse_cuthill_mckee();
  std::sort(new_index.begin(), new_index.end());
  EXPECT_EQ(new_index, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(parts.reverse_cuthill_mckee_from(0).empty());
}

TEST(Renumbering, the_inverse_of_the_inverse_is_the_ordering) {
  const std::vector<int> new_index = {3, 0, 4, 1, 2};
  EXPECT_EQ(inverse_permutation(new_index), (std::vector<int>{1, 3, 4, 0, 2}));
  EXPECT_EQ(inverse_permutation(inverse_permutation(new_index)), new_index);
}

}  // namespace
}  // namespace companion
