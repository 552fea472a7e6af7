#include "companion/canvas/colour_field.h"

#include <algorithm>
#include <cmath>

#include "companion/canvas/colour_map.h"

namespace companion {
namespace {

std::uint32_t argb(const Rgb& c) {
  auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return 0xff000000u | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

}  // namespace

double scale_position(const ColourField& l, double v) {
  const double range = l.max - l.min;
  const double t = std::clamp(range > 0 ? (v - l.min) / range : 0.0, 0.0, 1.0);
  if (l.bands <= 0) return t;
  // Band k covers k / n <= t < (k + 1) / n; the top value belongs to the last.
  const double k = std::min(std::floor(t * l.bands), l.bands - 1.0);
  return (k + 0.5) / l.bands;
}

Raster render_colour_field(const ColourField& l, double pixels_per_point) {
  Raster r;
  r.width = static_cast<int>(std::ceil((l.plot.x1 - l.plot.x0) * pixels_per_point));
  r.height = static_cast<int>(std::ceil((l.plot.y1 - l.plot.y0) * pixels_per_point));
  r.pixels.assign(static_cast<std::size_t>(r.width) * r.height, 0);
  // Pixel (i, j) has its centre at page point plot.x0 + (i + 0.5) / ppp.
  auto px = [&](const PagePoint& p) {
    return PagePoint{(p.x - l.plot.x0) * pixels_per_point - 0.5, (p.y - l.plot.y0) * pixels_per_point - 0.5};
  };
  for (const std::array<int, 3>& t : l.triangles) {
    const PagePoint a = px(l.nodes[t[0]]), b = px(l.nodes[t[1]]), c = px(l.nodes[t[2]]);
    const double det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (!(std::abs(det) > 0) || !std::isfinite(det)) continue;
    const double va = l.values[t[0]], vb = l.values[t[1]], vc = l.values[t[2]];
    // The pixels of the bounding box, clipped to the raster before they
    // become integers.
    const double x0 = std::max(0.0, std::floor(std::min({a.x, b.x, c.x})));
    const double x1 = std::min(r.width - 1.0, std::ceil(std::max({a.x, b.x, c.x})));
    const double y0 = std::max(0.0, std::floor(std::min({a.y, b.y, c.y})));
    const double y1 = std::min(r.height - 1.0, std::ceil(std::max({a.y, b.y, c.y})));
    if (!(x0 <= x1 && y0 <= y1)) continue;
    const int i0 = static_cast<int>(x0), i1 = static_cast<int>(x1);
    const int j0 = static_cast<int>(y0), j1 = static_cast<int>(y1);
    // Barycentric coordinates: s of b, u of c; inside when s, u, 1-s-u >= 0
    // (a small tolerance closes the seams between triangles).
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) {
        const double s = ((i - a.x) * (c.y - a.y) - (c.x - a.x) * (j - a.y)) / det;
        const double u = ((b.x - a.x) * (j - a.y) - (i - a.x) * (b.y - a.y)) / det;
        constexpr double tol = -1e-3;
        if (s < tol || u < tol || 1 - s - u < tol) continue;
        const double v = va + s * (vb - va) + u * (vc - va);
        r.pixels[static_cast<std::size_t>(j) * r.width + i] = argb(viridis(scale_position(l, v)));
      }
  }
  return r;
}

}  // namespace companion
