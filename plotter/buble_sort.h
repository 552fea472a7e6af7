// The isoline levels in ascending order.
#pragma once

namespace plotter {

void buble_sort(float* TIZ, int NIZ);

}  // namespace plotter
