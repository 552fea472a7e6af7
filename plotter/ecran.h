// The screen layout.
#pragma once
#include "plotter/gfx.h"
#include "plotter/model.h"

namespace plotter {

void ecran(gfx::Graphics& g, int NN, Layout& l);

}  // namespace plotter
