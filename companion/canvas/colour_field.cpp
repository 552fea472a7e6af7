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

// The pixel colour of a value: the band's colour when banded, else the
// scale's colour at the position rounded to one of 4096 even steps (a step
// moves a channel by less than a fifth of a level: the steepest tenth of the
// scale changes a channel by 0x7a to 0xbd, 67 levels, and
// 67 * 10 / 4095 = 0.16).
class ColourTable {
 public:
  // A band's colour is its middle's; step k's is the scale's at k / 4095.
  explicit ColourTable(const ColourField& field) : field_(field) {
    const bool banded = field.bands > 0;
    for (int k = 0; k < (banded ? field.bands : kSteps + 1); ++k)
      colours_.push_back(argb(viridis((k + (banded ? 0.5 : 0.0)) / top_)));
  }

  // The steps (or bands) from the scale's start to the value: n (v - min) /
  // (max - min) for n of them.
  std::uint32_t operator()(double value) const {
    const double q = (value - field_.min) * per_unit_;
    const double x = std::isnan(q) ? 0.0 : std::clamp(q, 0.0, top_);
    if (field_.bands <= 0) return colours_[static_cast<std::size_t>(x + 0.5)];
    // Band k covers k <= x < k + 1; the top value belongs to the last.
    return colours_[static_cast<std::size_t>(std::min(std::floor(x), top_ - 1.0))];
  }

 private:
  static constexpr int kSteps = 4095;
  const ColourField& field_;
  std::vector<std::uint32_t> colours_;
  double top_ = field_.bands > 0 ? field_.bands : kSteps;
  double per_unit_ = field_.max - field_.min > 0 ? top_ / (field_.max - field_.min) : 0.0;
};

}  // namespace

double scale_position(const ColourField& l, double v) {
  const double range = l.max - l.min;
  const double t = std::clamp(range > 0 ? (v - l.min) / range : 0.0, 0.0, 1.0);
  if (l.bands <= 0) return t;
  // Band k covers k / n <= t < (k + 1) / n; the top value belongs to the last.
  const double k = std::min(std::floor(t * l.bands), l.bands - 1.0);
  return (k + 0.5) / l.bands;
}

Box pixel_cover(const Box& plot, double pixels_per_point) {
  const double ppp = pixels_per_point;
  return {std::floor(plot.x0 * ppp) / ppp, std::floor(plot.y0 * ppp) / ppp, std::ceil(plot.x1 * ppp) / ppp,
          std::ceil(plot.y1 * ppp) / ppp};
}

Raster render_colour_field(const ColourField& l, double pixels_per_point) {
  const Box cover = pixel_cover(l.plot, pixels_per_point);
  Raster r;
  r.width = static_cast<int>(std::lround((cover.x1 - cover.x0) * pixels_per_point));
  r.height = static_cast<int>(std::lround((cover.y1 - cover.y0) * pixels_per_point));
  r.pixels.assign(static_cast<std::size_t>(r.width) * r.height, 0);
  const ColourTable colours(l);
  // Pixel (i, j) has its centre at page point cover.x0 + (i + 0.5) / ppp.
  auto px = [&](const PagePoint& p) {
    return PagePoint{(p.x - cover.x0) * pixels_per_point - 0.5, (p.y - cover.y0) * pixels_per_point - 0.5};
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
    // Barycentric coordinates of pixel (i, j): s of b, u of c, each linear
    // in i, s = ((i - a.x) (c.y - a.y) - (c.x - a.x) (j - a.y)) / det and
    // u = ((b.x - a.x) (j - a.y) - (i - a.x) (b.y - a.y)) / det; inside when
    // s, u, 1-s-u >= 0 (a small tolerance closes the seams between triangles).
    const double ds = (c.y - a.y) / det, du = -(b.y - a.y) / det;
    for (int j = j0; j <= j1; ++j) {
      const double s0 = ((i0 - a.x) * (c.y - a.y) - (c.x - a.x) * (j - a.y)) / det;
      const double u0 = ((b.x - a.x) * (j - a.y) - (i0 - a.x) * (b.y - a.y)) / det;
      std::uint32_t* row = &r.pixels[static_cast<std::size_t>(j) * r.width];
      for (int i = i0; i <= i1; ++i) {
        const double s = s0 + (i - i0) * ds, u = u0 + (i - i0) * du;
        constexpr double tol = -1e-3;
        if (s < tol || u < tol || 1 - s - u < tol) continue;
        row[i] = colours(va + s * (vb - va) + u * (vc - va));
      }
    }
  }
  return r;
}

}  // namespace companion
