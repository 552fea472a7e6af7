// The canvas adapter: the one place that speaks to cairo. It renders a
// picture value (picture.h) and gives back the bytes of an SVG, PNG or PDF
// file, or the pixels it would put in the PNG; writing files is the staged
// writer's. Every cairo status is checked: a failure is a Refusal.
#pragma once
#include <string>

#include "companion/canvas/image_kind.h"
#include "companion/canvas/picture.h"

namespace companion {

std::string render_picture(const Picture& picture, ImageKind kind);

// The pixels of the PNG rendering, 0xAARRGGBB (opaque without png_alpha).
Raster render_pixels(const Picture& picture);

// Text widths as an image surface sets them (normal weight), for layouts
// that place texts before rendering.
TextMeasure text_measure();

}  // namespace companion
