// An independent double-precision solution of a model, for comparison with
// what the frame solver prints for its deck: six unknowns per joint, the
// member axes formed from the convention directly (roll by Rodrigues'
// rotation), hinges by static condensation of the released end rotations
// (not by extra unknowns), member loads by the consistent loads of the beam
// shape functions, supports by striking out rows and columns, and a dense
// solve.
#pragma once
#include <array>
#include <vector>

#include "frame-model/model/model.h"

namespace reference {

// Displacements of every joint (ux uy uz rx ry rz, global), by joint
// position in the model; held components are 0.
std::vector<std::array<double, 6>> solve(const frame_model::Model& model,
                                         const frame_model::LoadCase& load_case);

// The member axes, rows x', y', z'.
std::array<std::array<double, 3>, 3> axes(const frame_model::Model& model, const frame_model::Member& member);

}  // namespace reference
