// Fallback seed for a band whose seed fell on the contour line: the first of
// the three pixels around it in its row that is still unpainted.
#include "plotter/fcolor.h"

namespace plotter {

void fcolor(gfx::Graphics& g, int x, int y, int cf, int cs, int cg) {
  for (int column = x - 1; column <= x + 1; ++column) {
    const int colour = g.getpixel(column, y);
    if (colour == cf || colour == cs) {
      g.floodfill(column, y, cg);
      return;
    }
  }
}

}  // namespace plotter
