// The mesh lines.
#pragma once
#include "plotter/gfx.h"
#include "plotter/model.h"

namespace plotter {

void setka(gfx::Graphics& g, const Model& m, int CS);

}  // namespace plotter
