#include "torsion/assemble.h"

#include <algorithm>

#include "band/band.h"
#include "torsion/variant.h"

namespace torsion {

namespace {

// The share of the triangle load added to each of its three nodes.
void add_element_load(const TorsionModel& model, std::int32_t e, float AREA, float* PHI) {
  using Extended = long double;
  if constexpr (variant::rounds_element_load_once) {
    // q = round32(AREA 2792.528 / 3), added to each node.
    const float q = static_cast<float>(static_cast<Extended>(AREA) * kLoadConstant / 3.0L);
    for (int m = 1; m <= 3; ++m) PHI[model.node(m, e) - 1] += q;
  } else {
    // The load stays unrounded until it is added to each node.
    for (int m = 1; m <= 3; ++m) {
      float& phi = PHI[model.node(m, e) - 1];
      phi = static_cast<float>(phi + static_cast<Extended>(AREA) * kLoadConstant / 3.0L);
    }
  }
}

}  // namespace

std::int32_t HALF_BANDWIDTH(const TorsionModel& model) {
  std::int32_t JH = 1;
  for (std::int32_t e = 1; e <= model.NTRI; ++e) {
    const std::int32_t n1 = model.node(1, e), n2 = model.node(2, e), n3 = model.node(3, e);
    JH = std::max(JH, std::max({n1, n2, n3}) - std::min({n1, n2, n3}));
  }
  return JH;
}

void ASSEMBLE_TRI(const TorsionModel& model, std::int32_t JH, std::int32_t MM, float* GK, float* PHI,
                  const ElementCheck& check) {
  const std::int32_t N = model.NNODE;
  std::fill(GK, GK + MM, 0.0f);
  std::fill(PHI, PHI + N, 0.0f);
  for (std::int32_t e = 1; e <= model.NTRI; ++e) {
    float AREA = 0.0f;
    const TriangleCoefs triangle(model, e);
    // Pairs by local position, k outer and l inner; a pair enters the
    // upper band only when its node numbers are ordered I <= J.
    for (std::int32_t k = 1; k <= 3; ++k)
      for (std::int32_t l = 1; l <= 3; ++l) {
        const std::int32_t I = model.node(k, e), J = model.node(l, e);
        if (I > J) continue;
        const TriCoef coef = triangle.coef(k, l, check);
        GK[band::BAND_POS(I, J, N, JH) - 1] += coef.KE;
        AREA = coef.AREA;
      }
    add_element_load(model, e, AREA, PHI);
  }
}

void CONTOUR_BC(const TorsionModel& model, std::int32_t JH, float* GK, float* PHI) {
  const std::int32_t N = model.NNODE;
  for (std::int32_t m = 0; m < model.NCONT; ++m) {
    const std::int32_t n = model.ICONT[m];
    GK[band::BAND_POS(n, n, N, JH) - 1] *= kContourFactor;
    PHI[n - 1] = 0.0f;
  }
}

}  // namespace torsion
