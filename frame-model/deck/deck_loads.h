// What the frame solver can take of a model, and a case's member loads as
// its deck carries them. frame knows joint loads and, through their
// fixed-end forces, uniform loads over whole members; it has no point loads
// on members, partial or varying member loads, settlements, support springs
// or rigid end offsets. A member's self-weight (its material's density under
// the case's gravity) is a uniform load over the whole member and goes into
// the deck as one.
#pragma once
#include <string>
#include <vector>

#include "frame-model/model/model.h"

namespace frame_model {

// Refuses (Refusal) the first item of the model that the deck cannot carry,
// "PATH:LINE: item: key: ...", naming the key and pointing to
// "frame-model solve", which takes it.
void check_deck_can_take(const Model& model, const std::string& model_path);

// The case's member loads (uniform over whole members, as checked), then
// the self-weight ρ A g of every member with a density, as a global load.
std::vector<MemberLoad> deck_member_loads(const Model& model, const LoadCase& load_case);

}  // namespace frame_model
