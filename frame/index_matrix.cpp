/*
 * Scans the code numbers of the rods without changing the model, once for the spread that sizes
 * the band and once for a number out of range. The first scan checks no range, so its result is
 * usable only when the second finds nothing.
 */
#include "frame/index_matrix.h"

#include <algorithm>

namespace frame {

Bandwidth ROD_BANDWIDTH(const FrameModel& model) {
  Bandwidth bw;
  for (int L = 1; L <= model.NROD; ++L) {
    int first = 1;
    while (first <= 12 && model.ind(first, L) == 0) ++first;
    if (first > 12) {
      ++bw.rods_without_codes;
      continue;
    }
    std::int32_t smallest = model.ind(first, L), largest = smallest;
    for (int k = first + 1; k <= 12; ++k) {
      const std::int32_t n = model.ind(k, L);
      if (n == 0) continue;
      smallest = std::min(smallest, n);
      largest = std::max(largest, n);
    }
    // Held displacements stay out of the spread: codes 0, 4, 9, 6 give 9 - 4 = 5, not 9.
    bw.JH = std::max(bw.JH, largest - smallest);
    bw.NMAX = std::max(bw.NMAX, largest);
  }
  return bw;
}

std::optional<BadCode> find_bad_code(const FrameModel& model) {
  for (int L = 1; L <= model.NROD; ++L)
    for (int k = 1; k <= 12; ++k) {
      const std::int32_t n = model.ind(k, L);
      if (n < 0 || n > model.NEQ) return BadCode{L, k, n};
    }
  return std::nullopt;
}

}  // namespace frame
