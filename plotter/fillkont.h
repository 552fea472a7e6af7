// The fill of the domain inside the contour.
#pragma once
#include "plotter/gfx.h"
#include "plotter/model.h"

namespace plotter {

void fillkont(gfx::Graphics& g, const Model& m, int CG, int CF);

}  // namespace plotter
