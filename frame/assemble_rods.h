// The global stiffness matrix in the band store, assembled rod by rod.
#pragma once
#include <cstdint>

#include "frame/model.h"

namespace frame {

// GK(1..MM) = sum over rods of K(a, b) added at BAND_POS(IND(a), IND(b)) for
// every pair of code positions with non-zero code numbers IND(a) <= IND(b).
// Every code number must lie in 0..NEQ and MM must fit GK.
void ASSEMBLE_RODS(FrameModel& model, std::int32_t JH, std::int32_t MM);

}  // namespace frame
