// The deformed shape.
#pragma once
#include "plotter/model.h"
#include "plotter/session.h"

namespace plotter {

void deform(Session& s, Layout& l, Model& m, const Colours& c, float& mashtab);

}  // namespace plotter
