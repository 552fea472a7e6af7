// The animation of the value sets.
#pragma once
#include "plotter/model.h"
#include "plotter/session.h"

namespace plotter {

void dinamic(Session& s, Layout& l, const Model& m, const Colours& c, const Levels& lv, float Tmax);

}  // namespace plotter
