#include "plotter/model.h"

namespace plotter {

void buble_sort(float*, int) {}

}  // namespace plotter
