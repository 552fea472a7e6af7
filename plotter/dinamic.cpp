#include "plotter/model.h"

namespace plotter {

void dinamic(Session&, Layout&, const Model&, const Colours&, const Levels&, float) {}

}  // namespace plotter
