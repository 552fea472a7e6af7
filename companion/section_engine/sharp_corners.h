// The sharp re-entrant corners of a section bounded by straight edges (a
// mesh's or a deck's boundary), where the boundary turns into the material
// by more than a given angle. A curve drawn as a polyline turns a little at
// every node; a corner of the section itself turns by much more.
#pragma once
#include <vector>

#include "companion/section_engine/section_check.h"

namespace companion::section_engine {

// Where a mesh's boundary counts as a sharp corner: a turn of more than
// 30 degrees (an interior angle above 210 degrees).
inline constexpr double kSharpTurnDeg = 30.0;

// The corners where each loop (outer loops counter-clockwise, holes
// clockwise, as boundary_section gives them) turns to the right by more than
// min_turn_deg, named as the geometry check names them.
std::vector<ReentrantCorner> sharp_polygon_corners(const Section& section, double min_turn_deg = kSharpTurnDeg);

// The fillet radius to advise at a sharp corner of a mesh's boundary: a
// sixteenth of the section's size (half the eighth of it beyond which the
// geometry check seeks no thinner wall; a mesh's boundary, a polyline
// through its nodes, has no walls the check could measure).
double advised_fillet_radius(const Section& section);

}  // namespace companion::section_engine
