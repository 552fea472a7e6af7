// Raster operations on a plain framebuffer, in absolute pixel coordinates of
// the image and clipped to a rectangle. Graphics maps viewport-relative
// coordinates onto these; tests run them on tiny images.
#pragma once
#include <cstdint>
#include <string_view>

#include "plotter/gfx.h"

namespace gfx {

// Inclusive pixel rectangle.
struct Rect {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool contains(std::int64_t x, std::int64_t y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};

Rect image_rect(const Image& image);
Rect intersect(const Rect& a, const Rect& b);

void plot(Image& image, const Rect& clip, std::int64_t x, std::int64_t y, int colour);
// Bresenham line with both end points drawn; only pixels inside clip are set.
void draw_line(Image& image, const Rect& clip, std::int64_t x1, std::int64_t y1, std::int64_t x2,
               std::int64_t y2, int colour);
void fill_rect(Image& image, const Rect& area, int colour);
// 4-connected fill from the seed over every pixel not of the border colour,
// inside clip; pattern bit set paints colour, bit clear paints 0.
void flood_fill(Image& image, const Rect& clip, int x, int y, int border, int pattern, int colour);
// Text with its top-left corner at (x, y), 8 * size pixels per character.
void draw_text(Image& image, const Rect& clip, std::int64_t x, std::int64_t y, std::string_view text,
               int size, int colour);

}  // namespace gfx
