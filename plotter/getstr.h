// Graphics-mode line input.
#pragma once
#include <string>

#include "plotter/session.h"

namespace plotter {

// At most 15 printable characters.
std::string getstr(Session& s);

}  // namespace plotter
