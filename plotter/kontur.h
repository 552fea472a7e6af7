// The outer contour of the mesh.
#pragma once
#include "plotter/gfx.h"
#include "plotter/model.h"

namespace plotter {

void kontur(gfx::Graphics& g, const Model& m, int CG);

}  // namespace plotter
