// The cross-section read from the torsion input file: nodes, triangles and
// the outer contour, held in arrays of the solver's capacities (facts.h).
// Arrays are indexed from 1 through the accessors, as in the report.
#pragma once
#include <array>
#include <cstdint>

#include "torsion/facts.h"

namespace torsion {

struct TorsionModel {
  std::int32_t NNODE = 0;
  std::int32_t NTRI = 0;
  std::array<float, kMaxNodes> Y{};  // millimetres, node i at Y[i-1]
  std::array<float, kMaxNodes> Z{};
  // ELNODE(k,e), k = 1..3, held triangle after triangle.
  std::array<std::int16_t, 3 * kMaxTriangles> ELNODE{};
  std::int32_t NCONT = 0;
  std::array<std::int32_t, kMaxContour> ICONT{};

  std::int16_t node(std::int32_t k, std::int32_t e) const { return ELNODE[3 * (e - 1) + (k - 1)]; }
  std::int16_t& node(std::int32_t k, std::int32_t e) { return ELNODE[3 * (e - 1) + (k - 1)]; }
  float y(std::int32_t i) const { return Y[i - 1]; }
  float z(std::int32_t i) const { return Z[i - 1]; }
};

}  // namespace torsion
