// Isolines on small meshes with known fields: the pixels each level gives,
// the crossing rule at a node exactly at the level, and the join only inside
// a shared element.
#include <gtest/gtest.h>

#include <cmath>

#include "field_fixture.h"
#include "plotter/izoline.h"
#include "plotter/matr_sw.h"

namespace {

struct Segment {
  int x1, y1, x2, y2;
};

struct IsolineCase {
  const char* name;
  int nx, ny;
  field_test::Field field;
  float level;
  std::vector<Segment> expected;  // drawn in colour 15 on black
};

// The test runner shows a case by its name.
void PrintTo(const IsolineCase& c, std::ostream* os) { *os << c.name; }

class Isoline : public ::testing::TestWithParam<IsolineCase> {};

// Nodes on screen at (100 + 100 c, 300 - 100 r); cell (c, r) is split by
// its rising diagonal.
TEST_P(Isoline, draws_the_predicted_pixels_only) {
  const IsolineCase& c = GetParam();
  plotter::Model m = field_test::grid_model(c.nx, c.ny, {c.field});
  field_test::place_by_hand(m, c.nx);
  field_test::Screen screen("");
  screen.g.setcolor(15);
  plotter::izoline(screen.g, m, c.level, m.T[0]);

  field_test::Screen reference("");
  reference.g.setcolor(15);
  for (const Segment& s : c.expected) reference.g.line(s.x1, s.y1, s.x2, s.y2);
  EXPECT_TRUE(field_test::same_region(screen.g.page(0), reference.g.page(0), 0, 0, 639, 479));
}

float ramp(float x, float) { return x; }
float vee(float x, float) { return std::fabs(x - 1.0f); }

INSTANTIATE_TEST_SUITE_P(
    Fields, Isoline,
    ::testing::Values(
        IsolineCase{"ramp_half_way_gives_one_vertical_line", 3, 2, ramp, 0.5f, {{150, 200, 150, 300}}},
        IsolineCase{"crossing_points_truncated_toward_zero", 3, 2, ramp, 0.587f, {{158, 200, 158, 300}}},
        IsolineCase{"vee_gives_two_lines_never_joined_across_elements",
                    3,
                    2,
                    vee,
                    0.5f,
                    {{150, 200, 150, 300}, {250, 200, 250, 300}}},
        IsolineCase{"level_at_a_column_of_nodes_runs_along_it", 3, 2, ramp, 1.0f, {{200, 200, 200, 300}}},
        IsolineCase{"level_above_every_value_draws_nothing", 3, 2, ramp, 5.0f, {}},
        IsolineCase{"level_at_the_maximum_draws_nothing", 3, 2, ramp, 2.0f, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// One triangle with the values 1, 2, 2 at its corners (1 at the lower left).
plotter::Model corner_triangle() {
  plotter::Model m;
  m.NY = 3;
  m.NK = 1;
  m.NN = 1;
  m.X = {0, 0, 1, 1};
  m.Y = {0, 0, 0, 1};
  m.T = {{0, 1, 2, 2}};
  for (int k = 0; k < 3; ++k) m.IT[k] = {0, static_cast<plotter::int16>(k + 1)};
  m.Nlin.assign(m.NY, 0);
  int crowded = 0;
  EXPECT_TRUE(plotter::matr_sw(m, crowded));
  m.Xp = {0, 100, 200, 200};
  m.Yp = {0, 300, 300, 200};
  return m;
}

// A node exactly at the level counts as below: at the corner valued 1 both
// edges from it are crossed at the corner itself (a segment of no length, one
// pixel); at 2 no edge is crossed, since both upper corners count as below;
// half way the segment joins the middles of the two edges from that corner.
TEST(IsolineAtNode, node_exactly_at_the_level_counts_as_below) {
  plotter::Model m = corner_triangle();
  for (const auto& [level, pixels] : std::vector<std::pair<float, int>>{{1.0f, 1}, {2.0f, 0}, {1.5f, 51}}) {
    field_test::Screen screen("");
    screen.g.setcolor(15);
    plotter::izoline(screen.g, m, level, m.T[0]);
    const auto& page = screen.g.page(0).pixels;
    EXPECT_EQ(std::count(page.begin(), page.end(), 15), pixels) << "level " << level;
    if (level == 1.0f) {
      EXPECT_EQ(screen.g.page(0).at(100, 300), 15);
    }
  }
}

}  // namespace
