// The isoline dialogue and screen.
#pragma once
#include <vector>

#include "plotter/model.h"
#include "plotter/session.h"

namespace plotter {

void iizoline(Session& s, const Layout& l, float Tmin, float Tmax, const Model& m,
              const std::vector<float>& T, int CG, Levels& lv);

}  // namespace plotter
