// A solved load set in the shape of `frame-model results`: the model's
// names and units as its map carries them, and the set's displacements,
// end forces, reactions and equilibrium as its results, so that the same
// tables, text and files describe both.
#pragma once
#include "frame-model/results/frame_results.h"
#include "frame-model/solve/solved_model.h"

namespace frame_model {

// Σ loads + Σ reactions within this share of the largest load (a moment as
// M / size) is equilibrium for the double-precision engine: 1E-10, and
// 1E-12 more for every joint and member, whose end forces and loads each
// add their rounding to the sums (a model of 100 000 members balances to
// some 1E-8 of its largest single load, 1E-13 of the whole).
double equilibrium_tolerance(const Model& model);

// Joints in model order, each component held or sprung marked 0 (its
// reaction shown) and the others 1; members in model order.
ResultMap result_map_of(const Model& model, const std::string& model_path);

// The largest axial stiffness E A / L of a member: with the largest joint
// translation u, 1E-13 E A u / L is the force that rounding leaves where
// no force is (a settlement that moves a determinate structure without
// straining it), below which a sum counts as zero.
double stiffest_member(const Model& model);

// Indicator 0 (the engine refuses what it cannot solve); in equilibrium
// within `tolerance` of the largest load, or below the rounding floor.
FrameResults frame_results_of(const engine::LoadSetResult& set, double tolerance, double stiffest);

}  // namespace frame_model
