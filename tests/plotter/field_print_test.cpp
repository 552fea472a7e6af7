// The print views: white lines and white fill patterns, the frame lines
// erased while the view is shown and given back afterwards.
#include <gtest/gtest.h>

#include "field_fixture.h"
#include "field_shots.h"
#include "plotter/ecran.h"
#include "plotter/izocolor.h"
#include "plotter/print.h"
#include "plotter/zap.h"

namespace {

using field_test::Screen;

float ramp(float x, float) { return x; }
float falling(float x, float) { return 3.0f - x; }

// Points of the frame: its outer rectangle, the prompt-row line at Y_2 and
// the legend-column line at X_2.
const std::vector<std::pair<int, int>> kFramePoints{{320, 0},  {0, 240},   {639, 240}, {320, 479},
                                                    {50, 431}, {600, 431}, {511, 100}, {511, 400}};

void expect_frame(const gfx::Image& image, int colour, const char* when) {
  for (const auto& [x, y] : kFramePoints)
    EXPECT_EQ(image.at(x, y), colour) << when << " at " << x << ", " << y;
}

// The field screen of value set 0 with levels 0.5 and 1.5 on a 4 x 3 grid
// (T range 0 to 3), framed and with its legend, as the program leaves it.
struct FieldScreen {
  plotter::Model m = field_test::grid_model(4, 3, {ramp, falling});
  plotter::Layout l = field_test::main_layout();
  plotter::Colours c;
  plotter::Levels lv;
  Screen screen;

  explicit FieldScreen(const std::string& keys) : screen(keys) {
    field_test::place_by_hand(m, 4);
    gfx::Graphics& g = screen.g;
    plotter::ecran(g, m.NN, l);
    lv.TIZ[0] = 0.5f;
    lv.TIZ[1] = 1.5f;
    lv.NIZ = 2;
    field_test::draw_mesh_and_isolines(g, m, lv);
    plotter::zap(g, lv, 3.0f, c.C, c.pattern, l.X_2, l.Y_1);
    plotter::izocolor(g, m, m.T[0], lv, c.C, c.pattern, c.CF, c.CS, c.CG);
  }
};

struct PatternAt {
  int x, y, pattern;
};

// Legend box i is centred at (526, 28 + 38 i). Screen column 100 + 100 x
// shows T at x.
TEST(FieldPrintView, white_patterns_while_shown_then_frame_and_legend_given_back) {
  struct Case {
    int set;
    std::vector<PatternAt> plot;  // print patterns of main: 10, 11, 7, ...
  };
  for (const Case& k : {Case{0, {{120, 250, 10}, {200, 250, 11}, {300, 150, 7}}},
                        Case{1, {{120, 250, 7}, {200, 250, 7}, {300, 150, 11}, {380, 250, 10}}}}) {
    FieldScreen f("\\r");
    plotter::print(f.screen.s, f.l, f.m, f.c, f.lv, 3.0f, k.set);
    ASSERT_EQ(field_test::shot_events(f.screen.dir()), std::vector<std::string>{"key"});
    const gfx::Image shown = field_test::read_shot(f.screen.dir(), 1);
    expect_frame(shown, 0, "print view");
    for (int i = 0; i < 3; ++i)
      EXPECT_TRUE(field_test::shows_pattern(shown, 526, 28 + 38 * i, 4, f.c.pattern1[i], 15))
          << "legend box " << i;
    for (const PatternAt& p : k.plot)
      EXPECT_TRUE(field_test::shows_pattern(shown, p.x, p.y, 3, p.pattern, 15))
          << "set " << k.set << " at " << p.x << ", " << p.y;

    const gfx::Image& after = f.screen.g.page(0);
    expect_frame(after, 15, "afterwards");
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(field_test::colours_around(after, 526, 28 + 38 * i, 8), std::set<int>{f.c.C[i]})
          << "legend box " << i;
    for (const PatternAt& p : k.plot)
      EXPECT_TRUE(field_test::shows_pattern(after, p.x, p.y, 3, p.pattern, 15))
          << "plot area keeps the print style at " << p.x << ", " << p.y;
  }
}

// The mesh print view: the whole mesh in white on black, no fill, no frame;
// afterwards the mesh screen again.
TEST(MeshPrintView, white_mesh_alone_then_the_mesh_screen_redrawn) {
  FieldScreen f("\\r");
  plotter::print_mesh(f.screen.s, f.l, f.m, f.c);
  const gfx::Image shown = field_test::read_shot(f.screen.dir(), 1);
  expect_frame(shown, 0, "print view");
  EXPECT_EQ(shown.at(120, 250), 0) << "no fill";
  EXPECT_EQ(shown.at(200, 250), 15) << "inner line";
  EXPECT_EQ(shown.at(100, 250), 15) << "contour";
  EXPECT_EQ(field_test::colours_around(shown, 526, 28, 8), std::set<int>{0}) << "no legend";

  const gfx::Image& after = f.screen.g.page(0);
  expect_frame(after, 15, "afterwards");
  EXPECT_EQ(after.at(120, 250), 8) << "domain";
  EXPECT_EQ(after.at(200, 250), 1) << "inner line";
  EXPECT_EQ(after.at(100, 250), 15) << "contour";
}

}  // namespace
