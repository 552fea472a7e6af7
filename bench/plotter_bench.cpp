// The plotter, headless, on a 500-node mesh with 8 isoline levels and 100
// value sets: the time of one animation frame (plot area cleared, contour,
// domain fill, isolines, colour bands), the whole animation per frame, and
// the whole scripted run of the program as a process.
#include "bench/child_run.h"
#include "plotter/dinamic.h"
#include "plotter/ecran.h"
#include "plotter/field_screen.h"
#include "plotter/gfx.h"
#include "plotter/matr_sw.h"
#include "plotter/model.h"
#include "plotter/pixel.h"
#include "plotter/readplot.h"
#include "plotter/session.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 25, kRows = 20;  // 500 nodes
constexpr int kSets = 100;
constexpr float kLevels[] = {100, 200, 300, 400, 500, 600, 700, 800};

// A wave running across a 240 x 190 rectangle, 0..1000, one phase per set.
float wave(float x, float y, int set) {
  const double phase = 2.0 * std::numbers::pi * set / kSets;
  return static_cast<float>(500.0 + 500.0 * std::sin(2.0 * std::numbers::pi * x / 240.0 + phase) *
                                        std::cos(std::numbers::pi * (y - 95.0) / 190.0));
}

// The plot file: a grid of kColumns x kRows nodes, two triangles per cell,
// no displacement pair, kSets value sets.
std::string wave_plot_file() {
  std::ostringstream out;
  const int cells = (kColumns - 1) * (kRows - 1);
  out << kColumns * kRows << ' ' << 2 * cells << ' ' << kSets << " 0\n";
  auto node = [](int i, int j) { return j * kColumns + i + 1; };
  for (int j = 0; j + 1 < kRows; ++j)
    for (int i = 0; i + 1 < kColumns; ++i) {
      out << node(i, j) << ' ' << node(i + 1, j) << ' ' << node(i + 1, j + 1) << '\n';
      out << node(i, j) << ' ' << node(i + 1, j + 1) << ' ' << node(i, j + 1) << '\n';
    }
  for (int axis = 0; axis < 2; ++axis)
    for (int j = 0; j < kRows; ++j)
      for (int i = 0; i < kColumns; ++i) out << (axis == 0 ? 10 * i : 10 * j) << '\n';
  for (int s = 0; s < kSets; ++s)
    for (int j = 0; j < kRows; ++j)
      for (int i = 0; i < kColumns; ++i) out << wave(10.0f * i, 10.0f * j, s) << '\n';
  return out.str();
}

// The screens up to the animation, set up as the program does: model read
// and linked, graphics started, frame drawn, levels given.
struct Scene {
  std::unique_ptr<gfx::Backend> backend = gfx::make_headless_backend("");
  gfx::Graphics g{*backend};
  plotter::Session session{g, nullptr};
  plotter::Model m;
  plotter::Layout l;
  plotter::Colours c;
  plotter::Levels lv;
  float Tmax = 0.0f;

  Scene() {
    std::istringstream file(wave_plot_file());
    std::string message;
    int crowded = 0;
    if (!plotter::read_plot_file(file, m, message) || !plotter::matr_sw(m, crowded))
      throw std::runtime_error("the plot file was refused");
    g.initgraph(0, 1, " ");
    g.setgraphmode(1);
    l.X_2 = static_cast<int>(g.getmaxx() * 0.8);
    l.X_3 = g.getmaxx();
    l.Y_2 = static_cast<int>(g.getmaxy() * 0.9);
    m.Xp.assign(static_cast<std::size_t>(m.NY) + 1, 0);
    m.Yp.assign(static_cast<std::size_t>(m.NY) + 1, 0);
    plotter::pixel(g, m, l);
    plotter::ecran(g, m.NN, l);
    lv.NIZ = static_cast<int>(std::size(kLevels));
    std::copy(std::begin(kLevels), std::end(kLevels), lv.TIZ.begin());
    for (const auto& set : m.T) Tmax = std::max(Tmax, *std::max_element(set.begin() + 1, set.end()));
  }
};

void BM_PlotterFrame(benchmark::State& state) {
  Scene scene;
  int step = 0;
  for (auto _ : state) {
    step = step % (kSets - 1) + 1;
    scene.g.setactivepage(step % 2);
    plotter::draw_field(scene.g, scene.l, scene.m, scene.c, scene.lv, scene.m.T[step], scene.c.C,
                        scene.c.pattern);
    scene.g.setvisualpage(step % 2);
    benchmark::DoNotOptimize(scene.g.page(step % 2).pixels.data());
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()));
}

// dinamic through value sets 1..99, step numbers and key tests included.
void BM_PlotterAnimation(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) plotter::dinamic(scene.session, scene.l, scene.m, scene.c, scene.lv, scene.Tmax);
  state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * (kSets - 1),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The keys of a whole run: Enter on the mesh, the eight levels and an empty
// line, then Enter on every later prompt.
std::string level_keys() {
  std::string keys = "\\r";
  char text[16];
  for (float level : kLevels) {
    std::snprintf(text, sizeof text, "%g\\r", static_cast<double>(level));
    keys += text;
  }
  return keys + "\\r";
}

void BM_PlotterScriptedRun(benchmark::State& state) {
  const fs::path dir = bench::scratch_directory();
  std::ofstream(dir / "wave.izo", std::ios::binary) << wave_plot_file();
  const std::vector<std::string> args = {"--headless", "--keys", level_keys(), "wave.izo"};
  long peak_kbytes = 0;
  for (auto _ : state) {
    const bench::ChildRun run = bench::run_child(PLOTTER_EXE, dir, "/dev/null", args);
    if (run.exit_status != 0) {
      state.SkipWithError("the plotter did not end normally");
      break;
    }
    state.SetIterationTime(run.seconds);
    peak_kbytes = std::max(peak_kbytes, run.peak_kbytes);
  }
  state.counters["peak_MB"] = static_cast<double>(peak_kbytes) / 1024.0;
  fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_PlotterFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotterAnimation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotterScriptedRun)->UseManualTime()->Unit(benchmark::kMillisecond);
