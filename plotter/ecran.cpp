// The frame of the layout on both pages: the screen border, the prompt row
// line and the legend column line, and the "Step:" label of the animation.
#include "plotter/ecran.h"
#include "plotter/model.h"

namespace plotter {

namespace {

void draw_frame(gfx::Graphics& g, int NN, Layout& l) {
  g.setcolor(15);
  g.rectangle(0, 0, g.getmaxx(), g.getmaxy());
  g.line(l.X_1, l.Y_2, l.X_3, l.Y_2);
  g.line(l.X_2, l.Y_1, l.X_2, l.Y_2);
  if (NN <= 1) return;
  g.setcolor(15);
  g.settextstyle(0, 0, 2);
  g.moveto(l.X_2 + 3, l.Y_2 - g.textheight("T") - 2);
  g.outtext("Step:");
  l.XStep = g.getx();
  l.YStep = g.gety();
}

}  // namespace

void ecran(gfx::Graphics& g, int NN, Layout& l) {
  g.cleardevice();
  for (int page : {1, 0}) {
    g.setactivepage(page);
    draw_frame(g, NN, l);
  }
  if (NN > 1) g.outtextxy(l.XStep, l.YStep, "0");
}

}  // namespace plotter
