// The plot file reader on arbitrary bytes; a file it accepts goes on to the
// link matrix (matr_sw), the screen mapping (pixel) and the mesh lines,
// which index the node arrays with what the file gave.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "plotter/gfx.h"
#include "plotter/kontur.h"
#include "plotter/matr_sw.h"
#include "plotter/model.h"
#include "plotter/pixel.h"
#include "plotter/readplot.h"
#include "plotter/setka.h"

namespace {

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// The layout of the mesh screen.
plotter::Layout mesh_layout(const gfx::Graphics& g) {
  plotter::Layout l;
  l.X_2 = static_cast<int>(g.getmaxx() * 0.8);
  l.X_3 = g.getmaxx();
  l.Y_2 = static_cast<int>(g.getmaxy() * 0.9);
  return l;
}

void map_and_draw(plotter::Model& m) {
  static const auto backend = gfx::make_headless_backend("");
  static gfx::Graphics g(*backend);
  static const bool started = (g.initgraph(0, 1, " "), g.graphresult() == 0);
  require(started, "the headless graphics did not start");
  g.setgraphmode(1);
  const plotter::Layout l = mesh_layout(g);
  m.Xp.assign(static_cast<std::size_t>(m.NY) + 1, 0);
  m.Yp.assign(static_cast<std::size_t>(m.NY) + 1, 0);
  plotter::pixel(g, m, l);
  plotter::kontur(g, m, 15);
  plotter::setka(g, m, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  plotter::Model m;
  std::string message;
  if (!plotter::read_plot_file(in, m, message)) {
    require(!message.empty() && message[0] == '\n', "a refusal without its message");
    return 0;
  }
  int crowded = 0;
  if (!plotter::matr_sw(m, crowded)) {
    require(crowded >= 1 && crowded < m.NY, "a crowded node outside the mesh");
    return 0;
  }
  map_and_draw(m);
  return 0;
}
