// The section's picture as a picture value, rendered by the canvas adapter.
#pragma once
#include "companion/canvas/picture.h"
#include "section-props/picture_layout.h"

namespace section_props {

// The marks of the layout, in drawing order, on a page of 1.5 pixels per
// point for PNG, the colour field at 2 pixels per point.
companion::Picture section_picture(const PictureLayout& layout);

}  // namespace section_props
