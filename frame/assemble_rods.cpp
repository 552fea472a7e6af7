#include "frame/assemble_rods.h"

#include <algorithm>
#include <optional>

#include "band/band.h"
#include "frame/rod_coef.h"

namespace frame {

void ASSEMBLE_RODS(FrameModel& model, std::int32_t JH, std::int32_t MM) {
  std::fill_n(model.GK.begin(), MM, 0.0f);
  for (int L = 1; L <= model.NROD; ++L) {
    // The rod's terms, once it has a coefficient to place: a rod whose every
    // displacement is held computes none.
    std::optional<RodTerms> terms;
    for (int a = 1; a <= 12; ++a) {
      const std::int32_t ia = model.ind(a, L);
      if (ia == 0) continue;
      for (int b = 1; b <= 12; ++b) {
        const std::int32_t ib = model.ind(b, L);
        if (ib == 0 || ia > ib) continue;
        if (!terms) terms = rod_terms(model, L);
        model.GK[band::BAND_POS(ia, ib, model.NEQ, JH) - 1] += ROD_COEF(model, *terms, a, b, L);
      }
    }
  }
}

}  // namespace frame
