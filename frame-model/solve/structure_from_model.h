// The frame model of a model file as the engine's structure: names, joints,
// members with their section's and material's constants, density and rigid
// end offsets, supports with their springs, load cases with every kind of
// load, and the combinations, one for one.
#pragma once
#include "companion/frame_engine/structure.h"
#include "frame-model/model/model.h"

namespace companion::frame_engine {

Structure structure_from_model(const frame_model::Model& model);

}  // namespace companion::frame_engine
