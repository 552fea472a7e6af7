// Colour bands of a value set.
#pragma once
#include <array>
#include <vector>

#include "plotter/gfx.h"
#include "plotter/model.h"

namespace plotter {

void izocolor(gfx::Graphics& g, const Model& m, const std::vector<float>& T, const Levels& lv,
              const std::array<int, 9>& C, const std::array<int, 9>& pattern, int CF, int CS, int CG);

}  // namespace plotter
