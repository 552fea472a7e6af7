// The link matrix: which edges exist, at which node, in which order, with
// which owner elements; and the scratch list limit.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "plotter/matr_sw.h"
#include "plotter/model.h"

namespace {

using plotter::int16;
using plotter::Model;

// A model holding only the element table (corner triples).
Model elements(int NY, const std::vector<std::array<int, 3>>& triangles) {
  Model m;
  m.NY = static_cast<int16>(NY);
  m.NK = static_cast<int16>(triangles.size());
  m.Nlin.assign(m.NY, 0);
  for (auto& corner : m.IT) corner.assign(m.NK + 1, 0);
  for (int e = 1; e <= m.NK; ++e)
    for (int k = 0; k < 3; ++k) m.IT[k][e] = static_cast<int16>(triangles[e - 1][k]);
  return m;
}

// (lower end, higher end, first owner, second owner) of every link, in the
// stored order.
using Link = std::tuple<int, int, int, int>;
std::vector<Link> links(const Model& m) {
  std::vector<Link> out;
  int p = 0;
  for (int i = 1; i <= m.NY - 1; ++i)
    for (int k = 0; k < m.Nlin[i]; ++k, ++p) out.emplace_back(i, m.MS[0][p], m.MS[1][p], m.MS[2][p]);
  return out;
}

Model linked(int NY, const std::vector<std::array<int, 3>>& triangles) {
  Model m = elements(NY, triangles);
  int crowded = 0;
  EXPECT_TRUE(plotter::matr_sw(m, crowded));
  return m;
}

TEST(MatrSw, one_triangle_gives_three_boundary_links) {
  const Model m = linked(3, {{1, 2, 3}});
  EXPECT_EQ(m.Nlin[1], 2);
  EXPECT_EQ(m.Nlin[2], 1);
  EXPECT_EQ(links(m), (std::vector<Link>{{1, 2, 1, 0}, {1, 3, 1, 0}, {2, 3, 1, 0}}));
  for (const auto& corner : m.IT) EXPECT_TRUE(corner.empty());
}

TEST(MatrSw, shared_edge_has_both_owners_and_links_follow_first_meeting) {
  const Model m = linked(4, {{1, 2, 3}, {2, 4, 3}});
  EXPECT_EQ(links(m),
            (std::vector<Link>{{1, 2, 1, 0}, {1, 3, 1, 0}, {2, 3, 1, 2}, {2, 4, 2, 0}, {3, 4, 2, 0}}));
}

// The node that is highest in all its elements stores nothing, wherever it
// stands in the numbering; an isolated low node is skipped too.
TEST(MatrSw, node_highest_in_all_its_elements_stores_no_link) {
  const Model m = linked(5, {{2, 3, 5}, {3, 4, 5}});
  EXPECT_EQ(m.Nlin[1], 0);
  EXPECT_EQ(m.Nlin[4], 1);
  EXPECT_EQ(links(m),
            (std::vector<Link>{{2, 3, 1, 0}, {2, 5, 1, 0}, {3, 5, 1, 2}, {3, 4, 2, 0}, {4, 5, 2, 0}}));
}

TEST(MatrSw, corner_order_changes_the_order_of_links_only) {
  const Model m = linked(4, {{3, 1, 2}, {4, 3, 2}});
  EXPECT_EQ(links(m),
            (std::vector<Link>{{1, 3, 1, 0}, {1, 2, 1, 0}, {2, 3, 1, 2}, {2, 4, 2, 0}, {3, 4, 2, 0}}));
}

TEST(MatrSw, third_owner_of_an_edge_replaces_the_second) {
  const Model m = linked(5, {{1, 2, 3}, {1, 2, 4}, {1, 2, 5}});
  EXPECT_EQ(links(m)[0], (Link{1, 2, 1, 3}));
}

// A fan of triangles (1, k, k+1) around node 1 gives it fan - 1 ... higher
// neighbours; the scratch list holds exactly kScratchNodes of them.
Model fan(int neighbours) {
  std::vector<std::array<int, 3>> triangles;
  for (int k = 2; k <= neighbours; ++k) triangles.push_back({1, k, k + 1});
  return elements(neighbours + 1, triangles);
}

TEST(MatrSw, scratch_list_full_is_accepted_and_one_more_neighbour_is_refused) {
  Model full = fan(plotter::kScratchNodes);
  int crowded = 0;
  ASSERT_TRUE(plotter::matr_sw(full, crowded));
  EXPECT_EQ(full.Nlin[1], plotter::kScratchNodes);

  Model over = fan(plotter::kScratchNodes + 1);
  EXPECT_FALSE(plotter::matr_sw(over, crowded));
  EXPECT_EQ(crowded, 1);
}

TEST(Isum, sums_the_closed_range_and_is_zero_for_an_empty_one) {
  const int16 c[] = {100, 1, 2, 3, 4};
  EXPECT_EQ(plotter::isum(1, 4, c), 10);
  EXPECT_EQ(plotter::isum(2, 2, c), 2);
  EXPECT_EQ(plotter::isum(3, 2, c), 0);
}

TEST(Poisk, finds_the_first_match_or_leaves_the_position_at_the_end) {
  const int16 a[] = {7, 9, 7};
  int i = -1;
  EXPECT_EQ(plotter::poisk(7, 3, a, i), 1);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(plotter::poisk(5, 3, a, i), 0);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(plotter::poisk(7, 0, a, i), 0);
  EXPECT_EQ(i, 0);
}

}  // namespace
