// Colour bands between the isolines. Every link is cut by the levels that
// lie strictly between its end values; a seed between two consecutive cuts
// lies in a known band, and an unpainted pixel there starts a flood fill.
#include <algorithm>
#include <utility>

#include "plotter/fcolor.h"
#include "plotter/izocolor.h"
#include "plotter/links.h"
#include "plotter/model.h"

namespace plotter {

namespace {

struct Point {
  int x, y;
};

struct BandPainter {
  gfx::Graphics& g;
  const std::array<int, 9>& C;
  const std::array<int, 9>& pattern;
  int CF, CS, CG;

  // Unpainted pixels (domain or mesh colour) start a fill; a seed on the
  // contour line of a boundary edge tries its neighbours; anything else
  // (painted already, or an isoline of an inner edge) is left alone.
  void paint(int band, Point seed, bool boundary_edge) const {
    const int colour = g.getpixel(seed.x, seed.y);
    g.setfillstyle(pattern[band], C[band]);
    if (colour == CF || colour == CS)
      g.floodfill(seed.x, seed.y, CG);
    else if (colour == CG && boundary_edge)
      fcolor(g, seed.x, seed.y, CF, CS, CG);
  }
};

Point midpoint(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

Point node_point(const Model& m, int node) { return {m.Xp[node], m.Yp[node]}; }

// Seeds the bands along the link from u1 to u2, T[u1] <= T[u2]: one seed
// before each level strictly between the end values, one after the last.
void paint_link(const BandPainter& painter, const Model& m, const std::vector<float>& T, const Levels& lv,
                int u1, int u2, bool boundary_edge) {
  const int levels = std::min(lv.NIZ, static_cast<int>(lv.TIZ.size()));
  int NC = -1, NizL = 0;
  std::array<float, 20> TL{};
  for (int l = 0; l < levels; ++l)
    if (T[u1] < lv.TIZ[l] && lv.TIZ[l] < T[u2]) {
      if (NizL == 0) NC = l;
      TL[NizL++] = lv.TIZ[l];
    }
  if (NizL == 0) return;
  const Point p1 = node_point(m, u1), p2 = node_point(m, u2);
  Point previous = p1;
  for (int q = 0; q < NizL; ++q) {
    // xy = (TL[q] - T[u1]) / (T[u2] - T[u1]); cut = (P2 - P1) * xy + P1
    const float xy = (TL[q] - T[u1]) / (T[u2] - T[u1]);
    const Point cut{static_cast<int>((p2.x - p1.x) * xy + p1.x), static_cast<int>((p2.y - p1.y) * xy + p1.y)};
    painter.paint(NC + q, midpoint(previous, cut), boundary_edge);
    previous = cut;
  }
  painter.paint(NC + NizL, midpoint(previous, p2), boundary_edge);
}

}  // namespace

void izocolor(gfx::Graphics& g, const Model& m, const std::vector<float>& T, const Levels& lv,
              const std::array<int, 9>& C, const std::array<int, 9>& pattern, int CF, int CS, int CG) {
  const BandPainter painter{g, C, pattern, CF, CS, CG};
  for_each_link(m, [&](int i, int p) {
    int u1 = i, u2 = m.MS[0][p];
    if (T[u1] > T[u2]) std::swap(u1, u2);
    paint_link(painter, m, T, lv, u1, u2, m.MS[2][p] == 0);
  });
}

}  // namespace plotter
