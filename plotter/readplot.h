// The plot file reader (text mode).
#pragma once
#include <iosfwd>
#include <string>

#include "plotter/model.h"

namespace plotter {

// Returns false with a one-line message (UTF-8, starting with a line feed)
// when the file cannot be used: it ends early, holds a non-number, a count is
// out of range, an element names a node outside 1..NY, or all nodes share one
// X or one Y value.
bool read_plot_file(std::istream& in, Model& m, std::string& message);

}  // namespace plotter
