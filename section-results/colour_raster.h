// The colour field of a picture as pixels: each triangle filled with the
// colour of the linearly interpolated nodal value (or its band), transparent
// outside the section. A plain framebuffer {pixels, width, height}; drawing
// it on a page is the canvas's business.
#pragma once
#include "companion/canvas/picture.h"
#include "section-results/picture_layout.h"

namespace section_results {

using companion::Raster;

// Covers the pixel_cover of the layout's drawing area at `pixels_per_point`.
Raster render_colour_field(const PictureLayout& layout, double pixels_per_point);

// Covers the inset box's pixel_cover, the section drawn magnified.
Raster render_inset_field(const PictureLayout& layout, const Inset& inset, double pixels_per_point);

}  // namespace section_results
