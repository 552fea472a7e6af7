// Envelopes: the least and greatest of every joint displacement and member
// end force over a list of solved load sets, and which set gives each.
#pragma once
#include <vector>

#include "companion/frame_engine/results.h"

namespace companion::frame_engine {

Envelopes envelopes_of(const std::vector<LoadSetResult>& sets, bool over_combinations);

}  // namespace companion::frame_engine
