// The colour field of a picture as pixels: each triangle filled with the
// colour of the linearly interpolated nodal value, transparent outside the
// section. A plain framebuffer {pixels, width, height}; drawing it on a page
// is the canvas's business.
#pragma once
#include <cstdint>
#include <vector>

#include "section-results/picture_layout.h"

namespace section_results {

struct Raster {
  int width = 0, height = 0;
  double pixels_per_point = 1;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row after row from the top
};

// Covers the layout's drawing area at `pixels_per_point`.
Raster render_colour_field(const PictureLayout& layout, double pixels_per_point);

}  // namespace section_results
