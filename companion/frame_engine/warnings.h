// Plausibility warnings: what a solved structure suggests may be a mistake
// in the model, without refusing it.
#pragma once
#include <string>
#include <vector>

#include "companion/frame_engine/results.h"

namespace companion::frame_engine {

// A largest joint translation above this share of the structure's size.
inline constexpr double LARGE_DISPLACEMENT = 1.0 / 50.0;
// Iy / Iz (or its inverse) above this, with roll 0, on a member whose
// strong axis then lies where a frame seldom wants it: flat in a beam, out
// of the plane of a plane frame in a column.
inline constexpr double STRONG_AXIS_RATIO = 10.0;
// The usual range of Young's and shear moduli of structural materials, Pa.
inline constexpr double E_LOW = 5e8, E_HIGH = 5e11, G_LOW = 2e8, G_HIGH = 2e11;

// The size of a unit in SI (N, m); 0 for a unit this table does not know.
double newtons_per(const std::string& force_unit);
double metres_per(const std::string& length_unit);

std::vector<Warning> structure_warnings(const Structure& structure);
std::vector<Warning> displacement_warnings(const Structure& structure,
                                           const std::vector<LoadSetResult>& sets);

}  // namespace companion::frame_engine
