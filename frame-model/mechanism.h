// The mechanism test: a rank-revealing factorisation of the assembled
// stiffness, in double precision (the one place that speaks to the linear
// algebra library).
#pragma once
#include <optional>

#include "frame-model/rod_stiffness.h"

namespace frame_model {

// Null when K is of full rank. Otherwise the unknown (1 .. n) that moves most
// in a free motion of the structure: K is scaled to a unit diagonal first, so
// translations and rotations compare by their share of the motion's energy
// norm; an unknown without any stiffness is returned at once.
std::optional<int> free_unknown(const DenseMatrix& K);

}  // namespace frame_model
