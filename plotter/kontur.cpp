// The contour: every boundary edge (a link with one owner element).
#include "plotter/links.h"

namespace plotter {

void kontur(gfx::Graphics& g, const Model& m, int CG) {
  g.setcolor(CG);
  draw_links(g, m, [&](int p) { return m.MS[2][p] == 0; });
}

}  // namespace plotter
