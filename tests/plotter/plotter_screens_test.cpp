// Scripted headless runs: the mesh screen of the torsion plot file, the
// sequence of recorded events for each kind of plot file and key script, and
// the prompts' place and text style.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "../run_child.h"
#include "field_shots.h"
#include "plotter/matr_sw.h"
#include "plotter/pixel.h"
#include "plotter/readplot.h"
#include "plotter_files.h"

namespace {

using plotter_test::run_plotter;

constexpr int kX2 = 511, kY2 = 431;  // legend column line, prompt row line
constexpr int kPromptX = 127, kPromptY = kY2 + 10;

// Colours met along a row or a column, runs of one colour counted once.
std::vector<int> runs(const gfx::Image& image, int x0, int y0, int dx, int dy, int steps) {
  std::vector<int> colours;
  for (int k = 0; k < steps; ++k) {
    const int c = image.at(x0 + k * dx, y0 + k * dy);
    if (colours.empty() || colours.back() != c) colours.push_back(c);
  }
  return colours;
}

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// The box around the pixels of colour c inside the prompt row.
Box prompt_ink(const gfx::Image& image, int c) {
  Box b;
  for (int y = kY2 + 1; y < image.height - 1; ++y)
    for (int x = 1; x < image.width - 1; ++x)
      if (image.at(x, y) == c) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

class ScriptedRun : public ::testing::Test {
 protected:
  // Runs the plotter headless on `plot` with the key script and pictures.
  plotter_test::Run run(const std::string& plot, const std::string& keys) {
    dir_.write("plot.izo", plot);
    return run_plotter({"--headless", "--keys", keys, "--shots", shots(), (dir_ / "plot.izo").string()});
  }
  std::string shots() const { return (dir_ / "shots").string(); }
  testutil::ScratchDir dir_;
};

TEST_F(ScriptedRun, torsion_plot_file_shows_the_mesh_screen) {
  std::ifstream f(std::string(TEST_DATA_DIR) + "/plotter/VORL1.izo", std::ios::binary);
  const std::string plot((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const auto r = run(plot, "");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(field_test::shot_events(shots()), (std::vector<std::string>{"key", "key", "line", "key", "end"}));

  const gfx::Image mesh = field_test::read_shot(shots(), 1);
  // The square maps to columns 50..459 and rows 10..419, its centre to
  // (254, 214). Row 300 crosses the frame, the contour, the domain and the
  // two lower diagonals; column 254 the upper and lower halves of the domain
  // split at the centre node.
  EXPECT_EQ(runs(mesh, 0, 300, 1, 0, kX2 + 1), (std::vector<int>{15, 0, 15, 8, 1, 8, 1, 8, 15, 0, 15}));
  EXPECT_EQ(runs(mesh, 254, 0, 0, 1, kY2 + 1), (std::vector<int>{15, 0, 15, 8, 1, 8, 15, 0, 15}));
  EXPECT_EQ(runs(mesh, 0, 440, 1, 0, 640), (std::vector<int>{15, 0, 15})) << "frame sides";
  EXPECT_EQ(mesh.at(kX2, 100), 15);
  EXPECT_EQ(mesh.at(600, kY2), 15);

  const Box prompt = prompt_ink(mesh, 15);
  EXPECT_GE(prompt.left, kPromptX);
  EXPECT_LT(prompt.left, kPromptX + 8) << "the first character starts the prompt";
  EXPECT_GE(prompt.top, kPromptY);
  EXPECT_LE(prompt.bottom, kPromptY + 7);
  EXPECT_EQ(prompt_ink(field_test::read_shot(shots(), 5), 15).right, -1)
      << "the last prompt is erased before the end picture";
}

struct FlowCase {
  const char* name;
  int NN, KOD;
  const char* keys;
  std::vector<std::string> events;
};

// The test runner shows a case by its name.
void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

class EventSequence : public ScriptedRun, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(EventSequence, follows_the_screens) {
  const FlowCase& c = GetParam();
  const auto r = run(plotter_test::square_plot(c.NN, c.KOD), c.keys);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(field_test::shot_events(shots()), c.events);
}

// After "--keys" is used up every key is Enter; each animation step takes a
// waiting key (dropped unless it is P).
INSTANTIATE_TEST_SUITE_P(
    Cases, EventSequence,
    ::testing::Values(
        FlowCase{"no_displacements_skip_the_scale_prompt", 1, 0, "", {"key", "line", "key", "end"}},
        FlowCase{"displacements_add_the_scale_prompt", 1, 7, "", {"key", "key", "line", "key", "end"}},
        FlowCase{"other_keys_act_as_enter", 1, 1, "xq", {"key", "key", "line", "key", "end"}},
        FlowCase{"scale_prompt_is_asked_again_after_S",
                 1,
                 1,
                 "\\rS2\\rs\\r",
                 {"key", "key", "line", "key", "line", "key", "line", "key", "end"}},
        FlowCase{
            "print_at_mesh_prompt_waits_in_the_print_view", 1, 0, "p", {"key", "key", "line", "key", "end"}},
        FlowCase{"print_at_scale_prompt_asks_again",
                 1,
                 1,
                 "\\rP",
                 {"key", "key", "key", "key", "line", "key", "end"}},
        FlowCase{"two_sets_show_one_frame_and_the_exit_prompt",
                 2,
                 0,
                 "",
                 {"key", "line", "key", "frame", "key", "end"}},
        FlowCase{
            "three_sets_show_two_frames", 3, 0, "", {"key", "line", "key", "frame", "frame", "key", "end"}},
        FlowCase{"print_at_exit_prompt_after_the_animation",
                 2,
                 0,
                 "\\r\\r\\r\\rP",
                 {"key", "line", "key", "frame", "key", "key", "end"}},
        FlowCase{"print_at_field_prompt", 1, 0, "\\r\\rP", {"key", "line", "key", "key", "end"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With more than one value set the frame's "Step:" label leaves text size 2
// for the prompts before the level dialogue.
TEST_F(ScriptedRun, prompts_before_the_levels_use_size_two_with_several_sets) {
  for (int NN : {1, 2}) {
    SCOPED_TRACE(NN);
    ASSERT_EQ(run(plotter_test::square_plot(NN, 1), "").status, 0);
    for (int shot : {1, 2}) {
      const Box b = prompt_ink(field_test::read_shot(shots(), shot), 15);
      EXPECT_GE(b.top, kPromptY);
      EXPECT_LE(b.bottom, kPromptY + (NN == 1 ? 7 : 15));
      EXPECT_GT(b.bottom, kPromptY + (NN == 1 ? 4 : 10));
    }
  }
}

}  // namespace

namespace {

// The plot files that torsion writes for the bundled examples.
class TorsionExample : public ScriptedRun, public ::testing::WithParamInterface<const char*> {
 protected:
  std::string plot_text() const {
    std::ifstream f(std::string(EXAMPLES_DIR) + "/torsion/" + GetParam() + "/expected/VORL1.izo",
                    std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
};

// Every boundary node lies on the white contour; every inner node on a blue
// inner edge, or on the contour where one passes over it; nothing but the
// four mesh-screen colours appears.
TEST_P(TorsionExample, mesh_screen_puts_every_node_on_its_line) {
  const std::string text = plot_text();
  ASSERT_FALSE(text.empty());
  ASSERT_EQ(run(text, "").status, 0);
  EXPECT_EQ(field_test::shot_events(shots()), (std::vector<std::string>{"key", "key", "line", "key", "end"}));
  const gfx::Image mesh = field_test::read_shot(shots(), 1);

  plotter::Model m;
  std::string message;
  std::istringstream in(text);
  ASSERT_TRUE(plotter::read_plot_file(in, m, message));
  int crowded;
  ASSERT_TRUE(plotter::matr_sw(m, crowded));
  m.Xp.assign(m.NY + 1, 0);
  m.Yp.assign(m.NY + 1, 0);
  gfx::Graphics g(*gfx::make_headless_backend(""));
  plotter::Layout l;
  l.X_2 = kX2;
  l.X_3 = 639;
  l.Y_2 = kY2;
  plotter::pixel(g, m, l);

  std::vector<bool> on_contour(m.NY + 1, false);
  for (int i = 1, p = 0; i < m.NY; ++i)
    for (int k = 0; k < m.Nlin[i]; ++k, ++p)
      if (m.MS[2][p] == 0) on_contour[i] = on_contour[m.MS[0][p]] = true;
  for (int i = 1; i <= m.NY; ++i) {
    const int c = mesh.at(m.Xp[i], m.Yp[i]);
    if (on_contour[i])
      EXPECT_EQ(c, 15) << "node " << i;
    else
      EXPECT_TRUE(c == 1 || c == 15) << "node " << i << " colour " << c;
  }
  std::set<int> colours(mesh.pixels.begin(), mesh.pixels.end());
  EXPECT_EQ(colours, (std::set<int>{0, 1, 8, 15}));
}

INSTANTIATE_TEST_SUITE_P(Examples, TorsionExample, ::testing::Values("square5", "circle", "rectangle20x40"));

}  // namespace
