#include "plotter/model.h"

namespace plotter {

void fcolor(gfx::Graphics&, int, int, int, int, int) {}

}  // namespace plotter
