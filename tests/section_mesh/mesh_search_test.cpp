// The mesh search: its ladder of budgets, the test of whether a mesh
// resolves its section, running out of memory, and the program's decks for
// a row of budgets solved by the legacy solver: never a deck whose interior
// is free of nodes, a budget too small refused with the smallest that works,
// and a constant that never falls as the budget grows.
#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <sstream>
#include <string>

#include "section-mesh/deck_check.h"
#include "section-mesh/gmsh_mesher.h"
#include "section-mesh/mesh_ladder.h"
#include "section-mesh/mesh_resolution.h"
#include "section-mesh/mesh_search.h"
#include "companion/decks/torsion_deck.h"
#include "tests/run_child.h"

namespace section_mesh {
namespace {

using testutil::ChildResult;
using testutil::ScratchDir;

// 500, then floor(0.9 t): 450, 405, 364; each keeps up to floor(1.1 t) and
// searches down to ceil(0.9 t); the top one down to ceil(0.93 x 500) = 465.
// At the foot: 7, 6 (floor 6.3), 5 (floor 5.4), 4 (floor 4.5); 4 keeps
// floor(4.4) = 4 and searches down to ceil(3.6) = 4.
TEST(BudgetLadder, steps_down_by_a_tenth_from_the_capacity_to_four) {
  const std::vector<BudgetLevel> ladder = budget_ladder(500);
  ASSERT_GE(ladder.size(), 8u);
  const auto at = [&](std::size_t from_top) { return ladder[ladder.size() - 1 - from_top]; };
  const int top[][3] = {{500, 465, 500}, {450, 405, 495}, {405, 365, 445}, {364, 328, 400}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(at(i).target, top[i][0]);
    EXPECT_EQ(at(i).lowest, top[i][1]);
    EXPECT_EQ(at(i).highest, top[i][2]);
  }
  const int foot[] = {4, 5, 6, 7};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(ladder[i].target, foot[i]);
  EXPECT_EQ(ladder[0].lowest, 4);
  EXPECT_EQ(ladder[0].highest, 4);
}

struct HeldCase {
  const char* name;
  companion::Deck deck;
  double share;  // by hand
};

// The 10 mm square with its centre: each triangle has the centre inside, 0.
// The square as two triangles: all corners on the contour, 1. A 20 x 10
// rectangle, its left square with a centre node and its right one two bare
// triangles: 100 of 200 mm^2, 0.5.
TEST(AreaHeldAtZero, is_the_share_of_triangles_with_every_corner_on_the_contour) {
  const HeldCase cases[] = {
      {"square_with_centre",
       {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}}, {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}}, {0, 1, 2, 3}},
       0.0},
      {"square_of_two_triangles", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 1, 2}, {0, 2, 3}}, {0, 1, 2, 3}}, 1.0},
      {"half_resolved_rectangle",
       {{{0, 0}, {10, 0}, {20, 0}, {20, 10}, {10, 10}, {0, 10}, {5, 5}},
        {{0, 1, 6}, {1, 4, 6}, {4, 5, 6}, {5, 0, 6}, {1, 2, 3}, {1, 3, 4}},
        {0, 1, 2, 3, 4, 5}},
       0.5},
  };
  for (const HeldCase& c : cases) {
    EXPECT_DOUBLE_EQ(area_held_at_zero(c.deck), c.share) << c.name;
    EXPECT_EQ(resolves_section(c.deck), c.share <= 0.1) << c.name;
  }
}

// A mesher that runs out of memory, here and in the mesher's child process.
TEST(MeshSearchMemory, running_out_of_memory_is_a_refusal_that_names_the_stage) {
  for (const bool in_child : {false, true}) {
    const GmshSession gmsh;
    MeshPlan plan;
    plan.mesh = [](double, const SizeField&) -> RawMesh { throw std::bad_alloc(); };
    plan.area = 100.0;
    plan.thinnest = 10.0;
    plan.reach = 5.0;
    if (in_child) plan.session = &gmsh;
    try {
      mesh_section(plan, MeshOptions{});
      ADD_FAILURE() << "no refusal";
    } catch (const SectionError& e) {
      EXPECT_STREQ(e.what(), "out of memory while meshing the section") << in_child;
    }
  }
}

ChildResult section_mesh(const ScratchDir& dir, std::vector<std::string> args) {
  return testutil::run_child(SECTION_MESH_EXE, args, dir.path());
}

// The constant torsion reports for the deck in dir, mm^4 ("KPУЧ= .74e-08  M**4").
double torsion_constant(const ScratchDir& dir) {
  const ChildResult t = testutil::run_child(TORSION_EXE, {}, dir.path(), "1 1\n0\n");
  EXPECT_EQ(t.status, 0) << t.err;
  const std::string report = dir.read("VORLP1.RES");
  const std::size_t unit = report.find("M**4");
  const std::size_t equals = report.rfind('=', unit);
  if (unit == std::string::npos || equals == std::string::npos) return 0.0;
  return std::stod(report.substr(equals + 1, unit - equals - 1)) * 1e12;
}

struct BudgetCase {
  const char* name;
  std::vector<std::string> shape;
  int too_few;               // a budget the shape cannot resolve
  std::vector<int> budgets;  // ascending, then the default (0)
};

void PrintTo(const BudgetCase& c, std::ostream* os) { *os << c.name; }

class BudgetRow : public ::testing::TestWithParam<BudgetCase> {};

// At 30 triangles the zed's deck had all its 34 nodes on the contour (J = 0,
// and the solver stopped), the channel's held 72 % of its area at zero (J at
// 25 %); the zed gave 0.941, 0.790 and 0.957 of its converged constant at
// 250, 300 and 350 triangles.
TEST_P(BudgetRow, refuses_too_few_triangles_and_never_falls_as_the_budget_grows) {
  const BudgetCase& c = GetParam();
  const ScratchDir dir;
  auto args = [&](int budget) {
    std::vector<std::string> a = c.shape;
    if (budget > 0) a.insert(a.end(), {"--triangles", std::to_string(budget)});
    return a;
  };
  const ChildResult refused = section_mesh(dir, args(c.too_few));
  EXPECT_EQ(refused.status, 1);
  EXPECT_FALSE(dir.exists("VORLP1.DAT"));
  int smallest = 0;
  const std::string head = "section-mesh: --triangles " + std::to_string(c.too_few) + " is too few for this " +
                           c.shape[0] + ": at least %d\n";
  ASSERT_EQ(std::sscanf(refused.err.c_str(), head.c_str(), &smallest), 1) << refused.err;
  EXPECT_GT(smallest, c.too_few);
  EXPECT_EQ(section_mesh(dir, args(smallest - 1)).status, 1);
  double previous = 0.0;
  for (int budget : [&] {
         std::vector<int> b{smallest};
         b.insert(b.end(), c.budgets.begin(), c.budgets.end());
         return b;
       }()) {
    const ChildResult r = section_mesh(dir, args(budget));
    ASSERT_EQ(r.status, 0) << budget << ": " << r.err;
    const companion::Deck deck = companion::read_deck_text(dir.read("VORLP1.DAT"));
    EXPECT_TRUE(check_deck(deck, solver_capacity(false)).clean()) << budget;
    EXPECT_GT(deck.nnode(), deck.ncont()) << budget << ": no node inside";
    EXPECT_LE(area_held_at_zero(deck), 0.1) << budget;
    const double j = torsion_constant(dir);
    EXPECT_GE(j, previous) << "budget " << budget;
    previous = j;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, BudgetRow,
    ::testing::Values(BudgetCase{"zed", {"zed", "100", "50", "5"}, 30, {250, 300, 350, 0}},
                      BudgetCase{"channel", {"channel", "200", "75", "8.5", "11.5", "12"}, 30, {100, 300, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace section_mesh
