// The results for scripts, as one JSON document whose keys are a contract:
//   {"indicator": IER, "joints": {NAME: {"u": [ux, uy, uz, rx, ry, rz]}},
//    "reactions": {NAME: [Fx, Fy, Fz, Mx, My, Mz]},
//    "equilibrium": {"force": [3], "moment": [3], "relative": r},
//    "members": {NAME: {"start": [N, Vy, Vz, T, My, Mz], "end": [...]}}}
// plus "case", "units" and "deck_sha256", the SHA-256 of the deck solved
// (from its map), which every file of one results run carries. Global axes
// for joints and reactions, member axes for member forces, the model's units.
#pragma once
#include <string>

#include "frame-model/results/frame_results.h"

namespace frame_model {

std::string results_json(const ResultMap& map, const FrameResults& results);

}  // namespace frame_model
