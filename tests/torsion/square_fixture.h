// The 10 mm square with its corners as nodes 1-4 and its centre as node 5,
// four counter-clockwise triangles around the centre, the corners on the
// contour.
#pragma once
#include <initializer_list>
#include <utility>

#include "torsion/model.h"

namespace torsion::testing {

inline TorsionModel model_of(std::initializer_list<std::pair<float, float>> nodes,
                             std::initializer_list<int> triangles, std::initializer_list<int> contour) {
  TorsionModel m;
  for (auto [y, z] : nodes) {
    m.Y[m.NNODE] = y;
    m.Z[m.NNODE] = z;
    ++m.NNODE;
  }
  int corners = 0;
  for (int n : triangles) m.ELNODE[corners++] = static_cast<std::int16_t>(n);
  m.NTRI = corners / 3;
  for (int n : contour) m.ICONT[m.NCONT++] = n;
  return m;
}

inline TorsionModel square5() {
  return model_of({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}}, {1, 2, 5, 2, 3, 5, 3, 4, 5, 4, 1, 5},
                  {1, 2, 3, 4});
}

}  // namespace torsion::testing
