// One isoline of a value set.
#pragma once
#include <vector>

#include "plotter/gfx.h"
#include "plotter/model.h"

namespace plotter {

void izoline(gfx::Graphics& g, const Model& m, float level, const std::vector<float>& T);

}  // namespace plotter
