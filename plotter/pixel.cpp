// World-to-screen mapping: one scale for both axes so that the larger
// relative extent fills 95 % of the plot area, the box centred in it, Y
// pointing up, the vertical scale corrected by the pixel aspect ratio.
#include <cmath>
#include <limits>

#include "plotter/model.h"
#include "plotter/pixel.h"

namespace plotter {

namespace {

// Truncation toward zero into a 16-bit int; values beyond the range stick
// at its ends and a value that is not a number gives 0, so a degenerate or
// extreme mesh never converts out of range.
int16 truncate16(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<int16>::min();
  constexpr double hi = std::numeric_limits<int16>::max();
  if (v <= lo) return static_cast<int16>(lo);
  if (v >= hi) return static_cast<int16>(hi);
  return static_cast<int16>(v);
}

struct Box {
  float xmin, xmax, ymin, ymax;
};

Box bounding_box(const Model& m) {
  Box b{m.X[1], m.X[1], m.Y[1], m.Y[1]};
  for (int i = 2; i <= m.NY; ++i) {
    if (m.X[i] < b.xmin) b.xmin = m.X[i];
    if (m.X[i] > b.xmax) b.xmax = m.X[i];
    if (m.Y[i] < b.ymin) b.ymin = m.Y[i];
    if (m.Y[i] > b.ymax) b.ymax = m.Y[i];
  }
  return b;
}

}  // namespace

void pixel(gfx::Graphics& g, Model& m, const Layout& l) {
  const Box b = bounding_box(m);
  int xasp, yasp;
  g.getaspectratio(xasp, yasp);
  const float ymax1 = b.ymax;
  // h = (ymax - ymin) * xasp / yasp
  const float h = (b.ymax - b.ymin) * static_cast<float>(xasp) / static_cast<float>(yasp);
  const float kx = static_cast<float>((l.X_2 - l.X_1) * 0.95 / (b.xmax - b.xmin));
  const float ky = static_cast<float>((l.Y_2 - l.Y_1) * 0.95 / h);
  const float kxy = kx > ky ? ky : kx;
  const int delX = truncate16((static_cast<float>(l.X_1 + l.X_2) - kxy * b.xmax - kxy * b.xmin) / 2.0);
  const int delY = truncate16((static_cast<float>(l.Y_1 + l.Y_2) - kxy * h) / 2.0);
  for (int i = 1; i <= m.NY; ++i) {
    m.Xp[i] = truncate16(m.X[i] * kxy + static_cast<float>(delX));
    m.Yp[i] = truncate16((ymax1 - m.Y[i]) * static_cast<float>(xasp) / static_cast<float>(yasp) * kxy +
                         static_cast<float>(delY));
  }
}

}  // namespace plotter
