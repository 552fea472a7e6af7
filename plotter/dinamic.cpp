// The animation through value sets 1 to NN-1, double-buffered: each step is
// drawn on the page not shown, then that page is shown.
#include <string>

#include "plotter/dinamic.h"
#include "plotter/field_screen.h"
#include "plotter/model.h"
#include "plotter/print.h"
#include "plotter/session.h"

namespace plotter {

namespace {

// The page drawn on showed the number of two steps before: erase it, then
// write the new one.
void write_step_number(gfx::Graphics& g, const Layout& l, int step) {
  g.settextstyle(0, 0, 2);
  g.setcolor(0);
  g.outtextxy(l.XStep, l.YStep, std::to_string(step - 2));
  g.setcolor(15);
  g.outtextxy(l.XStep, l.YStep, std::to_string(step));
}

// A key waiting between steps: 'P' prints the step on display (value set
// step-1, on the page shown); any other key is dropped. The page of the new
// step is made active again, so that after the last step the page shown is
// the one drawn on.
void answer_waiting_key(Session& s, const Layout& l, const Model& m, const Colours& c, const Levels& lv,
                        float Tmax, int step) {
  gfx::Graphics& g = s.g;
  if (!g.kbhit()) return;
  if (!is_print_key(g.getch())) return;
  const int drawn = g.activepage();
  g.setactivepage(g.visualpage());
  print(s, l, m, c, lv, Tmax, step - 1);
  g.setactivepage(drawn);
}

}  // namespace

void dinamic(Session& s, Layout& l, const Model& m, const Colours& c, const Levels& lv, float Tmax) {
  gfx::Graphics& g = s.g;
  for (int i = 1; i <= m.NN - 1; ++i) {
    g.setactivepage(i % 2);
    write_step_number(g, l, i);
    draw_field(g, l, m, c, lv, m.T[i], c.C, c.pattern);
    answer_waiting_key(s, l, m, c, lv, Tmax, i);
    g.setvisualpage(i % 2);
    s.frame_shown();
  }
}

}  // namespace plotter
