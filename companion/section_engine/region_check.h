// The checks between the regions of a composite section: regions may touch
// along shared stretches of boundary (their mesh then shares the nodes
// there) but never overlap, never come closer than the thin limit without
// touching, and together form one piece. A refusal names the regions and
// the place, and the error's loop is the outline of the region named first:
//   "region 2 overlaps region 1: their boundaries cross at (50, 12)"
//   "region 2 lies apart from region 1: the section must be one piece"
#pragma once
#include "companion/section_engine/check_helpers.h"
#include "companion/section_engine/section_partition.h"

namespace companion::section_engine {

// `oriented` has its outer loops counter-clockwise and its holes clockwise,
// each region already checked on its own; `partition` is its partition.
// Throws GeometryError.
void check_regions(const Section& oriented, const Partition& partition, const Limits& limits);

}  // namespace companion::section_engine
