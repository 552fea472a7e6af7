/*
 * Collects the levels from the capacity down, then reverses them; a capacity below 4 gives an
 * empty ladder.
 */
#include "section-mesh/mesh_ladder.h"

#include <algorithm>
#include <cmath>

namespace section_mesh {

std::vector<BudgetLevel> budget_ladder(int capacity) {
  std::vector<BudgetLevel> levels;
  // Rounding down makes each step shrink by at least one: 10, 9, 8, 7, 6, 5, 4.
  for (int t = capacity; t >= kSmallestLevel; t = static_cast<int>(std::floor(0.9 * t))) {
    BudgetLevel l;
    l.target = t;
    const bool top = t == capacity;
    l.lowest = static_cast<int>(std::ceil((top ? 0.93 : 0.9) * t));
    l.highest = top ? capacity : std::min(capacity, static_cast<int>(std::floor(1.1 * t)));
    levels.push_back(l);
  }
  std::reverse(levels.begin(), levels.end());
  return levels;
}

}  // namespace section_mesh
