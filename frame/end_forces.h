// The end forces of one rod in its local axes, from the solved displacements.
#pragma once
#include <array>

#include "frame/model.h"

namespace frame {

// FLOC(1..12) of rod L: the rod matrix times its end displacements (taken
// from PVEC through the code numbers, 0 where a code number is 0), each of
// the four triples then turned into local axes by the direction cosines.
// Positions 1-6 belong to the start end, 7-12 to the other: force along x',
// y', z', moment about x', y', z'. Every code number must lie in 0..NEQ.
std::array<float, 12> ROD_END_FORCES(const FrameModel& model, int L);

}  // namespace frame
