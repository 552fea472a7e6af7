// The domain fill: a solid flood fill from the first node that does not lie
// on a contour pixel, bounded by the contour colour.
#include "plotter/fillkont.h"
#include "plotter/model.h"

namespace plotter {

void fillkont(gfx::Graphics& g, const Model& m, int CG, int CF) {
  g.setfillstyle(1, CF);
  for (int i = 1; i <= m.NY; ++i) {
    if (g.getpixel(m.Xp[i], m.Yp[i]) != CG) {
      g.floodfill(m.Xp[i], m.Yp[i], CG);
      return;
    }
  }
}

}  // namespace plotter
