// The stiffness matrix of one rod in global axes, K = T' k T, one
// coefficient at a time.
#pragma once
#include <cstdint>

#include "frame/model.h"

namespace frame {

// The four stiffness terms of a rod, each rounded to single precision:
// EA/l, GJ/l, BY = 12 E Iy / l^3 and BZ = 12 E Iz / l^3.
struct RodTerms {
  float EA_l, GJ_l, BY, BZ;
};
RodTerms rod_terms(const FrameModel& model, int L);

// K(I, J) of rod L, code positions I, J in 1..12 in either order (start end
// translation X, Y, Z, rotation X, Y, Z, then the other end). Evaluated in
// extended precision from the single-precision terms and cosines, rounded to
// single precision.
float ROD_COEF(const FrameModel& model, int I, int J, int L);
// The same from the rod's terms, for the callers that take many
// coefficients of one rod.
float ROD_COEF(const FrameModel& model, const RodTerms& t, int I, int J, int L);

// Packed upper-triangle number of (I, J), I <= J, in a 12 x 12 matrix held
// row by row: 1 for (1,1) .. 78 for (12,12).
std::int32_t rod_packed_pos(int I, int J);

}  // namespace frame
