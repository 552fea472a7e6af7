// The shapes' geometry as the section engine's: an outline is a loop of the
// same edges (a line, a circle arc or an ellipse arc from each `from` to the
// next), and a shape is one region, its outline with its holes.
#pragma once
#include "companion/section_engine/geometry.h"
#include "companion/shapes/outline.h"

namespace companion {

section_engine::Loop engine_loop(const Outline& outline);

section_engine::Section engine_section(const SectionGeometry& geometry);

}  // namespace companion
