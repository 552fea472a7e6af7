// The deformed shape: the scale prompt with the present scale, the typed
// scale replacing (not adding to) the previous one, refusals that keep it,
// and the mesh screen redrawn on the new shape.
#include <gtest/gtest.h>

#include "field_fixture.h"
#include "field_shots.h"
#include "plotter/deform.h"
#include "plotter/ecran.h"
#include "plotter/field_screen.h"
#include "plotter/pixel.h"

namespace {

using field_test::Screen;

float ramp(float x, float) { return x; }

// A 3 x 2 grid sheared by its displacements: Xd = 2 y, Yd = x / 2.
plotter::Model sheared_grid() {
  plotter::Model m = field_test::grid_model(3, 2, {ramp});
  for (int i = 1; i <= m.NY; ++i) {
    m.Xd[i] = 2.0f * m.Y[i];
    m.Yd[i] = 0.5f * m.X[i];
  }
  m.KOD = 1;
  return m;
}

// The mesh screen of `m` as the program first draws it.
void draw_first_screen(gfx::Graphics& g, plotter::Model& m, plotter::Layout& l) {
  m.Xp.assign(m.NY + 1, 0);
  m.Yp.assign(m.NY + 1, 0);
  plotter::pixel(g, m, l);
  plotter::ecran(g, m.NN, l);
  plotter::draw_mesh_screen(g, m, plotter::Colours{});
}

struct ScaleRun {
  plotter::Model m = sheared_grid();
  plotter::Model original = m;
  plotter::Layout l = field_test::main_layout();
  float mashtab = 0.0f;
  Screen screen;

  ScaleRun(const std::string& keys, int scale_dialogues) : screen(keys) {
    draw_first_screen(screen.g, m, l);
    for (int k = 0; k < scale_dialogues; ++k) plotter::deform(screen.s, l, m, plotter::Colours{}, mashtab);
  }
};

struct DeformCase {
  const char* name;
  const char* keys;
  std::vector<std::string> brackets;  // the scale shown by each prompt
  float scale;                        // afterwards
};

// The test runner shows a case by its name.
void PrintTo(const DeformCase& c, std::ostream* os) { *os << c.name; }

class Deform : public ::testing::TestWithParam<DeformCase> {};

TEST_P(Deform, shape_is_the_file_shape_plus_scale_times_displacements) {
  const DeformCase& c = GetParam();
  ScaleRun run(c.keys, static_cast<int>(c.brackets.size()));
  EXPECT_EQ(run.mashtab, c.scale);
  for (int i = 1; i <= run.m.NY; ++i) {
    EXPECT_EQ(run.m.X[i], run.original.X[i] + c.scale * run.m.Xd[i]) << "node " << i;
    EXPECT_EQ(run.m.Y[i], run.original.Y[i] + c.scale * run.m.Yd[i]) << "node " << i;
  }
  ASSERT_EQ(field_test::shot_events(run.screen.dir()).size(), c.brackets.size());
  for (std::size_t k = 0; k < c.brackets.size(); ++k) {
    const std::string prompt = "Input scale for deform. data [" + c.brackets[k] + "] : ";
    const auto expected = field_test::text_picture({{127, 441, 15, 1, prompt}});
    EXPECT_TRUE(
        field_test::same_region(field_test::read_shot(run.screen.dir(), k + 1), expected, 1, 441, 638, 448))
        << "prompt " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, Deform,
    ::testing::Values(
        DeformCase{"enter_keeps_the_initial_scale", "\\r", {"0.00"}, 0.0f},
        DeformCase{"second_scale_replaces_the_first", "2\\r5\\r", {"0.00", "2.00"}, 5.0f},
        DeformCase{"negative_scale_deforms_the_other_way", "-1\\r", {"0.00"}, -1.0f},
        DeformCase{"enter_keeps_the_present_scale", "2.5\\r\\r", {"0.00", "2.50"}, 2.5f},
        DeformCase{"text_that_is_no_number_keeps_the_scale", "2\\rabc\\r", {"0.00", "2.00"}, 2.0f},
        DeformCase{"zero_gives_the_file_shape_back", "0.25\\r0\\r", {"0.00", "0.25"}, 0.0f},
        DeformCase{"scale_beyond_float_range_refused", "1e39\\r", {"0.00"}, 0.0f},
        DeformCase{"scale_below_float_range_reads_as_zero", "2\\r1e-50\\r", {"0.00", "2.00"}, 0.0f},
        DeformCase{"scale_making_coordinates_infinite_refused", "2\\r3e38\\r", {"0.00", "2.00"}, 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The prompt is held in a row of 50 characters: a scale too long for it is
// cut short with the row, never written past it.
TEST(DeformPrompt, huge_scale_cut_to_the_prompt_row) {
  ScaleRun run("1e30\\r\\r", 2);
  EXPECT_EQ(run.mashtab, 1e30f);
  const auto expected =
      field_test::text_picture({{127, 441, 15, 1, "Input scale for deform. data [1000000015047466219"}});
  EXPECT_TRUE(
      field_test::same_region(field_test::read_shot(run.screen.dir(), 2), expected, 1, 441, 638, 448));
}

TEST(DeformScreen, redrawn_on_the_new_shape_alone) {
  ScaleRun twice("2\\r5\\r", 2);
  ScaleRun once("5\\r", 1);
  for (int page = 0; page < 2; ++page)
    EXPECT_TRUE(field_test::same_region(twice.screen.g.page(page), once.screen.g.page(page), 0, 0, 639, 479))
        << "page " << page;

  ScaleRun kept("\\r", 1);
  Screen reference("");
  plotter::Model m = sheared_grid();
  plotter::Layout l = field_test::main_layout();
  draw_first_screen(reference.g, m, l);
  EXPECT_TRUE(field_test::same_region(kept.screen.g.page(0), reference.g.page(0), 0, 0, 639, 479));
  EXPECT_FALSE(field_test::same_region(once.screen.g.page(0), reference.g.page(0), 0, 0, 639, 479))
      << "a scale of 5 changes the picture";
}

}  // namespace
