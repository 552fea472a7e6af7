// World-to-screen mapping of the nodes.
#pragma once
#include "plotter/gfx.h"
#include "plotter/model.h"

namespace plotter {

void pixel(gfx::Graphics& g, Model& m, const Layout& l);

}  // namespace plotter
