// The colour legend.
#pragma once
#include <array>

#include "plotter/gfx.h"
#include "plotter/model.h"

namespace plotter {

// Draws lv.NIZ + 1 boxes, so lv.NIZ may be at most 8 here.
void zap(gfx::Graphics& g, const Levels& lv, float Tmax, const std::array<int, 9>& C,
         const std::array<int, 9>& pattern, int X_2, int Y_1);

}  // namespace plotter
