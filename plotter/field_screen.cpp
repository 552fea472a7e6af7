/*
 * Composes the plot-area pictures from the contour, fill, mesh and isoline routines. The contour
 * comes first in both, because the domain fill spreads until it meets contour pixels.
 */
#include "plotter/field_screen.h"
#include "plotter/fillkont.h"
#include "plotter/izocolor.h"
#include "plotter/izoline.h"
#include "plotter/kontur.h"
#include "plotter/setka.h"

namespace plotter {

namespace {

void clear_plot_area(gfx::Graphics& g, const Layout& l) {
  // One pixel in from each side, so that clearing spares the frame lines; the full-screen viewport
  // then returns for the drawing that follows.
  g.setviewport(l.X_1 + 1, l.Y_1 + 1, l.X_2 - 1, l.Y_2 - 1, 1);
  g.clearviewport();
  g.setviewport(0, 0, g.getmaxx(), g.getmaxy(), 1);
}

}  // namespace

void draw_mesh_screen(gfx::Graphics& g, const Model& m, const Colours& c) {
  kontur(g, m, c.CG);
  fillkont(g, m, c.CG, c.CF);
  setka(g, m, c.CS);
  kontur(g, m, c.CG);
}

void draw_field(gfx::Graphics& g, const Layout& l, const Model& m, const Colours& c, const Levels& lv,
                const std::vector<float>& T, const std::array<int, 9>& C, const std::array<int, 9>& pattern) {
  clear_plot_area(g, l);
  kontur(g, m, c.CG);
  fillkont(g, m, c.CG, c.CF);
  // izoline is given no colour, so the current one must be set beforehand.
  g.setcolor(c.CG);
  for (int k = 0; k < lv.NIZ; ++k) izoline(g, m, lv.TIZ[k], T);
  izocolor(g, m, T, lv, C, pattern, c.CF, c.CS, c.CG);
}

}  // namespace plotter
