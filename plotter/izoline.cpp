// The isoline of one level on one value set, drawn in the current colour.
#include <vector>

#include "plotter/izoline.h"
#include "plotter/links.h"
#include "plotter/model.h"

namespace plotter {

namespace {

// A link is crossed when exactly one end lies strictly above the level; a
// node exactly at the level counts as below.
bool crossed(float Ti, float Tn, float level) {
  return (Ti <= level && level < Tn) || (Tn <= level && level < Ti);
}

struct Crossings {
  std::vector<int> Xt, Yt, mk;  // screen point and link position of each
};

int count_crossed(const Model& m, float level, const std::vector<float>& T) {
  int count = 0;
  for_each_link(m, [&](int i, int p) {
    if (crossed(T[i], T[m.MS[0][p]], level)) ++count;
  });
  return count;
}

// Crossing points interpolated from the lower-numbered end of each link:
// XY = (v - T[i]) / (T[n] - T[i]), point = (P[n] - P[i]) * XY + P[i].
Crossings find_crossings(const Model& m, float level, const std::vector<float>& T, int count) {
  Crossings c;
  c.Xt.reserve(count);
  c.Yt.reserve(count);
  c.mk.reserve(count);
  for_each_link(m, [&](int i, int p) {
    const int n = m.MS[0][p];
    if (!crossed(T[i], T[n], level)) return;
    const float XY = (level - T[i]) / (T[n] - T[i]);
    c.Xt.push_back(static_cast<int>((m.Xp[n] - m.Xp[i]) * XY + m.Xp[i]));
    c.Yt.push_back(static_cast<int>((m.Yp[n] - m.Yp[i]) * XY + m.Yp[i]));
    c.mk.push_back(p);
  });
  return c;
}

// Two crossing points on edges of one element are joined by a segment.
void join_crossings(gfx::Graphics& g, const Model& m, const Crossings& c) {
  const int count = static_cast<int>(c.mk.size());
  for (int a = 0; a <= count - 2; ++a)
    for (int s = 1; s <= 2; ++s) {
      const int e = m.MS[s][c.mk[a]];
      if (e == 0) continue;
      for (int b = a + 1; b < count; ++b)
        for (int t = 1; t <= 2; ++t)
          if (m.MS[t][c.mk[b]] == e) g.line(c.Xt[a], c.Yt[a], c.Xt[b], c.Yt[b]);
    }
}

}  // namespace

void izoline(gfx::Graphics& g, const Model& m, float level, const std::vector<float>& T) {
  const int count = count_crossed(m, level, T);
  if (count == 0) return;
  join_crossings(g, m, find_crossings(m, level, T, count));
}

}  // namespace plotter
