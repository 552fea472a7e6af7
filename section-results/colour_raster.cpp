/*
 * Hands the shared renderer the same triangles, values, colour range and bands for the plot and
 * for an inset, so a colour means the same stress in both; only the box and the node positions
 * differ.
 */
#include "section-results/colour_raster.h"

#include "companion/canvas/colour_field.h"

namespace section_results {

Raster render_colour_field(const PictureLayout& l, double pixels_per_point) {
  return companion::render_colour_field(
      {l.plot, l.nodes, l.triangles, l.colour_value, l.colour_min, l.colour_max, l.bands}, pixels_per_point);
}

Raster render_inset_field(const PictureLayout& l, const Inset& inset, double pixels_per_point) {
  return companion::render_colour_field(
      {inset.box, inset.nodes, l.triangles, l.colour_value, l.colour_min, l.colour_max, l.bands}, pixels_per_point);
}

}  // namespace section_results
