// A field over triangles as pixels: each triangle filled with the colour
// (viridis) of the linearly interpolated nodal value, or of its band,
// transparent outside.
// A plain framebuffer {pixels, width, height}; drawing it on a page is the
// canvas's business.
#pragma once
#include <array>
#include <vector>

#include "companion/canvas/picture.h"

namespace companion {

struct ColourField {
  Box plot;                                  // the page area the raster covers
  std::vector<PagePoint> nodes;              // on the page
  std::vector<std::array<int, 3>> triangles;
  std::vector<double> values;                // per node
  double min = 0, max = 0;                   // the scale's ends
  int bands = 0;  // when above 0: that many even bands, each one colour (its middle's)
};

// The smallest box of whole pixels at `pixels_per_point` that covers the
// plot: drawn there, a raster's pixels fall on the page's own pixels.
Box pixel_cover(const Box& plot, double pixels_per_point);

// Covers pixel_cover(field.plot, pixels_per_point).
Raster render_colour_field(const ColourField& field, double pixels_per_point);

// The scale's position 0..1 of a value, in its band's middle when banded.
double scale_position(const ColourField& field, double value);

}  // namespace companion
