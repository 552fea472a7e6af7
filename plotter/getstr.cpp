#include "plotter/model.h"

namespace plotter {

std::string getstr(Session&) { return {}; }

}  // namespace plotter
