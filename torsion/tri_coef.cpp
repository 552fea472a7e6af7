#include "torsion/tri_coef.h"

#include "torsion/variant.h"

namespace torsion {

namespace {

using Extended = long double;

// b_m = z_{m+1} - z_{m+2} and c_m = y_{m+2} - y_{m+1} (indices cyclic), in
// extended precision.
Extended b_of(const Extended* z, int m) { return z[(m + 1) % 3] - z[(m + 2) % 3]; }
Extended c_of(const Extended* y, int m) { return y[(m + 2) % 3] - y[(m + 1) % 3]; }

// The product d_k d_l of two differences, stored as a 32-bit real.
float product(Extended dk, Extended dl) {
  if constexpr (variant::rounds_differences_before_products) {
    // The differences are stored as 32-bit reals first.
    const float bk = static_cast<float>(dk);
    const float bl = static_cast<float>(dl);
    return static_cast<float>(static_cast<Extended>(bk) * bl);
  } else {
    // P = 1; P = round32(P dk); P = round32(P dl): only the first
    // difference is rounded before it is multiplied.
    float p = 1.0f;
    p = static_cast<float>(p * dk);
    p = static_cast<float>(p * dl);
    return p;
  }
}

// A = 0.5 ((y2 z3 - y3 z2) - (y1 z3 - y3 z1) + (y1 z2 - y2 z1)), positive
// when the corners run counter-clockwise.
float signed_area(const Extended* y, const Extended* z) {
  return static_cast<float>(
      0.5L * ((y[1] * z[2] - y[2] * z[1]) - (y[0] * z[2] - y[2] * z[0]) + (y[0] * z[1] - y[1] * z[0])));
}

}  // namespace

TriangleCoefs::TriangleCoefs(const TorsionModel& model, std::int32_t e) : e_(e) {
  Extended y[3], z[3];
  for (int m = 0; m < 3; ++m) {
    y[m] = model.y(model.node(m + 1, e));
    z[m] = model.z(model.node(m + 1, e));
  }
  for (int m = 0; m < 3; ++m) {
    b_[m] = b_of(z, m);
    c_[m] = c_of(y, m);
  }
  A_ = signed_area(y, z);
}

TriCoef TriangleCoefs::coef(std::int32_t k, std::int32_t l, const ElementCheck& check) const {
  const float P = product(b_[k - 1], b_[l - 1]);
  const float Q = product(c_[k - 1], c_[l - 1]);
  if (A_ <= 0.0f) check(e_);
  const float area = A_ < 0.0f ? -A_ : A_;
  const float KE = static_cast<float>((static_cast<Extended>(P) + Q) * 0.25L / area);
  return {KE, area};
}

TriCoef TRI_COEF(const TorsionModel& model, std::int32_t k, std::int32_t l, std::int32_t e,
                 const ElementCheck& check) {
  return TriangleCoefs(model, e).coef(k, l, check);
}

}  // namespace torsion
