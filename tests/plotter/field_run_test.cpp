// Whole scripted headless runs through the field screens: the bundled
// torsion example from the mesh screen to the last prompt, and a small plot
// file with displacements and three value sets through the deformation
// dialogue, the animation and the print views.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../run_child.h"
#include "field_fixture.h"
#include "field_shots.h"
#include "plotter/flow.h"

namespace {

// Colours met along a column, runs of one colour counted once.
std::vector<int> column_runs(const gfx::Image& image, int x, int y0, int y1) {
  std::vector<int> colours;
  for (int y = y0; y <= y1; ++y)
    if (colours.empty() || colours.back() != image.at(x, y)) colours.push_back(image.at(x, y));
  return colours;
}

std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

struct RunResult {
  int status;
  std::string out;
};

class FieldRun : public ::testing::Test {
 protected:
  // The whole plotter in-process, headless, with the key script and the
  // picture record; the console on string streams.
  RunResult run(const std::string& plot, const std::string& keys) {
    dir_.write("plot.izo", plot);
    std::istringstream in;
    std::ostringstream out, err;
    const recio::Console con{in, out, err, recio::Charset::utf8};
    const int status =
        plotter::run_plotter({"--headless", "--keys", keys, "--shots", shots(), (dir_ / "plot.izo").string()},
                             con, false, plotter::default_backend);
    return {status, out.str() + err.str()};
  }
  std::string shots() const { return (dir_ / "shots").string(); }
  gfx::Image shot(int n) const { return field_test::read_shot(shots(), n); }
  testutil::ScratchDir dir_;
};

// Levels typed out of order; the bands and the legend come out ascending:
// from the contour of the circle to its centre, where the stress function
// is largest, bands 0 to 4 follow each other, parted by white isolines.
TEST_F(FieldRun, torsion_example_from_mesh_screen_to_the_last_prompt) {
  const auto r = run(read_file(std::string(EXAMPLES_DIR) + "/torsion/circle/expected/VORL1.izo"),
                     "\\r\\r50000\\r10000\\r30000\\r20000\\r\\rP\\r");
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_EQ(
      field_test::shot_events(shots()),
      (std::vector<std::string>{"key", "key", "line", "line", "line", "line", "line", "key", "key", "end"}));
  const plotter::Colours c;
  const gfx::Image field = shot(8);
  const std::vector<std::string> labels{" < 1.000e+04", " < 2.000e+04", " < 3.000e+04", " < 5.000e+04",
                                        " < 6.961e+04"};
  for (int i = 0; i < 5; ++i) {
    const int top = 19 + 38 * i;
    EXPECT_EQ(field_test::colours_around(field, 526, top + 9, 8), std::set<int>{c.C[i]});
    const auto label = field_test::text_picture({{539, top + 6, c.C[i], 1, labels[i]}});
    EXPECT_TRUE(field_test::same_region(field, label, 540, top + 6, 638, top + 13)) << labels[i];
  }
  EXPECT_EQ(column_runs(field, 254, 0, 214),
            (std::vector<int>{15, 0, 15, c.C[0], 15, c.C[1], 15, c.C[2], 15, c.C[3], 15, c.C[4]}));

  // The print view: white patterns on black and the domain colour where no
  // seed reached; no screen colour of a band, no frame line.
  const gfx::Image printed = shot(9);
  for (int y = 1; y < 431; ++y)
    for (int x = 1; x < 511; ++x) {
      const int colour = printed.at(x, y);
      ASSERT_TRUE(colour == 0 || colour == 15 || colour == c.CF) << x << ", " << y;
    }
  EXPECT_EQ(printed.at(320, 0), 0);
  EXPECT_TRUE(field_test::shows_pattern(printed, 526, 28, 4, c.pattern1[0], 15));
  const gfx::Image end = shot(10);
  EXPECT_EQ(end.at(320, 0), 15);
  EXPECT_EQ(field_test::colours_around(end, 526, 28, 8), std::set<int>{c.C[0]});
}

// A 4 x 3 grid, one unit apart, with no displacement and three value sets:
// T = x, T = x, T = 3 - x.
std::string grid_plot() {
  std::ostringstream f;
  f << "12 12 3 1\n";
  for (int r = 0; r < 2; ++r)
    for (int col = 0; col < 3; ++col) {
      const int bl = 1 + r * 4 + col, br = bl + 1, tl = bl + 4, tr = tl + 1;
      f << bl << ' ' << br << ' ' << tr << '\n' << bl << ' ' << tr << ' ' << tl << '\n';
    }
  for (int i = 0; i < 12; ++i) f << i % 4 << ' ';
  f << '\n';
  for (int i = 0; i < 12; ++i) f << i / 4 << ' ';
  f << '\n';
  for (int block = 0; block < 2; ++block) f << "0 0 0 0 0 0 0 0 0 0 0 0\n";
  for (const char* set : {"0 1 2 3 0 1 2 3 0 1 2 3", "0 1 2 3 0 1 2 3 0 1 2 3", "3 2 1 0 3 2 1 0 3 2 1 0"})
    f << set << '\n';
  return f.str();
}

// Screen column 12 + 161.8 x shows T at x: the samples lie in bands 0, 1
// and 2 of T = x, away from every line.
struct Sample {
  int x, y;
};
const Sample kLeft{50, 300}, kMiddle{200, 300}, kRight{400, 300};

TEST_F(FieldRun, scale_dialogue_animation_and_print_views_in_their_order) {
  const auto r = run(grid_plot(), "\\rS2\\rS5\\r\\r0.5\\r1.5\\r\\r\\rxP\\rP\\r");
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_EQ(field_test::shot_events(shots()),
            (std::vector<std::string>{"key", "key", "line", "key", "line", "key", "line", "line", "line",
                                      "key", "frame", "key", "frame", "key", "key", "end"}));
  const plotter::Colours c;
  // Step 1 shows value set 1 (T = x), then 'P' prints it while on display.
  const gfx::Image step1 = shot(11);
  EXPECT_EQ(step1.at(kLeft.x, kLeft.y), c.C[0]);
  EXPECT_EQ(step1.at(kRight.x, kRight.y), c.C[2]);
  const gfx::Image printed_step = shot(12);
  EXPECT_TRUE(field_test::shows_pattern(printed_step, kLeft.x, kLeft.y, 3, c.pattern1[0], 15));
  EXPECT_TRUE(field_test::shows_pattern(printed_step, kRight.x, kRight.y, 3, c.pattern1[2], 15));
  // Step 2 shows value set 2 (T = 3 - x).
  const gfx::Image step2 = shot(13);
  EXPECT_EQ(step2.at(kLeft.x, kLeft.y), c.C[2]);
  EXPECT_EQ(step2.at(kMiddle.x, kMiddle.y), c.C[2]);
  EXPECT_EQ(step2.at(kRight.x, kRight.y), c.C[1]);
  // 'P' at the last prompt prints value set 0, not the last step shown.
  const gfx::Image printed_final = shot(15);
  EXPECT_TRUE(field_test::shows_pattern(printed_final, kLeft.x, kLeft.y, 3, c.pattern1[0], 15));
  EXPECT_TRUE(field_test::shows_pattern(printed_final, kMiddle.x, kMiddle.y, 3, c.pattern1[1], 15));
  EXPECT_TRUE(field_test::shows_pattern(printed_final, kRight.x, kRight.y, 3, c.pattern1[2], 15));
}

}  // namespace
