// Assembly of the stress-function problem in the band store: the
// half-bandwidth, the global matrix GK and load vector PHI, and the zero
// condition on the outer contour.
#pragma once
#include <cstdint>

#include "torsion/model.h"
#include "torsion/tri_coef.h"

namespace torsion {

// The largest difference of two node numbers within one triangle, at least 1.
std::int32_t HALF_BANDWIDTH(const TorsionModel& model);

// GK(1..MM) = sum of the element matrices (each pair I <= J of node numbers
// added once), PHI(1..NNODE) = sum of the element loads |A| 2 G theta / 3.
// GK and PHI are 0-based arrays: GK[0] is the coefficient at position 1.
void ASSEMBLE_TRI(const TorsionModel& model, std::int32_t JH, std::int32_t MM, float* GK, float* PHI,
                  const ElementCheck& check);

// For every contour node n in list order: K(n,n) *= kContourFactor, PHI(n) = 0.
void CONTOUR_BC(const TorsionModel& model, std::int32_t JH, float* GK, float* PHI);

}  // namespace torsion
