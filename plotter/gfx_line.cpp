// Pixels, lines and solid rectangles on a framebuffer.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "plotter/gfx_raster.h"

namespace gfx {

Rect image_rect(const Image& image) { return {0, 0, image.width - 1, image.height - 1}; }

Rect intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

void plot(Image& image, const Rect& clip, std::int64_t x, std::int64_t y, int colour) {
  if (clip.contains(x, y) && image_rect(image).contains(x, y))
    image.at(static_cast<int>(x), static_cast<int>(y)) = static_cast<std::uint8_t>(colour & 15);
}

namespace {

// Step i of a line whose major axis advances by n steps while the minor
// axis advances by m: the minor offset is round(i * m / n), halves up,
// so both end points are hit exactly.
std::int64_t minor_offset(std::int64_t i, std::int64_t m, std::int64_t n) {
  const __int128 twice = static_cast<__int128>(2) * i * m + n;
  return static_cast<std::int64_t>(twice / (static_cast<__int128>(2) * n));
}

// The steps i in [0, n] whose major coordinate start + i lies in [lo, hi].
void visible_steps(std::int64_t start, std::int64_t lo, std::int64_t hi, std::int64_t n, std::int64_t& first,
                   std::int64_t& last) {
  first = std::max<std::int64_t>(lo - start, 0);
  last = std::min(hi - start, n);
}

}  // namespace

void draw_line(Image& image, const Rect& clip, std::int64_t x1, std::int64_t y1, std::int64_t x2,
               std::int64_t y2, int colour) {
  const Rect area = intersect(clip, image_rect(image));
  const bool x_major = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  // Always walk from the end with the smaller major coordinate, so a line
  // and its reverse cover the same pixels (drawing it again in colour 0
  // erases it).
  if (x_major ? x1 > x2 : y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const std::int64_t dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
  const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  if (dx == 0 && dy == 0) {
    plot(image, area, x1, y1, colour);
    return;
  }
  std::int64_t first = 0, last = 0;
  if (x_major) {
    visible_steps(x1, area.left, area.right, dx, first, last);
    for (std::int64_t i = first; i <= last; ++i)
      plot(image, area, x1 + i, y1 + sy * minor_offset(i, dy, dx), colour);
  } else {
    visible_steps(y1, area.top, area.bottom, dy, first, last);
    for (std::int64_t i = first; i <= last; ++i)
      plot(image, area, x1 + sx * minor_offset(i, dx, dy), y1 + i, colour);
  }
}

void fill_rect(Image& image, const Rect& area, int colour) {
  const Rect r = intersect(area, image_rect(image));
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) image.at(x, y) = static_cast<std::uint8_t>(colour & 15);
}

}  // namespace gfx
