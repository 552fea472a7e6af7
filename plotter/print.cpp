// The print views: the present picture in white lines and white fill
// patterns without the frame lines, shown until a key is pressed.
#include "plotter/print.h"
#include "plotter/ecran.h"
#include "plotter/field_screen.h"
#include "plotter/kontur.h"
#include "plotter/model.h"
#include "plotter/session.h"
#include "plotter/setka.h"
#include "plotter/zap.h"

namespace plotter {

namespace {

void draw_frame_lines(gfx::Graphics& g, const Layout& l, int colour) {
  g.setcolor(colour);
  g.rectangle(0, 0, g.getmaxx(), g.getmaxy());
  g.line(l.X_1, l.Y_2, l.X_3, l.Y_2);
  g.line(l.X_2, l.Y_1, l.X_2, l.Y_2);
}

}  // namespace

void print_mesh(Session& s, Layout& l, const Model& m, const Colours& c) {
  gfx::Graphics& g = s.g;
  g.cleardevice();
  setka(g, m, 15);
  kontur(g, m, 15);
  s.wait_key();
  ecran(g, m.NN, l);
  draw_mesh_screen(g, m, c);
}

// The plot area keeps the print style afterwards; only the frame lines and
// the legend get their screen colours back.
void print(Session& s, const Layout& l, const Model& m, const Colours& c, const Levels& lv, float Tmax,
           int set) {
  gfx::Graphics& g = s.g;
  draw_frame_lines(g, l, 0);
  zap(g, lv, Tmax, c.C1, c.pattern1, l.X_2, l.Y_1);
  draw_field(g, l, m, c, lv, m.T[set], c.C1, c.pattern1);
  s.wait_key();
  draw_frame_lines(g, l, 15);
  zap(g, lv, Tmax, c.C, c.pattern, l.X_2, l.Y_1);
}

}  // namespace plotter
