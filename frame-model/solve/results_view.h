// A solved load set in the shape of `frame-model results`: the model's
// names and units as its map carries them, and the set's displacements,
// end forces, reactions and equilibrium as its results, so that the same
// tables, text and files describe both.
#pragma once
#include "frame-model/results/frame_results.h"
#include "frame-model/solve/solved_model.h"

namespace frame_model {

// Σ loads + Σ reactions within this share of the largest load (a moment as
// M / size) is equilibrium for the double-precision engine.
inline constexpr double ENGINE_EQUILIBRIUM = 1e-9;

// Joints in model order, each component held or sprung marked 0 (its
// reaction shown) and the others 1; members in model order.
ResultMap result_map_of(const Model& model, const std::string& model_path);

// Indicator 0 (the engine refuses what it cannot solve).
FrameResults frame_results_of(const engine::LoadSetResult& set);

}  // namespace frame_model
