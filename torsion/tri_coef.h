// One coefficient of a triangle's element matrix for the stress-function
// problem, with the triangle's area and its orientation check.
#pragma once
#include <cstdint>
#include <functional>

#include "torsion/model.h"

namespace torsion {

// Called with the triangle number when the signed area is not positive.
using ElementCheck = std::function<void(std::int32_t e)>;

struct TriCoef {
  float KE;    // coefficient (k,l) of the element matrix
  float AREA;  // |A| in mm**2
};

// KE(k,l) = (b_k b_l + c_k c_l) / (4|A|) for triangle e, with
// b = (z2-z3, z3-z1, z1-z2), c = (y3-y2, y1-y3, y2-y1) in millimetres.
// A triangle with A <= 0 is reported through check before the division, so
// the message precedes the floating-point fault of a zero area.
TriCoef TRI_COEF(const TorsionModel& model, std::int32_t k, std::int32_t l, std::int32_t e,
                 const ElementCheck& check);

// TRI_COEF for the pairs of one triangle, its differences and signed area taken
// once: coef(k, l, check) is TRI_COEF(model, k, l, e, check).
class TriangleCoefs {
 public:
  TriangleCoefs(const TorsionModel& model, std::int32_t e);
  TriCoef coef(std::int32_t k, std::int32_t l, const ElementCheck& check) const;

 private:
  std::int32_t e_;
  long double b_[3], c_[3];  // b_m and c_m of the corners, in extended precision
  float A_;                  // the signed area
};

}  // namespace torsion
