// The legend: one box per band in the column right of the plot area, each
// filled with the band's colour and pattern and labelled with its upper
// bound.
#include <cstdio>

#include "plotter/model.h"
#include "plotter/zap.h"

namespace plotter {

namespace {

std::string bound_label(float bound) {
  char text[32];
  std::snprintf(text, sizeof text, " <%10.3e", static_cast<double>(bound));
  return text;
}

}  // namespace

void zap(gfx::Graphics& g, const Levels& lv, float Tmax, const std::array<int, 9>& C,
         const std::array<int, 9>& pattern, int X_2, int Y_1) {
  const int dx = g.getmaxx() / 25, dy = g.getmaxy() / 25;
  const int x = X_2 + 3;
  g.settextstyle(0, 0, 1);
  for (int i = 0; i <= lv.NIZ; ++i) {
    const float bound = i < lv.NIZ ? lv.TIZ[i] : Tmax;
    const int y = Y_1 + dy + 2 * i * dy;
    g.setcolor(C[i]);
    g.rectangle(x, y, x + dx, y + dy);
    g.setfillstyle(pattern[i], C[i]);
    g.floodfill(x + 1, y + 1, C[i]);
    g.outtextxy(x + dx, y + dy / 3, bound_label(bound));
  }
}

}  // namespace plotter
