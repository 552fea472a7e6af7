// Small meshes with known fields for the tests of the field screens: a
// rectangle of nx x ny nodes one unit apart, two triangles per cell, with the
// screen positions either fitted by pixel or set by hand to round numbers.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "plotter/field_screen.h"
#include "plotter/gfx.h"
#include "plotter/izoline.h"
#include "plotter/matr_sw.h"
#include "plotter/model.h"
#include "plotter/pixel.h"
#include "plotter/session.h"
#include "tests/run_child.h"

namespace field_test {

using Field = std::function<float(float x, float y)>;

// Node (c, r) of the grid, numbered row after row from 1.
inline int node(int nx, int c, int r) { return 1 + r * nx + c; }

// World coordinates x = column, y = row; cell (c, r) gives the triangles
// (bl, br, tr) and (bl, tr, tl). The links are built with matr_sw.
inline plotter::Model grid_model(int nx, int ny, const std::vector<Field>& sets) {
  plotter::Model m;
  m.NY = static_cast<plotter::int16>(nx * ny);
  m.NK = static_cast<plotter::int16>(2 * (nx - 1) * (ny - 1));
  m.NN = static_cast<plotter::int16>(sets.size());
  m.X.assign(m.NY + 1, 0.0f);
  m.Y.assign(m.NY + 1, 0.0f);
  m.Xd.assign(m.NY + 1, 0.0f);
  m.Yd.assign(m.NY + 1, 0.0f);
  for (int r = 0; r < ny; ++r)
    for (int c = 0; c < nx; ++c) {
      m.X[node(nx, c, r)] = static_cast<float>(c);
      m.Y[node(nx, c, r)] = static_cast<float>(r);
    }
  for (const Field& f : sets) {
    std::vector<float> T(m.NY + 1, 0.0f);
    for (int i = 1; i <= m.NY; ++i) T[i] = f(m.X[i], m.Y[i]);
    m.T.push_back(T);
  }
  for (auto& corner : m.IT) corner.assign(m.NK + 1, 0);
  int e = 0;
  for (int r = 0; r + 1 < ny; ++r)
    for (int c = 0; c + 1 < nx; ++c) {
      const int bl = node(nx, c, r), br = node(nx, c + 1, r);
      const int tl = node(nx, c, r + 1), tr = node(nx, c + 1, r + 1);
      for (const auto& tri : {std::array<int, 3>{bl, br, tr}, std::array<int, 3>{bl, tr, tl}}) {
        ++e;
        for (int k = 0; k < 3; ++k) m.IT[k][e] = static_cast<plotter::int16>(tri[k]);
      }
    }
  m.Nlin.assign(m.NY, 0);
  int crowded = 0;
  EXPECT_TRUE(plotter::matr_sw(m, crowded));
  return m;
}

// Screen position of node (c, r) at (100 + 100 c, 300 - 100 r).
inline void place_by_hand(plotter::Model& m, int nx) {
  m.Xp.assign(m.NY + 1, 0);
  m.Yp.assign(m.NY + 1, 0);
  for (int i = 1; i <= m.NY; ++i) {
    const int c = (i - 1) % nx, r = (i - 1) / nx;
    m.Xp[i] = static_cast<plotter::int16>(100 + 100 * c);
    m.Yp[i] = static_cast<plotter::int16>(300 - 100 * r);
  }
}

// The mesh screen with the isolines of the levels on value set 0, in CG, as
// the level dialogue leaves it.
inline void draw_mesh_and_isolines(gfx::Graphics& g, const plotter::Model& m, const plotter::Levels& lv) {
  const plotter::Colours c;
  plotter::draw_mesh_screen(g, m, c);
  g.setcolor(c.CG);
  for (int k = 0; k < lv.NIZ; ++k) plotter::izoline(g, m, lv.TIZ[k], m.T[0]);
}

// The screen layout that main sets on the 640 x 480 screen.
inline plotter::Layout main_layout() {
  plotter::Layout l;
  l.X_1 = 0;
  l.Y_1 = 0;
  l.X_2 = static_cast<int>(639 * 0.8);
  l.X_3 = 639;
  l.Y_2 = static_cast<int>(479 * 0.9);
  return l;
}

// A graphics screen fed by scripted keys, recording its pictures in a
// fresh directory of its own.
class Screen {
 public:
  explicit Screen(const std::string& keys)
      : dir_(scratch_.path() / unique_name()),
        backend_(gfx::make_headless_backend(gfx::decode_key_script(keys))),
        g(*backend_),
        shots_(dir_.string()),
        s(g, &shots_) {
    g.initgraph(0, 1, " ");
  }
  // The pictures of a failed test are kept for a look in the test's working
  // directory (the build tree under ctest), not in the temporary folder.
  ~Screen() {
    if (!::testing::Test::HasFailure()) return;
    std::error_code ec;
    const auto kept = std::filesystem::current_path() / "test-pictures" / dir_.filename();
    std::filesystem::create_directories(kept, ec);
    std::filesystem::copy(dir_, kept, std::filesystem::copy_options::recursive, ec);
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  std::string dir() const { return dir_.string(); }

 private:
  static std::string unique_name() {
    static int count = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string("field_") + info->test_suite_name() + "_" + info->name() + "_" + std::to_string(++count);
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
  }
  testutil::ScratchDir scratch_;
  std::filesystem::path dir_;
  std::unique_ptr<gfx::Backend> backend_;

 public:
  gfx::Graphics g;

 private:
  gfx::Shots shots_;

 public:
  plotter::Session s;
};

// The pictures drawn by a bare Graphics for comparison: text at a place.
inline gfx::Image text_picture(const std::vector<std::tuple<int, int, int, int, std::string>>& texts) {
  auto backend = gfx::make_headless_backend("");
  gfx::Graphics g(*backend);
  g.initgraph(0, 1, " ");
  for (const auto& [x, y, colour, size, text] : texts) {
    g.setcolor(colour);
    g.settextstyle(0, 0, size);
    g.outtextxy(x, y, text);
  }
  return g.page(0);
}

// Compares the rectangle [x0, x1] x [y0, y1] of two pictures; names the first
// differing pixel.
inline ::testing::AssertionResult same_region(const gfx::Image& actual, const gfx::Image& expected, int x0,
                                              int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (actual.at(x, y) != expected.at(x, y))
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int{actual.at(x, y)}
                                             << ", expected " << int{expected.at(x, y)};
  return ::testing::AssertionSuccess();
}

// The colours found in the square of half-width r around (x, y).
inline std::set<int> colours_around(const gfx::Image& image, int x, int y, int r) {
  std::set<int> found;
  for (int yy = y - r; yy <= y + r; ++yy)
    for (int xx = x - r; xx <= x + r; ++xx) found.insert(image.at(xx, yy));
  return found;
}

// True when the square around (x, y) shows fill pattern p in colour c on
// black, anchored to the screen as the fill paints it.
inline bool shows_pattern(const gfx::Image& image, int x, int y, int r, int p, int c) {
  for (int yy = y - r; yy <= y + r; ++yy)
    for (int xx = x - r; xx <= x + r; ++xx) {
      const bool ink = (gfx::pattern_row(p, yy % 8) >> (7 - xx % 8)) & 1;
      if (image.at(xx, yy) != (ink ? c : 0)) return false;
    }
  return true;
}

}  // namespace field_test
