// The solver's indicator IER in words, with the joint and component of the
// unknown it points at.
#pragma once
#include <string>

#include "frame-model/results/result_map.h"

namespace frame_model {

// "joint B uz", "member beam rz at its end" (a hinge's own unknown), or
// "unknown 7" when the map names it nowhere.
std::string unknown_name(const ResultMap& map, int unknown);

enum class Trust { clean, doubtful, meaningless };
Trust indicator_trust(int IER);

// One sentence: clean; significance lost at row k (the unknown named);
// not held against rigid-body motion, with the warning that the numbers are
// meaningless.
std::string indicator_words(const ResultMap& map, int IER);

}  // namespace frame_model
