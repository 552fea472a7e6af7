#include "plotter/model.h"

namespace plotter {

void izocolor(gfx::Graphics&, const Model&, const std::vector<float>&, const Levels&,
              const std::array<int, 9>&, const std::array<int, 9>&, int, int, int) {}

}  // namespace plotter
