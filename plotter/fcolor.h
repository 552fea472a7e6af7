// One box of the colour legend.
#pragma once
#include "plotter/gfx.h"

namespace plotter {

void fcolor(gfx::Graphics& g, int x, int y, int cf, int cs, int cg);

}  // namespace plotter
