#include "plotter/model.h"

namespace plotter {

void izoline(gfx::Graphics&, const Model&, float, const std::vector<float>&) {}

}  // namespace plotter
