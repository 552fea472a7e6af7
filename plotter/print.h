// The print views.
#pragma once
#include "plotter/model.h"
#include "plotter/session.h"

namespace plotter {

void print_mesh(Session& s, Layout& l, const Model& m, const Colours& c);
// The field print view of value set `set` (0 from main, i-1 in the animation).
void print(Session& s, const Layout& l, const Model& m, const Colours& c, const Levels& lv, float Tmax,
           int set);

}  // namespace plotter
