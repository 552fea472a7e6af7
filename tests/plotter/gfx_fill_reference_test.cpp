// The span flood fill against a plain pixel-by-pixel 4-connected fill, on
// random line pictures inside clip rectangles whose edges fall anywhere
// within the 64-pixel words of the fill's visited mask.
#include <gtest/gtest.h>

#include <queue>
#include <random>
#include <utility>
#include <vector>

#include "plotter/gfx_raster.h"

namespace {

using gfx::Image;
using gfx::Rect;

// The obvious fill: visit every 4-connected pixel inside the clip that is not
// of the border colour, each once, and paint it by the pattern.
void reference_fill(Image& image, const Rect& clip, int x, int y, int border, int pattern, int colour) {
  // A seed outside the clip or on a border pixel leaves the picture unchanged. The clip test comes
  // first, so at() is not asked for a seed that lies outside it.
  if (!clip.contains(x, y) || image.at(x, y) == border) return;
  std::vector<char> seen(image.pixels.size(), 0);
  std::queue<std::pair<int, int>> todo;
  todo.push({x, y});
  // Pixels are marked when they are queued, not when they are taken out. Two neighbours of one
  // pixel would otherwise both queue it and it would enter the region twice.
  seen[y * image.width + x] = 1;
  std::vector<std::pair<int, int>> region;
  while (!todo.empty()) {
    auto [px, py] = todo.front();
    todo.pop();
    region.push_back({px, py});
    const int step[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : step) {
      const int nx = px + d[0], ny = py + d[1];
      if (!clip.contains(nx, ny) || seen[ny * image.width + nx]) continue;
      if (image.at(nx, ny) == border) continue;
      seen[ny * image.width + nx] = 1;
      todo.push({nx, ny});
    }
  }
  // Painting starts only after the region is complete, so membership rests on the original colours
  // even when the ink has the border colour.
  for (auto [px, py] : region) {
    // The pattern is anchored to the image, not to the clip: pixel (10, 3) takes row 3 and shift 7
    // - 2 = 5, since bit 7 is the leftmost column.
    const bool ink = (gfx::pattern_row(pattern, py % 8) >> (7 - px % 8)) & 1;
    image.at(px, py) = static_cast<std::uint8_t>(ink ? colour : 0);
  }
}

Image random_lines(std::mt19937& rng, int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  // End points may lie up to 20 pixels outside the image, so the pictures also hold lines that are
  // cut at its edge.
  std::uniform_int_distribution<int> xs(-20, width + 20), ys(-20, height + 20), colour(0, 15);
  const Rect all = gfx::image_rect(image);
  for (int k = 0; k < 12; ++k)
    gfx::draw_line(image, all, xs(rng), ys(rng), xs(rng), ys(rng), k % 3 ? 15 : colour(rng));
  return image;
}

TEST(FloodFill, span_fill_paints_exactly_the_pixels_of_a_plain_fill) {
  // The fixed seed makes a failing trial come back on the next run.
  std::mt19937 rng(20261222);
  std::uniform_int_distribution<int> pattern_of(0, gfx::kPatternCount - 1);
  for (int trial = 0; trial < 400; ++trial) {
    // Widths of 1 to 300 run from part of one 64-pixel word to five words.
    const int width = 1 + static_cast<int>(rng() % 300), height = 1 + static_cast<int>(rng() % 60);
    Image picture = random_lines(rng, width, height);
    Rect clip{static_cast<int>(rng() % width), static_cast<int>(rng() % height), 0, 0};
    // The right and bottom edges belong to the clip. With width 100 and left 90 the addition is 0
    // to 9, so right stays within 90 to 99.
    clip.right = clip.left + static_cast<int>(rng() % (width - clip.left));
    clip.bottom = clip.top + static_cast<int>(rng() % (height - clip.top));
    // The seed is inside the clip but may hit a border line, which also covers the fill that
    // paints nothing.
    const int x = clip.left + static_cast<int>(rng() % (clip.right - clip.left + 1));
    const int y = clip.top + static_cast<int>(rng() % (clip.bottom - clip.top + 1));
    const int pattern = pattern_of(rng);
    const int colour = static_cast<int>(rng() % 16);

    // Both fills start from copies of one picture, so comparing whole images also catches a pixel
    // changed outside the region.
    Image expected = picture, actual = picture;
    reference_fill(expected, clip, x, y, 15, pattern, colour);
    gfx::flood_fill(actual, clip, x, y, 15, pattern, colour);
    ASSERT_EQ(actual.pixels, expected.pixels)
        << "trial " << trial << ": " << width << "x" << height << " clip " << clip.left << "," << clip.top
        << "-" << clip.right << "," << clip.bottom << " seed " << x << "," << y << " pattern " << pattern
        << " colour " << colour;
  }
}

}  // namespace
