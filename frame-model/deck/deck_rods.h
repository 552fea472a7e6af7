// The rods of the deck as the model defines them, in double precision: exact
// lengths and axes, the deck's code numbers, and no bending or twisting
// stiffness for a member hinged at both ends.
#pragma once
#include <array>
#include <vector>

#include "frame-model/check/rod_stiffness.h"
#include "frame-model/deck/numbering.h"
#include "frame-model/model/axes.h"
#include "frame-model/model/model.h"

namespace frame_model {

// Jt, Iy, Iz as the deck carries them.
std::array<double, 3> deck_section_constants(const Model& model, const Member& member);

std::vector<RodData> exact_rods(const Model& model, const Numbering& numbering,
                                const std::vector<Axes>& axes);

}  // namespace frame_model
