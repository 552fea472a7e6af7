// The inner mesh lines: every link with two owner elements.
#include "plotter/setka.h"
#include "plotter/links.h"

namespace plotter {

void setka(gfx::Graphics& g, const Model& m, int CS) {
  g.setcolor(CS);
  draw_links(g, m, [&](int p) { return m.MS[2][p] != 0; });
}

}  // namespace plotter
