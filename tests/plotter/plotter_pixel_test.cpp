// The world-to-screen mapping: one scale, the larger relative extent filling
// 95 % of the plot area, the box centred, Y up, truncation toward zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "plotter/gfx.h"
#include "plotter/model.h"
#include "plotter/pixel.h"

namespace {

using plotter::Layout;
using plotter::Model;

Model nodes(const std::vector<float>& x, const std::vector<float>& y) {
  Model m;
  m.NY = static_cast<plotter::int16>(x.size());
  m.X = {0.0f};
  m.Y = {0.0f};
  m.X.insert(m.X.end(), x.begin(), x.end());
  m.Y.insert(m.Y.end(), y.begin(), y.end());
  m.Xp.assign(m.NY + 1, 0);
  m.Yp.assign(m.NY + 1, 0);
  return m;
}

Layout screen_layout() {
  Layout l;
  l.X_2 = 511;
  l.X_3 = 639;
  l.Y_2 = 431;
  return l;
}

struct Extent {
  int lo, hi;
  int span() const { return hi - lo; }
  double middle() const { return (lo + hi) / 2.0; }
};

Extent extent(const std::vector<plotter::int16>& p) {
  const auto [lo, hi] = std::minmax_element(p.begin() + 1, p.end());
  return {*lo, *hi};
}

struct FitCase {
  const char* name;
  std::vector<float> x, y;
  bool limited_by_width;
};

// The test runner shows a case by its name.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class PixelFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PixelFit, larger_extent_fills_95_percent_and_box_is_centred) {
  const FitCase& c = GetParam();
  gfx::Graphics g(*gfx::make_headless_backend(""));
  Model m = nodes(c.x, c.y);
  const Layout l = screen_layout();
  plotter::pixel(g, m, l);
  const Extent ex = extent(m.Xp), ey = extent(m.Yp);
  const int area_w = l.X_2 - l.X_1, area_h = l.Y_2 - l.Y_1;
  if (c.limited_by_width) {
    EXPECT_NEAR(ex.span(), 0.95 * area_w, 1.0);
    EXPECT_LT(ey.span(), 0.95 * area_h - 1.0);
  } else {
    EXPECT_NEAR(ey.span(), 0.95 * area_h, 1.0);
    EXPECT_LT(ex.span(), 0.95 * area_w - 1.0);
  }
  // the offset and every position are truncated: up to two pixels off
  EXPECT_NEAR(ex.middle(), (l.X_1 + l.X_2) / 2.0, 2.0);
  EXPECT_NEAR(ey.middle(), (l.Y_1 + l.Y_2) / 2.0, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Meshes, PixelFit,
                         ::testing::Values(FitCase{"wide", {0, 100, 100, 0}, {0, 0, 10, 10}, true},
                                           FitCase{"high", {0, 10, 10, 0}, {0, 0, 100, 100}, false},
                                           FitCase{
                                               "offset_wide", {-250, -50, -150}, {1000, 1000, 1030}, true},
                                           FitCase{"offset_high", {7, 8, 7.5f}, {-3, -3, 20}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Pixel, y_points_up_on_the_screen) {
  gfx::Graphics g(*gfx::make_headless_backend(""));
  Model m = nodes({0, 10, 5}, {0, 0, 8});
  plotter::pixel(g, m, screen_layout());
  EXPECT_LT(m.Yp[3], m.Yp[1]);
  EXPECT_EQ(m.Yp[1], m.Yp[2]);
  EXPECT_LT(m.Xp[1], m.Xp[3]);
  EXPECT_LT(m.Xp[3], m.Xp[2]);
}

// Plot area from -20 to 0 and a mesh one unit wide: the scale is
// 20 * 0.95 = 19, the offset (-20 - 19) / 2 = -19.5 becomes -19, and the node
// at 0.5 maps to 9.5 - 19 = -9.5, which becomes -9 (not -10).
TEST(Pixel, negative_positions_are_truncated_toward_zero) {
  gfx::Graphics g(*gfx::make_headless_backend(""));
  Model m = nodes({0, 1, 0.5f}, {0, 0, 0.01f});
  Layout l;
  l.X_1 = -20;
  l.X_2 = 0;
  l.Y_2 = 100;
  plotter::pixel(g, m, l);
  EXPECT_EQ(m.Xp[1], -19);
  EXPECT_EQ(m.Xp[2], 0);
  EXPECT_EQ(m.Xp[3], -9);
}

// A shape that collapsed to a line (a deformation can do that) still maps
// every node to a position without converting out of range.
TEST(Pixel, collapsed_shape_maps_without_overflow) {
  gfx::Graphics g(*gfx::make_headless_backend(""));
  Model m = nodes({3, 3, 3}, {0, 5, 10});
  plotter::pixel(g, m, screen_layout());
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(m.Xp[i], m.Xp[1]);
  EXPECT_LT(m.Yp[3], m.Yp[1]);
}

}  // namespace
