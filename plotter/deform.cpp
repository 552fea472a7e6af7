#include "plotter/model.h"

namespace plotter {

void deform(Session&, Layout&, Model&, const Colours&, float&) {}

}  // namespace plotter
