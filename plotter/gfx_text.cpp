// Bitmap text: each glyph pixel becomes a size x size block.
#include "plotter/gfx_raster.h"

namespace gfx {

namespace {

// draw_text steps x by 8 * size per character, and draw_glyph turns each set font bit into a block
// of plot calls; plot does the clipping, so a partly visible letter is cut pixel by pixel.
void draw_glyph(Image& image, const Rect& clip, std::int64_t x, std::int64_t y, unsigned char c, int size,
                int colour) {
  for (int row = 0; row < 8; ++row) {
    const std::uint8_t bits = font_row(c, row);
    for (int col = 0; col < 8; ++col) {
      if (!((bits >> (7 - col)) & 1)) continue;
      // At size 2, column 3 of a glyph at x = 10 starts at 16.
      const std::int64_t left = x + col * size, top = y + row * size;
      for (int dy = 0; dy < size; ++dy)
        for (int dx = 0; dx < size; ++dx) plot(image, clip, left + dx, top + dy, colour);
    }
  }
}

}  // namespace

void draw_text(Image& image, const Rect& clip, std::int64_t x, std::int64_t y, std::string_view text,
               int size, int colour) {
  const std::int64_t advance = 8 * size;
  for (const char c : text) {
    draw_glyph(image, clip, x, y, static_cast<unsigned char>(c), size, colour);
    x += advance;
  }
}

}  // namespace gfx
