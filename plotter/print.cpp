#include "plotter/model.h"

namespace plotter {

void print_mesh(Session&, Layout&, const Model&, const Colours&) {}

void print(Session&, const Layout&, const Model&, const Colours&, const Levels&, float, int) {}

}  // namespace plotter
