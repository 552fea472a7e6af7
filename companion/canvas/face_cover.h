// Whether a page box covers any of a section's face drawn as triangles with
// their outline: for labels that must stay off the face.
#pragma once
#include <array>
#include <vector>

#include "companion/canvas/picture.h"

namespace companion {

// True when an outline segment passes through the box, or the box's centre
// lies in a triangle (a box wholly inside the face). A box holding a whole
// hole or wall has its outline inside it, so the first test finds it.
bool covers_face(const std::vector<PagePoint>& nodes, const std::vector<std::array<int, 3>>& triangles,
                 const std::vector<Segment>& outline, const Box& box);

}  // namespace companion
