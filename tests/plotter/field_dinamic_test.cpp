// The animation over three value sets on a 4 x 3 grid: each frame shows its
// own value set and step number; 'P' prints the step on display.
#include <gtest/gtest.h>

#include "field_fixture.h"
#include "field_shots.h"
#include "plotter/dinamic.h"
#include "plotter/ecran.h"
#include "plotter/izocolor.h"
#include "plotter/zap.h"

namespace {

using field_test::Screen;

float ramp(float x, float) { return x; }
float falling(float x, float) { return 3.0f - x; }
float flat(float, float) { return 1.0f; }

// Value set 0 as the static field screen leaves it, then the animation
// through sets 1 (T = x), 2 (T = 3 - x) and 3 (T = 1 everywhere).
struct Animation {
  plotter::Model m = field_test::grid_model(4, 3, {ramp, ramp, falling, flat});
  plotter::Layout l = field_test::main_layout();
  plotter::Colours c;
  plotter::Levels lv;
  Screen screen;

  explicit Animation(const std::string& keys) : screen(keys) {
    field_test::place_by_hand(m, 4);
    gfx::Graphics& g = screen.g;
    plotter::ecran(g, m.NN, l);
    lv.TIZ[0] = 0.5f;
    lv.TIZ[1] = 1.5f;
    lv.NIZ = 2;
    field_test::draw_mesh_and_isolines(g, m, lv);
    g.setactivepage(1);
    plotter::zap(g, lv, 3.0f, c.C, c.pattern, l.X_2, l.Y_1);
    g.setactivepage(0);
    plotter::zap(g, lv, 3.0f, c.C, c.pattern, l.X_2, l.Y_1);
    plotter::izocolor(g, m, m.T[0], lv, c.C, c.pattern, c.CF, c.CS, c.CG);
    plotter::dinamic(screen.s, l, m, c, lv, 3.0f);
  }
  gfx::Image shot(int n) const { return field_test::read_shot(screen.dir(), n); }
};

// The step number alone in its place right of "Step:", two characters wide.
::testing::AssertionResult shows_step(const gfx::Image& image, const plotter::Layout& l, int step) {
  const auto expected = field_test::text_picture({{l.XStep, l.YStep, 15, 2, std::to_string(step)}});
  return field_test::same_region(image, expected, l.XStep, l.YStep, l.XStep + 31, l.YStep + 15);
}

struct Sample {
  int x, y, colour;
};

TEST(Animation, frames_follow_the_value_sets_with_their_step_numbers) {
  Animation a("xyz");
  ASSERT_EQ(field_test::shot_events(a.screen.dir()), (std::vector<std::string>{"frame", "frame", "frame"}));
  const std::vector<std::vector<Sample>> bands{{{120, 250, 7}, {200, 250, 3}, {300, 150, 11}},
                                               {{120, 250, 11}, {200, 250, 11}, {300, 150, 3}, {380, 250, 7}},
                                               {{120, 250, 8}, {300, 150, 8}}};
  for (int step = 1; step <= 3; ++step) {
    const gfx::Image frame = a.shot(step);
    EXPECT_TRUE(shows_step(frame, a.l, step)) << "step " << step;
    for (const Sample& s : bands[step - 1])
      EXPECT_EQ(frame.at(s.x, s.y), s.colour) << "step " << step << " at " << s.x << ", " << s.y;
  }
  EXPECT_EQ(a.screen.g.visualpage(), 1);
  EXPECT_EQ(a.screen.g.activepage(), 1);
}

// 'P' read before step 2 is shown prints step 1, still on display; after
// the key the animation goes on with step 2.
TEST(Animation, print_key_shows_the_step_on_display_in_print_style) {
  Animation a("xP\\r");
  ASSERT_EQ(field_test::shot_events(a.screen.dir()),
            (std::vector<std::string>{"frame", "key", "frame", "frame"}));
  const gfx::Image printed = a.shot(2);
  EXPECT_TRUE(shows_step(printed, a.l, 1));
  EXPECT_EQ(printed.at(320, 0), 0) << "frame line erased";
  EXPECT_TRUE(field_test::shows_pattern(printed, 120, 250, 3, a.c.pattern1[0], 15));
  EXPECT_TRUE(field_test::shows_pattern(printed, 300, 150, 3, a.c.pattern1[2], 15));

  const gfx::Image next = a.shot(3);
  EXPECT_TRUE(shows_step(next, a.l, 2));
  EXPECT_EQ(next.at(120, 250), 11);
  EXPECT_EQ(next.at(320, 0), 15);
}

// 'P' before the last step is shown: afterwards the page shown is the page
// drawn on, so what follows the animation is seen.
TEST(Animation, print_key_at_the_last_step_leaves_the_shown_page_active) {
  Animation a("xyP\\r");
  ASSERT_EQ(field_test::shot_events(a.screen.dir()),
            (std::vector<std::string>{"frame", "frame", "key", "frame"}));
  EXPECT_EQ(a.screen.g.visualpage(), 1);
  EXPECT_EQ(a.screen.g.activepage(), 1);
}

TEST(Animation, single_value_set_shows_nothing) {
  plotter::Model m = field_test::grid_model(4, 3, {ramp});
  field_test::place_by_hand(m, 4);
  Screen screen("P");
  plotter::Layout l = field_test::main_layout();
  plotter::dinamic(screen.s, l, m, plotter::Colours{}, plotter::Levels{}, 3.0f);
  EXPECT_TRUE(field_test::shot_events(screen.dir()).empty());
  EXPECT_EQ(screen.g.getch(), 'P');
}

}  // namespace
