#include "plotter/model.h"

namespace plotter {

void zap(gfx::Graphics&, const Levels&, float, const std::array<int, 9>&,
         const std::array<int, 9>&, int, int) {}

}  // namespace plotter
