// The budgets the mesh search runs at: a fixed ladder of triangle counts from
// the capacity down by a tenth at a time, to 4. A search for a budget N runs
// every level up to N, from the smallest up, and keeps the best mesh of all
// of them; a larger budget runs the same levels and more, so it never returns
// a smaller torsion constant than a smaller budget would.
#pragma once
#include <vector>

namespace section_mesh {

struct BudgetLevel {
  int target = 0;   // triangles aimed at
  int lowest = 0;   // the mesher's size is searched until a mesh has at least these
  int highest = 0;  // and at most these; no mesh of more is kept
};

inline constexpr int kSmallestLevel = 4;  // a triangle needs a node inside: 3 triangles and more

// Ascending. Level n+1 aims at floor(0.9 x level n); each keeps meshes of up
// to 1.1 x its aim (the capacity at most) and searches down to 0.9 x it; the
// top one, at the capacity, down to 0.93 x it.
std::vector<BudgetLevel> budget_ladder(int capacity);

}  // namespace section_mesh
