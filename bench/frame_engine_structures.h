// A family of multi-storey space frames for the frame engine's benchmarks: a
// square plan of `bays` x `bays` bays (6 m), `storeys` storeys (3.5 m), fixed
// column feet, beams both ways at every floor; SI units (N, m). Four cases
// (dead with self-weight, live, wind in X, wind in Y) and five combinations.
#pragma once
#include "companion/frame_engine/structure.h"

namespace bench {

companion::frame_engine::Structure building(int bays, int storeys);

}  // namespace bench
