// Ascending order of the isoline levels, which the colour bands rely on.
#include <utility>

#include "plotter/buble_sort.h"

namespace plotter {

// Bubble sort from the back; equal values are never swapped.
void buble_sort(float* TIZ, int NIZ) {
  for (int i = 0; i <= NIZ - 2; ++i)
    for (int j = NIZ - 1; j >= i + 1; --j)
      if (TIZ[j] < TIZ[j - 1]) std::swap(TIZ[j], TIZ[j - 1]);
}

}  // namespace plotter
