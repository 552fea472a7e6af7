// Colour bands and the legend on a 4 x 3 grid with T = x, its nodes on
// screen at (100 + 100 c, 300 - 100 r): each band's colour at sample points
// away from the lines, the legend boxes and labels.
#include <gtest/gtest.h>

#include "field_fixture.h"
#include "plotter/fcolor.h"
#include "plotter/izocolor.h"
#include "plotter/zap.h"

namespace {

using field_test::Screen;

float ramp(float x, float) { return x; }

struct Sample {
  int x, y, colour;
};

struct BandCase {
  const char* name;
  std::vector<float> levels;  // sorted
  std::vector<Sample> samples;
};

// The test runner shows a case by its name.
void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

// The field screen as the program draws it: mesh screen, isolines in CG,
// then the bands.
void draw_field_screen(gfx::Graphics& g, const plotter::Model& m, const plotter::Levels& lv) {
  const plotter::Colours c;
  field_test::draw_mesh_and_isolines(g, m, lv);
  plotter::izocolor(g, m, m.T[0], lv, c.C, c.pattern, c.CF, c.CS, c.CG);
}

plotter::Levels levels_of(const std::vector<float>& values) {
  plotter::Levels lv;
  for (float v : values) lv.TIZ[lv.NIZ++] = v;
  return lv;
}

class Bands : public ::testing::TestWithParam<BandCase> {};

TEST_P(Bands, each_band_in_its_colour) {
  const BandCase& c = GetParam();
  plotter::Model m = field_test::grid_model(4, 3, {ramp});
  field_test::place_by_hand(m, 4);
  Screen screen("");
  draw_field_screen(screen.g, m, levels_of(c.levels));
  for (const Sample& s : c.samples)
    EXPECT_EQ(screen.g.getpixel(s.x, s.y), s.colour) << "at " << s.x << ", " << s.y;
}

// Band colours of main: 7, 3, 11, 14, ...; domain 8; inner mesh lines 1.
INSTANTIATE_TEST_SUITE_P(
    Levels, Bands,
    ::testing::Values(
        BandCase{"two_levels_three_bands",
                 {0.5f, 1.5f},
                 {{120, 250, 7},
                  {120, 150, 7},
                  {180, 250, 3},
                  {230, 150, 3},
                  {270, 250, 11},
                  {380, 150, 11},
                  {200, 250, 3}}},
        BandCase{
            "no_level_paints_nothing", {}, {{120, 250, 8}, {380, 150, 8}, {200, 250, 1}, {100, 250, 15}}},
        BandCase{"equal_levels_leave_the_empty_band_between_unpainted",
                 {1.5f, 1.5f},
                 {{120, 250, 7}, {240, 150, 7}, {260, 250, 11}, {380, 150, 11}}},
        BandCase{"three_levels_in_one_cell",
                 {2.2f, 2.5f, 2.8f},
                 {{150, 250, 7}, {310, 150, 7}, {335, 250, 3}, {365, 150, 11}, {395, 250, 14}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two boxes of the domain colour 8 and the mesh colour 1 side by side,
// parted and framed by lines of colour 15.
struct FallbackScene {
  Screen screen{""};
  FallbackScene() {
    gfx::Graphics& g = screen.g;
    g.setcolor(15);
    g.rectangle(10, 10, 30, 20);
    g.line(20, 10, 20, 20);
    for (int y = 11; y <= 19; ++y) {
      for (int x = 11; x <= 19; ++x) g.putpixel(x, y, 8);
      for (int x = 21; x <= 29; ++x) g.putpixel(x, y, 1);
    }
    g.setfillstyle(1, 4);
  }
};

// The first of the columns x - 1, x, x + 1 holding the domain or mesh colour
// seeds the fill; none of them, nothing is filled.
TEST(BandFallback, fills_from_the_first_unpainted_neighbour_in_the_row) {
  struct Case {
    int x, y;
    int left, right;  // colours of the two boxes afterwards
  };
  for (const Case& c : {Case{20, 15, 4, 1}, Case{21, 15, 8, 4}, Case{10, 15, 4, 1}, Case{30, 15, 8, 4},
                        Case{5, 15, 8, 1}, Case{20, 10, 8, 1}}) {
    FallbackScene scene;
    plotter::fcolor(scene.screen.g, c.x, c.y, 8, 1, 15);
    EXPECT_EQ(scene.screen.g.getpixel(15, 15), c.left) << "seed " << c.x << ", " << c.y;
    EXPECT_EQ(scene.screen.g.getpixel(25, 15), c.right) << "seed " << c.x << ", " << c.y;
  }
}

// Box i: 25 x 19 pixels from (X_2 + 3, Y_1 + 19 + 38 i), solid in its
// colour; the label from the box's right edge, a third of the way down.
TEST(Legend, one_box_per_band_labelled_with_its_upper_bound) {
  struct Case {
    std::vector<float> levels;
    std::vector<std::string> labels;
  };
  const plotter::Colours colours;
  for (const Case& c :
       {Case{{0.5f, 1.5f}, {" < 5.000e-01", " < 1.500e+00", " < 3.000e+00"}}, Case{{}, {" < 3.000e+00"}},
        Case{{-2.0f, -2.0f, 0.0f, 1e-3f, 1.0f, 1.5f, 2.0f, 2.5f},
             {" <-2.000e+00", " <-2.000e+00", " < 0.000e+00", " < 1.000e-03", " < 1.000e+00", " < 1.500e+00",
              " < 2.000e+00", " < 2.500e+00", " < 3.000e+00"}}}) {
    Screen screen("");
    screen.g.settextstyle(0, 0, 2);
    plotter::zap(screen.g, levels_of(c.levels), 3.0f, colours.C, colours.pattern, 511, 0);

    Screen reference("");
    gfx::Graphics& r = reference.g;
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
      const int colour = colours.C[i], top = 19 + 38 * static_cast<int>(i);
      for (int y = top; y <= top + 19; ++y)
        for (int x = 514; x <= 539; ++x) r.putpixel(x, y, colour);
      r.setcolor(colour);
      r.outtextxy(539, top + 6, c.labels[i]);
    }
    EXPECT_TRUE(field_test::same_region(screen.g.page(0), r.page(0), 0, 0, 639, 479))
        << c.labels.size() << " boxes";
  }
}

}  // namespace
