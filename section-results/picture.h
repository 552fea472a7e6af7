// The stress picture of a run: the resultant shear stress as a colour map
// with its colour bar, the stress-function isolines with their values, the
// outer contour, the node of the largest stress, axes in millimetres and a
// title line with the key figures. A picture value, rendered by the canvas
// adapter.
#pragma once
#include "companion/canvas/picture.h"
#include "section-results/picture_layout.h"

namespace section_results {

// The marks of the layout, in drawing order, on a page of 1.5 pixels per
// point for PNG with the colour field at 2 pixels per point.
companion::Picture stress_picture(const PictureLayout& layout);

}  // namespace section_results
