// The walk over the links of the mesh: node i from 1 to NY-1, its links at
// positions s(i) .. s(i) + Nlin[i] - 1, where s(i) = Nlin[1] + ... + Nlin[i-1].
#pragma once
#include "plotter/gfx.h"
#include "plotter/model.h"

namespace plotter {

// Calls visit(i, p) for every link, p being its position in MS.
template <typename Visit>
void for_each_link(const Model& m, Visit visit) {
  int p = 0;
  for (int i = 1; i <= m.NY - 1; ++i)
    for (int k = 0; k < m.Nlin[i]; ++k, ++p) visit(i, p);
}

// Draws, in the current colour, every link for which keep(p) holds.
template <typename Keep>
void draw_links(gfx::Graphics& g, const Model& m, Keep keep) {
  for_each_link(m, [&](int i, int p) {
    if (!keep(p)) return;
    const int n = m.MS[0][p];
    g.line(m.Xp[i], m.Yp[i], m.Xp[n], m.Yp[n]);
  });
}

}  // namespace plotter
